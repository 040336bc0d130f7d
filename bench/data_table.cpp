// A visit book of 5 000 rows handed to the data table and painted once, in a wide window.
#include "RunBenchmarks.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanDataTable.h"

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace kit;

namespace {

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

void BM_DataTableSetAndPaint(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QStringList headers { "When", "Surname", "Name", "Lane", "Basis", "Permit", "Ammunition", "Paid",
        "" };
    QWidget window;
    setWidgetTheme(&window, cachedLodanTheme(LodanThemeVariant::ciemny, false));
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* table = new LodanDataTable({ headers, {}, [](int) {}, {}, { 7 }, 20, 60 });
    layout->addWidget(table);
    window.show();
    QApplication::processEvents();
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        QList<QStringList> rows = visitBookRows(count);
        table->setRows(headers, {});
        QApplication::processEvents();
        state.ResumeTiming();

        table->setRows(headers, std::move(rows));
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
    state.counters["rows"] = count;
}

} // namespace

BENCHMARK(BM_DataTableSetAndPaint)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
