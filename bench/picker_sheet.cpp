// The kiosk picker sheet with 5 000 items: built, shown and painted, then one keystroke of its
// search; beside a bare list view over a string list model of the same labels.
#include "RunBenchmarks.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace kit;

namespace {

QList<PickerItem> memberItems(int count)
{
    // Ids are the plain index and labels end in it: item 17 has id "17" and label "Członek klubu
    // 17". The benchmarks below rely on both.
    QList<PickerItem> items;
    for (int i = 0; i < count; ++i)
        items << PickerItem { QString::number(i), QString::fromUtf8("Członek klubu %1").arg(i) };
    return items;
}

void BM_PickerSheetBuildAndShow(benchmark::State& state)
{
    // The items are made before the loop, so generating the labels is not timed.
    const QList<PickerItem> items = memberItems(int(state.range(0)));
    for (auto _ : state) {
        // The window lives on the stack and owns its layout and sheet, so tearing them down at the
        // end of each pass is part of the measured time.
        QWidget window;
        setWidgetTheme(&window, buildQuarnDarkTheme());
        window.resize(500, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new ZelmorPickerSheet("Member", items, QStringLiteral("17"), "Search"));
        window.show();
        // Delivers the events queued by show, such as layout and paint requests, before the window
        // is rendered.
        QApplication::processEvents();
        QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_PickerSheetBuildAndShow)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PickerSheetKeystroke(benchmark::State& state)
{
    // The sheet is built and shown once, outside the loop, leaving only the reaction to a changed
    // search text to be timed.
    QWidget window;
    setWidgetTheme(&window, buildQuarnDarkTheme());
    window.resize(500, 800);
    auto* layout = new QVBoxLayout(&window);
    auto* sheet = new ZelmorPickerSheet("Member", memberItems(int(state.range(0))), std::nullopt, "Search");
    layout->addWidget(sheet);
    window.show();
    QApplication::processEvents();
    QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
    bool odd = false;
    for (auto _ : state) {
        // The text must differ on each pass, because QLineEdit does not signal a change when set
        // to the text it already holds. It starts with "klubu 4" and alternates. With 5000 items
        // each text occurs in 1111 labels (for 4: 4, 40–49, 400–499, 4000–4999), so the passes are
        // comparable.
        sheet->searchField()->setText((odd = !odd) ? QStringLiteral("klubu 4") : QStringLiteral("klubu 3"));
        QApplication::processEvents();
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_PickerSheetKeystroke)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(20);

// The bare baseline: a plain list view over the same labels.
void BM_BareListViewBuildAndShow(benchmark::State& state)
{
    QStringList labels;
    for (const PickerItem& item : memberItems(int(state.range(0))))
        labels << item.label;
    for (auto _ : state) {
        QWidget window;
        window.resize(500, 800);
        auto* layout = new QVBoxLayout(&window);
        auto* view = new QListView;
        // The view is the model's parent, as setModel does not take ownership; both are then
        // deleted with the window on each pass.
        view->setModel(new QStringListModel(labels, view));
        layout->addWidget(view);
        window.show();
        QApplication::processEvents();
        QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&canvas);
        benchmark::DoNotOptimize(canvas.bits());
    }
}
BENCHMARK(BM_BareListViewBuildAndShow)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need a QApplication; a QGuiApplication would not be enough for this benchmark.
    return runBenchmarks<QApplication>(argc, argv);
}
