// The 20 000-entry visit book printed: 20 pages fetched from the loopback backend, laid out and
// written as PDF bytes, handed to a recording printer; beside a bare QPdfWriter loop that draws the
// same cells at fixed places without any layout. "peak_rss_mb" is the process's peak memory so far.
// "longest_pause_ms" is the UI thread's longest time between two ticks of a 5 ms probe timer while
// the book is printed; the bare baseline measures the same probe on an idle event loop.
#include "RunBenchmarks.h"
#include "book/BookPdfs.h"
#include "book/BookRecords.h"
#include "book/BookTexts.h"
#include "book/DocumentOutput.h"
#include "book/VenueBookTabState.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kEntries = 20'000;
constexpr int kPage = 1000;

QJsonObject entry(int i)
{
    return QJsonObject { { "visit_id", QStringLiteral("v%1").arg(i) }, { "visit_date", "2026-03-10" },
        { "created_at", "2026-03-10T09:15:00+01:00" }, { "exit_at", "2026-03-10T11:40:00+01:00" },
        { "first_name", "Łucja" }, { "last_name", QStringLiteral("Żółkiewska-%1").arg(i) },
        { "address", QStringLiteral("ul. Długa %1, 80-831 Gdańsk").arg(i % 300) },
        { "phone", QStringLiteral("600 100 %1").arg(i % 1000, 3, 10, QLatin1Char('0')) },
        { "birth_date", "1987-05-04" }, { "basis", i % 3 == 0 ? "permit" : "supervised" },
        { "permit_number", QStringLiteral("PL-%1").arg(100000 + i) }, { "permit_issuer", "KWP Gdańsk" },
        { "lane_name", QStringLiteral("Lane %1").arg(1 + i % 8) },
        { "section_name", i % 5 == 0 ? QJsonValue("Pistol") : QJsonValue() } };
}

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Ticks every 5 ms on the UI thread and keeps the longest gap between two ticks.
struct ResponsivenessProbe {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestNs = 0;
    ResponsivenessProbe()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            longestNs = std::max(longestNs, now - last);
            last = now;
        });
    }
    void start()
    {
        clock.start();
        last = 0;
        timer.start();
    }
    double stopMs()
    {
        timer.stop();
        longestNs = std::max(longestNs, clock.nsecsElapsed() - last);
        return double(longestNs) / 1e6;
    }
};

struct RecordingOutput : DocumentOutput {
    qsizetype bytes = 0;
    QCoro::Task<void> printDocumentBytes(QWidget*, QByteArray pdf, QString) override
    {
        bytes = pdf.size();
        co_return;
    }
    QCoro::Task<bool> sharePdfFile(QWidget*, QByteArray, QString) override { co_return false; }
};

void BM_PrintVisitBook20000(benchmark::State& state)
{
    FakeBackend server;
    QList<QJsonObject> pages;
    for (int p = 0; p < kEntries / kPage; ++p) {
        QJsonArray rows;
        for (int i = p * kPage; i < (p + 1) * kPage; ++i)
            rows.append(entry(i));
        pages << QJsonObject { { "total", kEntries }, { "rows", rows } };
    }
    auto output = std::make_shared<RecordingOutput>();
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(
                           BackendClient::create(server.url(), QStringLiteral("publishable")))),
        documentOutputProvider.overrideWithValue(std::shared_ptr<DocumentOutput>(output)) } };
    QWidget screen;
    scope.attach(&screen);
    new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &screen);
    VenueBookTabController::Inputs inputs;
    inputs.orgId = QStringLiteral("org1");
    inputs.venueId = QStringLiteral("venue1");
    inputs.venueName = QStringLiteral("Range");
    inputs.organisationName = QStringLiteral("Klub Strzelecki");
    inputs.print = documentPrinterOver(&screen);
    auto tab = VenueBookTabController::create(&screen, inputs);
    ResponsivenessProbe probe;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const QJsonObject& page : pages)
            server.onceRpc(QStringLiteral("lodan_venue_book_list"), FakeReply::json(page));
        state.ResumeTiming();
        probe.start();
        runTask(tab->printVisitBook());
        longest = std::max(longest, probe.stopMs());
    }
    tab->dispose();
    state.counters["longest_pause_ms"] = longest;
    state.counters["pdf_mb"] = double(output->bytes) / 1e6;
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_PrintVisitBook20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare baseline of the probe: the same timer on an event loop with nothing else to do, for two
// seconds (about as long as the print).
void BM_ProbeOnAnIdleLoop(benchmark::State& state)
{
    ResponsivenessProbe probe;
    double longest = 0;
    for (auto _ : state) {
        probe.start();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        longest = std::max(longest, probe.stopMs());
    }
    state.counters["longest_pause_ms"] = longest;
}
BENCHMARK(BM_ProbeOnAnIdleLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

// The layout and PDF bytes alone, from records already fetched.
void BM_RenderVisitBook20000(benchmark::State& state)
{
    const auto texts = lookupVenueLocalizations(QLocale(QLocale::English));
    QList<VenueBookRow> rows;
    for (int i = 0; i < kEntries; ++i)
        rows << readBookRow(entry(i));
    const DocRequest request
        = bookPdfRequest(*texts, makeDocHeader(QStringLiteral("Klub"), std::nullopt, QDate(2026, 3, 12)),
            QDate(2026, 3, 6), rows, QDate(2026, 3, 12), QStringLiteral("Range"));
    const DocFonts fonts = loadDocFonts();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            renderDocument(request, fonts, QDateTime::currentDateTime(), std::nullopt).bytes.size());
}
BENCHMARK(BM_RenderVisitBook20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare baseline: the same cells drawn at fixed places, 30 rows a page, no measuring or wrapping.
void BM_BarePdfWriterCells20000(benchmark::State& state)
{
    const auto texts = lookupVenueLocalizations(QLocale(QLocale::English));
    QList<VenueBookRow> rows;
    for (int i = 0; i < kEntries; ++i)
        rows << readBookRow(entry(i));
    const QList<QStringList> cells = bookPdfRows(*texts, rows);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Point));
        QPainter p(&writer);
        // The documents' own font, so that only the layout differs.
        QFont font = loadDocFonts().regular;
        font.setPointSizeF(8.5);
        p.setFont(font);
        for (int r = 0; r < cells.size(); ++r) {
            if (r > 0 && r % 30 == 0)
                writer.newPage();
            const qreal y = 60 + (r % 30) * 16;
            // Every line of every cell, at a fixed place.
            for (int c = 0; c < cells[r].size(); ++c) {
                qreal line = y;
                for (const QString& text : cells[r][c].split(u'\n')) {
                    p.drawText(QPointF(40 + c * 76, line), text);
                    line += 10;
                }
            }
        }
        p.end();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_BarePdfWriterCells20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
