// Cold start to the first screen painted: the sign-in screen of a computer without a stored session,
// from the moment the process is started; and the process's memory once it has idled for a second
// on that screen. Each run is a fresh process of the program itself (the host, which loads the
// application library and runs its start, on the platform key ring and the program's preferences
// file), and beside it, interleaved in the same run, a fresh process of the bare baseline
// (bench_bare_first_screen: Qt Widgets alone, a window of the same size with a screen of the same
// parts). Both are measured by the same preloaded watch (baseline/first_screen_watch.cpp). The
// benchmark starts its own D-Bus session with an unlocked, empty key ring and a temporary home for
// both, so nothing of the user's is read or written.
//
// Counters: ours_ms, bare_ms and ratio (medians), ours_rss_mb, bare_rss_mb and rss_ratio (medians).
// Offscreen always; on the window system too when DISPLAY names one:
//
//   build/bench/bench_cold_start
//   DISPLAY=:N build/bench/bench_cold_start
#include "support/OffscreenScreens.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// A home of its own with a D-Bus session and an unlocked, empty key ring in it; both processes end
// with it.
class Sandbox {
public:
    Sandbox()
    {
        environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
            { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" }) {
            const QString folder = m_home.filePath(QString::fromLatin1(name).toLower());
            QDir().mkpath(folder);
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            environment.insert(QString::fromLatin1(name), folder);
        }
    }

    ~Sandbox()
    {
        for (QProcess* process : { &m_keyRing, &m_bus }) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
        QDBusConnection::disconnectFromBus(u"quarn-bench"_s);
    }

    // Empty when the session is up, else what failed.
    QString start()
    {
        m_bus.setProcessEnvironment(environment);
        m_bus.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
        if (!m_bus.waitForStarted(10000) || !m_bus.waitForReadyRead(10000))
            return u"dbus-daemon did not start"_s;
        const QString address = QString::fromUtf8(m_bus.readLine()).trimmed();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address);

        m_keyRing.setProcessEnvironment(environment);
        m_keyRing.start(
            u"gnome-keyring-daemon"_s, { u"--foreground"_s, u"--unlock"_s, u"--components=secrets"_s });
        if (!m_keyRing.waitForStarted(10000))
            return u"gnome-keyring-daemon did not start"_s;
        // The password unlocks this run's key ring only; it is written out before the wait below.
        m_keyRing.write("bench\n");
        m_keyRing.waitForBytesWritten(5000);
        m_keyRing.closeWriteChannel();
        QDBusConnection bus = QDBusConnection::connectToBus(address, u"quarn-bench"_s);
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        while (!bus.interface()->isServiceRegistered(u"org.freedesktop.secrets"_s).value()) {
            if (deadline.hasExpired())
                return u"the key ring did not come up on the bus"_s;
            QThread::msleep(20);
        }
        return {};
    }

    QString path() const { return m_home.path(); }

    QProcessEnvironment environment;

private:
    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_keyRing;
};

struct ChildRun {
    double ms = 0;
    double rssMb = 0;
};

// One fresh process: the time from its start to its first screen painted, and its idle memory.
std::optional<ChildRun> runChild(
    const QString& program, const QString& firstScreen, QProcessEnvironment environment)
{
    environment.insert(u"LD_PRELOAD"_s, QStringLiteral(QUARN_FIRST_SCREEN_WATCH));
    environment.insert(u"QUARN_BENCH_FIRST_SCREEN"_s, firstScreen);
    QProcess child;
    child.setProcessEnvironment(environment);
    const long long startedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                                    .count();
    child.start(program, {});
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
        qWarning().noquote() << program << "failed:" << QString::fromLocal8Bit(child.readAllStandardError());
        return std::nullopt;
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    const long long paintedNs = parts.value(0).toLongLong();
    if (parts.size() != 2 || paintedNs <= startedNs)
        return std::nullopt;
    return ChildRun { double(paintedNs - startedNs) / 1e6, parts.value(1).toDouble() / 1024.0 };
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

Sandbox* g_sandbox = nullptr;

void BM_ColdStartToSignIn(benchmark::State& state, const char* platform)
{
    QProcessEnvironment environment = g_sandbox->environment;
    environment.insert(u"QT_QPA_PLATFORM"_s,
        std::strcmp(platform, "offscreen") == 0
            ? QString::fromUtf8(offscreenPlatformWithScreen(g_sandbox->path(), QSize(1366, 768)))
            : QString::fromLatin1(platform));
    const auto ours
        = [&] { return runChild(QStringLiteral(QUARN_PROGRAM), u"AccountSignInScreen"_s, environment); };
    const auto bare
        = [&] { return runChild(QStringLiteral(QUARN_BARE_PROGRAM), u"bareSignIn"_s, environment); };
    // The first of each fills the caches of the disk and the fonts, and the program's first run
    // writes what a computer that has run it before keeps.
    if (!ours() || !bare()) {
        state.SkipWithError("a child did not reach its first screen");
        return;
    }
    std::vector<double> oursMs, bareMs, oursRss, bareRss;
    bool oursFirst = true;
    for (auto _ : state) {
        std::optional<ChildRun> a, b;
        if (oursFirst) {
            a = ours();
            b = bare();
        } else {
            b = bare();
            a = ours();
        }
        oursFirst = !oursFirst;
        if (!a || !b) {
            state.SkipWithError("a child did not reach its first screen");
            return;
        }
        state.SetIterationTime(a->ms / 1e3);
        oursMs.push_back(a->ms);
        bareMs.push_back(b->ms);
        oursRss.push_back(a->rssMb);
        bareRss.push_back(b->rssMb);
    }
    state.counters["ours_ms"] = median(oursMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(oursMs) / median(bareMs);
    state.counters["ours_rss_mb"] = median(oursRss);
    state.counters["bare_rss_mb"] = median(bareRss);
    state.counters["rss_ratio"] = median(oursRss) / median(bareRss);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Sandbox sandbox;
    if (const QString failed = sandbox.start(); !failed.isEmpty()) {
        qCritical().noquote() << "bench_cold_start:" << failed;
        return 1;
    }
    g_sandbox = &sandbox;
    benchmark::RegisterBenchmark("BM_ColdStartToSignIn/offscreen", BM_ColdStartToSignIn, "offscreen")
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        benchmark::RegisterBenchmark("BM_ColdStartToSignIn/xcb", BM_ColdStartToSignIn, "xcb")
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
