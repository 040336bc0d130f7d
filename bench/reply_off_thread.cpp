// The longest pause of the UI thread's event loop while a reply of 20 000 records is parsed and
// decoded: on the loop's own thread (the bare baseline) and through the thread pool as the server
// road does for long replies. The loop runs a 1 ms timer; "max_gap_ms" is the longest time between
// two of its ticks.
#include "RunBenchmarks.h"
#include "core/json/JsonReaders.h"
#include "core/json/OffThreadDecode.h"
#include "core/records/RecordReading.h"
#include "core/records/VenueVisitLabels.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kRecords = 20'000;

QByteArray replyText()
{
    QJsonArray tags;
    for (int i = 0; i < kRecords; ++i) {
        tags.append(QJsonObject { { "id", QStringLiteral("tag-%1").arg(i) },
            { "name", QStringLiteral("Label %1").arg(i) }, { "color", "teal" },
            { "group_key", i % 3 == 0 ? QJsonValue("tier") : QJsonValue() }, { "active", i % 10 != 0 },
            { "selected", i % 7 == 0 }, { "sort", i }, { "uses", QString::number(i * 3) } });
    }
    return QJsonDocument(QJsonObject { { "tags", tags } }).toJson(QJsonDocument::Compact);
}

QList<VenueTag> decodeTags(const QJsonValue& reply)
{
    return readRecordList(reply.toObject().value(u"tags"), readVenueTag);
}

// Runs `step` in an event loop beside a 1 ms ticker and returns the longest gap between ticks.
qint64 longestGapNs(const std::function<QCoro::Task<>()>& step)
{
    QEventLoop loop;
    QElapsedTimer sinceTick;
    qint64 maxGapNs = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        maxGapNs = std::max(maxGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    [[maybe_unused]] bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await step();
        done = true;
        // One more tick measures the gap the step left behind.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
    };
    sinceTick.start();
    ticker.start();
    // The step starts from the loop, as a reply's arrival would.
    std::optional<QCoro::Task<>> task;
    QTimer::singleShot(2, [&] { task.emplace(run()); });
    loop.exec();
    return maxGapNs;
}

void BM_ParseAndDecodeOnTheUiThread(benchmark::State& state)
{
    const QByteArray text = replyText();
    qint64 maxGapNs = 0;
    for (auto _ : state) {
        maxGapNs = std::max(maxGapNs, longestGapNs([&]() -> QCoro::Task<> {
            QList<VenueTag> tags = decodeTags(QJsonDocument::fromJson(text).object());
            benchmark::DoNotOptimize(tags);
            co_return;
        }));
    }
    state.counters["max_gap_ms"] = double(maxGapNs) / 1e6;
}
BENCHMARK(BM_ParseAndDecodeOnTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ParseAndDecodeOffTheUiThread(benchmark::State& state)
{
    const QByteArray text = replyText();
    qint64 maxGapNs = 0;
    for (auto _ : state) {
        maxGapNs = std::max(maxGapNs, longestGapNs([&]() -> QCoro::Task<> {
            std::function<QJsonValue()> parse
                = [text] { return QJsonValue(QJsonDocument::fromJson(text).object()); };
            QJsonValue reply = co_await runOffThread(std::move(parse));
            QList<VenueTag> tags = co_await decodeReply(std::move(reply), decodeTags);
            benchmark::DoNotOptimize(tags);
        }));
    }
    state.counters["max_gap_ms"] = double(maxGapNs) / 1e6;
}
BENCHMARK(BM_ParseAndDecodeOffTheUiThread)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
