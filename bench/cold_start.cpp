// Cold start to the first painted frame of the root view, in a fresh process each time: the program's
// own start-up steps (platform registrations, crash reporting without a DSN, key-store check, backend
// set-up, key-value store, provider scope, root view) with no backend reachable. The key ring is an
// in-memory one, so the figure is the application's and not the platform key ring's.
//
//   build/bench/bench_cold_start                                   (offscreen)
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/bench_cold_start
#include "core/crash/CrashReporting.h"
#include "core/store/Preferences.h"
#include "core/store/StoreProviders.h"
#include "shell/rootapp/RootApp.h"
#include "shell/rootapp/RootScreenChooser.h"
#include "shell/startup/AppEnvironment.h"
#include "shell/startup/AppStartup.h"
#include "shell/startup/AppWindow.h"
#include "shell/startup/PlatformPlugins.h"
#include "station/StationBackendSession.h"
#include "support/MemoryKeyStore.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// Notes the first paint of the root view, and the first paint once the chooser shows a screen other
// than the waiting view.
class PaintWatch : public QObject {
public:
    PaintWatch(Clock::time_point start, RootApp* root)
        : m_start(start)
        , m_root(root)
    {
    }
    long long firstFrameUs = -1;
    long long firstScreenUs = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto now
            = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_start).count();
        if (firstFrameUs < 0)
            firstFrameUs = now;
        if (firstScreenUs < 0 && m_root->chooser() && m_root->chooser()->screen() != RootScreen::waiting) {
            firstScreenUs = now;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    Clock::time_point m_start;
    RootApp* m_root;
};

int runChild(int argc, char** argv, Clock::time_point start)
{
    QApplication app(argc, argv);
    registerPlatformPlugins(appPlatformPlugins());
    CrashReportClient crashReports(quarnCrashReportOptions(u"bench"_qs, crashReportRelease()));
    setCrashReportClient(&crashReports);

    QTemporaryDir dir;
    auto keyStore = std::make_shared<MemoryKeyStore>();
    auto preferences = Preferences::openFile(dir.filePath(u"prefs.ini"_qs));
    PaintWatch* watch = nullptr;
    auto window = std::make_unique<AppWindow>();
    AppStartup startup(*window, keyStore, preferences,
        [&](AppScope& scope) {
            auto* root = new RootApp(scope, appRootScreenWiring(scope));
            watch = new PaintWatch(start, root);
            root->installEventFilter(watch);
            return root;
        },
        { secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(keyStore)),
            preferencesProvider.overrideWithValue(preferences) });
    window->show();
    appRunner(&crashReports, startup);
    QApplication::exec();
    std::printf("%lld %lld\n", watch ? watch->firstFrameUs : -1LL, watch ? watch->firstScreenUs : -1LL);
    window.reset();
    setCrashReportClient(nullptr);
    return 0;
}

QString g_self;

void BM_ColdStartToFirstFrame(benchmark::State& state)
{
    double frameTotal = 0;
    double screenTotal = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(g_self, { u"--child"_qs });
        if (!child.waitForFinished(30000)) {
            state.SkipWithError("the child did not finish");
            return;
        }
        const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
        const double frameUs = parts.value(0).toDouble();
        const double screenUs = parts.value(1).toDouble();
        if (frameUs <= 0) {
            state.SkipWithError("no frame was painted");
            return;
        }
        state.SetIterationTime(frameUs / 1e6);
        frameTotal += frameUs;
        screenTotal += screenUs;
    }
    state.counters["first_frame_ms"] = frameTotal / 1000.0 / state.iterations();
    state.counters["first_screen_ms"] = screenTotal / 1000.0 / state.iterations();
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    const Clock::time_point start = Clock::now();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child") == 0)
            return runChild(argc, argv, start);
    }
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
