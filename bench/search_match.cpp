// One keystroke of a list search over a busy venue's book of 20 000 rows: folding every row's text
// again (the bare baseline) against rows folded once when they arrived.
#include "kit/format/SearchMatch.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 20'000;

// Row 12 reads "Łukasz-12", "Żółkiewski", "PL-100012", "600 012 12" and one absent field, so the
// search also meets a missing value.
QList<QList<std::optional<QString>>> bookRows()
{
    QList<QList<std::optional<QString>>> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows << QList<std::optional<QString>> { QString::fromUtf8("Łukasz-%1").arg(i),
            QString::fromUtf8("Żółkiewski"), QStringLiteral("PL-%1").arg(100000 + i),
            QStringLiteral("600 %1 %2").arg(i % 1000, 3, 10, QLatin1Char('0')).arg(i % 97), std::nullopt };
    }
    return rows;
}

void BM_SearchFoldingEveryRow(benchmark::State& state)
{
    const auto rows = bookRows();
    // The query is typed without Polish letters while the rows contain them, so matching depends
    // on folding.
    const QString query = QStringLiteral("zolk 600-12");
    for (auto _ : state) {
        int found = 0;
        for (const auto& row : rows)
            found += matchesSearch(query, row) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchFoldingEveryRow)->Unit(benchmark::kMillisecond);

void BM_SearchRowsFoldedOnce(benchmark::State& state)
{
    QList<FoldedSearchText> folded;
    folded.reserve(kRows);
    // Rows are folded before the timed loop, which leaves only the comparison to be measured per
    // row.
    for (const auto& row : bookRows())
        folded << foldSearchText(row);
    const QString query = QStringLiteral("zolk 600-12");
    for (auto _ : state) {
        // The query is folded inside the loop, because each keystroke brings a new text and must
        // pay for it.
        const FoldedSearchQuery keystroke = foldSearchQuery(query);
        int found = 0;
        for (const FoldedSearchText& row : folded)
            found += matchesSearch(keystroke, row) ? 1 : 0;
        // Using the count keeps the compiler from dropping the search.
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SearchRowsFoldedOnce)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
