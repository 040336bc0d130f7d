// Recording one firing-line entry while 500 wait unsent: the time from the count change until the
// entry is on disk and counts (p50, p99), and the longest pause of the UI thread meanwhile. The
// server is out of reach, so the outbox keeps every entry. Beside each entry the same data is
// written bare (QSaveFile, fsync) to a file in the same folder, so both meet the same disk:
// bare_p50_ms, bare_p99_ms and p99_to_bare.
//
// QUARN_BENCH_DIR names the folder (a temporary folder in it); the system's temporary folder
// otherwise.

#include "RunBenchmarks.h"
#include "core/rpc/KioskErrors.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisStore.h"
#include "kiosk/ShotQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

constexpr int kQueued = 500;

void runUntil(const bool& done)
{
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

QCoro::Task<void> add(QuarnAxisController& controller, bool& done)
{
    const QString visit = u"v1"_s;
    const QString ammo = u"a1"_s;
    co_await controller.addShotEntry(visit, ammo, 1);
    done = true;
}

QCoro::Task<void> dropLast(QuarnAxisStore& store, bool& done)
{
    const QSet<QString> ids { store.queue().last().entryId };
    co_await store.removeShots(ids);
    done = true;
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

QString benchFolder()
{
    const QString chosen = qEnvironmentVariable("QUARN_BENCH_DIR");
    return (chosen.isEmpty() ? QDir::tempPath() : chosen) + u"/quarn-bench-XXXXXX"_s;
}

// What the outbox's data takes when written whole, written so and synced, as the bare measure.
double bareWrite(const QString& path, const QByteArray& bytes)
{
    QElapsedTimer timer;
    timer.start();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || ::fsync(int(file.handle())) != 0 || !file.commit())
        qFatal("the bare write failed");
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_AddEntryWith500Queued(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    const QString file = dir.filePath(u"prefs.ini"_s);
    auto preferences = Preferences::openFile(file);
    QList<QuarnShotEntry> queued;
    for (int i = 0; i < kQueued; ++i) {
        QuarnShotEntry entry;
        entry.entryId = u"00000000-0000-4000-8000-%1"_s.arg(i, 12, 10, QLatin1Char('0'));
        entry.visitId = u"visit-%1"_s.arg(i % 40);
        entry.ammoTypeId = u"ammo-%1"_s.arg(i % 6);
        entry.delta = 1 + i % 5;
        entry.laneId = u"lane-%1"_s.arg(i % 8);
        entry.ownerKey = u"a:actor-1|venue-1"_s;
        entry.ownerName = u"Anna Nowak"_s;
        entry.createdAt = QDateTime::currentDateTimeUtc();
        queued << entry;
    }
    // An earlier version's queue, carried over into the outbox's file by the first write.
    preferences->setText(QString::fromLatin1(kShotQueueKey), shotQueueText(queued));
    preferences->sync();
    auto store = std::make_shared<QuarnAxisStore>(std::make_shared<ShotQueueStore>(preferences));
    const QString barePath = dir.filePath(u"bare.json"_s);

    QuarnPass pass;
    pass.token = u"tok"_s;
    pass.mode = KioskMode::axis;
    pass.venueName = u"Range"_s;
    pass.venueId = u"venue-1"_s;
    pass.actorId = u"actor-1"_s;
    pass.personName = u"Anna Nowak"_s;
    auto offline = [](QString, QJsonObject, std::chrono::milliseconds) -> QCoro::Task<QJsonValue> {
        throw KioskOfflineError();
        co_return QJsonValue();
    };
    QuarnAxisController::Options options;
    options.autoStart = false;
    auto controller = QuarnAxisController::create(
        QuarnRpcClient { offline, 15s }, [pass] { return std::optional(pass); }, store,
        [](PassRefusalReason) -> QCoro::Task<void> { co_return; }, options);
    bool loaded = false;
    [](QuarnAxisController& c, bool& done) -> QCoro::Task<void> {
        co_await c.loadAxisQueueState();
        done = true;
    }(*controller, loaded);
    runUntil(loaded);
    // The first write carries the earlier queue over; it is measured by the runs after it.
    bool carried = false;
    add(*controller, carried);
    runUntil(carried);
    bool dropped = false;
    dropLast(*store, dropped);
    runUntil(dropped);

    // The UI thread's pauses: the gaps between the ticks of a 1 ms timer.
    QElapsedTimer sinceTick;
    qint64 longestPauseNs = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestPauseNs = std::max(longestPauseNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    ticker.start(1);
    sinceTick.start();

    std::vector<double> latencies;
    std::vector<double> bare;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bool done = false;
        add(*controller, done);
        runUntil(done);
        latencies.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        AxisLocalData whole;
        whole.queue = store->queue();
        const QByteArray bytes = axisSnapshotRecord(whole);
        bool dropped = false;
        dropLast(*store, dropped);
        runUntil(dropped);
        // The bare write blocks this thread; the pause it makes is not the outbox's.
        bare.push_back(bareWrite(barePath, bytes));
        sinceTick.restart();
        state.ResumeTiming();
    }
    ticker.stop();
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["bare_p50_ms"] = percentile(bare, 0.50);
    state.counters["bare_p99_ms"] = percentile(bare, 0.99);
    state.counters["p99_to_bare"] = percentile(latencies, 0.99) / percentile(bare, 0.99);
    state.counters["longest_ui_pause_ms"] = double(longestPauseNs) / 1e6;
    state.counters["queued"] = double(store->queue().size());
    controller->dispose();
}

} // namespace

BENCHMARK(BM_AddEntryWith500Queued)->Iterations(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
