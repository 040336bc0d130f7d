// A visit book handed to the data table and painted once: into a shown table in a window of the
// given width (cards below 720), and to a table built with its rows before it is shown; beside a
// bare QTableView over the same model.
#include "RunBenchmarks.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanDataTableModel.h"

#include <QApplication>
#include <QImage>
#include <QTableView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace kit;

namespace {

// Generated rows are handed to a table and painted into an image, so that a time covers both the
// filling and a full picture. One benchmark refills a table that is already shown, one builds a
// new table in each pass, and one does the refill with a plain QTableView. The rows are made with
// the clock paused and moved into the table, so each pass needs a fresh list. A row's nine cells
// must stay in the order of the nine headers, with the amount at index 7. Row 30, for instance,
// reads 03.03.2026 14:30, Lane 7 and 50,00 zł.
QList<QStringList> visitBookRows(int count)
{
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows << QStringList { QStringLiteral("%1.03.2026 %2:%3")
                                  .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  .arg(8 + i % 12)
                                  .arg(i % 60, 2, 10, QLatin1Char('0')),
            QStringLiteral("Nowak-%1").arg(i), QStringLiteral("Jan"),
            QStringLiteral("Lane %1").arg(1 + i % 8), QStringLiteral("Own permit"),
            QStringLiteral("PL-%1").arg(100000 + i), QStringLiteral("9 mm × %1").arg(i % 200),
            QStringLiteral("%1,00 zł").arg(20 + i % 300), QString() };
    }
    return rows;
}

// The first argument is the number of rows and the second the window's width.
void BM_DataTableSetAndPaint(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList headers { "When", "Surname", "Name", "Lane", "Basis", "Permit", "Ammunition", "Paid",
        "" };
    QWidget window;
    setWidgetTheme(&window, cachedLodanTheme(LodanThemeVariant::ciemny, false));
    window.resize(int(state.range(1)), 800);
    auto* layout = new QVBoxLayout(&window);
    // The 7 is the index of the "Paid" column, counted from 0, and has to move with it if the
    // headers change.
    auto* table = new LodanDataTable({ headers, {}, [](int) {}, {}, { 7 }, 20, 60 });
    layout->addWidget(table);
    window.show();
    QApplication::processEvents();
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        QList<QStringList> rows = visitBookRows(count);
        // Empties the table and lets it settle off the clock, so each pass goes from empty to
        // full. Without this, later passes would measure replacing one full set of rows with
        // another.
        table->setRows(headers, {});
        QApplication::processEvents();
        state.ResumeTiming();

        table->setRows(headers, std::move(rows));
        // render() paints the whole window into the image before it returns, so the picture is
        // finished within the timed part without waiting for a paint event.
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["rows"] = count;
}

const QStringList kHeaders { "When", "Surname", "Name", "Lane", "Basis", "Permit", "Ammunition", "Paid", "" };

// A table built with its rows, then placed in a window of the given width, shown and painted; with a
// third argument of 1 it is built empty and filled once shown (the baseline).
void BM_DataTableBuiltWithRows(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int width = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        QList<QStringList> rows = visitBookRows(count);
        QWidget window;
        setWidgetTheme(&window, cachedLodanTheme(LodanThemeVariant::ciemny, false));
        window.resize(width, 800);
        auto* layout = new QVBoxLayout(&window);
        QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();

        const bool fillLater = state.range(2) != 0;
        // Only the branch that is taken moves the rows. When the table is to be filled later, the
        // list is still whole here and is moved by setRows() below.
        auto* table = new LodanDataTable(
            { kHeaders, fillLater ? QList<QStringList> {} : std::move(rows), [](int) {}, {}, { 7 }, 20, 60 });
        layout->addWidget(table);
        window.show();
        QApplication::processEvents();
        // This path gets a second turn of the event loop, so the cost of showing an empty table
        // and then filling it counts in full against building it with its rows.
        if (fillLater) {
            table->setRows(kHeaders, std::move(rows));
            QApplication::processEvents();
        }
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["rows"] = count;
}

// The bare baseline: a plain table view over the same model, filled and painted.
void BM_BareTableView(benchmark::State& state)
{
    const int count = int(state.range(0));
    QWidget window;
    // The width is fixed, so this baseline stands beside the 1280 cases of the other two
    // benchmarks and not the 600 ones.
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* model = new LodanDataTableModel(&window);
    auto* view = new QTableView;
    view->setModel(model);
    layout->addWidget(view);
    window.show();
    QApplication::processEvents();
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        QList<QStringList> rows = visitBookRows(count);
        model->setTable(kHeaders, {});
        QApplication::processEvents();
        state.ResumeTiming();

        model->setTable(kHeaders, std::move(rows), { 7 });
        // What the view posts to itself about the new rows runs here, inside the timed part and
        // before the picture is taken.
        QApplication::processEvents();
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["rows"] = count;
}

} // namespace

// 5000 and 20000 rows at the same width show how the time grows with the rows; 600 repeats the
// larger set in the card layout.
BENCHMARK(BM_DataTableSetAndPaint)
    ->Args({ 5000, 1280 })
    ->Args({ 20000, 1280 })
    ->Args({ 20000, 600 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// Each width runs with 0 and then 1 as the third argument, so the two ways of filling can be
// compared at the same size.
BENCHMARK(BM_DataTableBuiltWithRows)
    ->Args({ 20000, 1280, 0 })
    ->Args({ 20000, 1280, 1 })
    ->Args({ 20000, 600, 0 })
    ->Args({ 20000, 600, 1 })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_BareTableView)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
