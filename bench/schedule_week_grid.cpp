// A busy week on the schedule's week grid: 24 lanes and 1 000 bookings, painted whole, laid out and
// painted again after a reload that changed it, and the work of one pointer move while a booking is
// dragged (its event and the repaint it asks for). The bare baseline renders an empty window of the
// same size, which is what any frame of that window costs before the grid draws anything.
#include "RunBenchmarks.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleWeekGrid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Builds equal data on each call; the reload benchmark relies on this to get two weeks that differ
// only where it changes one.
ScheduleWeek busyWeek()
{
    ScheduleWeek week;
    week.slotMin = 30;
    for (int i = 0; i < 24; ++i) {
        ScheduleLane lane;
        lane.id = QStringLiteral("l%1").arg(i);
        lane.name = QString::number(i + 1);
        week.lanes.append(lane);
    }
    ScheduleBookingKind kind;
    kind.id = QStringLiteral("k");
    kind.color = QStringLiteral("teal");
    week.kinds.append(kind);
    for (int d = 0; d < 7; ++d) {
        ScheduleWeekDay day;
        day.day = QStringLiteral("2099-03-%1").arg(10 + d);
        day.opens = QStringLiteral("08:00");
        day.closes = QStringLiteral("22:00");
        week.days.append(day);
    }
    for (int b = 0; b < 1000; ++b) {
        ScheduleWeekBooking booking;
        booking.id = QStringLiteral("b%1").arg(b);
        // The index is split into day (b % 7), start (six, two hours apart) and lane (b / 42).
        // Booking 100 falls on day 2, starts at 480 + 2 * 120 = 720 minutes, 12:00, and takes lane
        // l2. There are 7 * 6 * 24 = 1008 places, so 1000 bookings never share one.
        const int start = 8 * 60 + ((b / 7) % 6) * 120;
        booking.starts = minutesToTimeText(start);
        booking.ends = minutesToTimeText(start + 90);
        booking.kindId = kind.id;
        booking.laneIds = { week.lanes[(b / 42) % 24].id };
        week.days[b % 7].bookings.append(booking);
    }
    return week;
}

struct GridWindow {
    QWidget window;
    ScheduleWeekGrid* grid;

    GridWindow()
    {
        kit::setWidgetTheme(&window, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
        new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &window);
        window.resize(1920, 1080);
        auto* layout = new QVBoxLayout(&window);
        WeekGridCallbacks calls;
        // A callback that completes at once and stores nothing, so no backend is needed.
        calls.applyChange = [](BookingChange) -> QCoro::Task<void> { co_return; };
        grid = new ScheduleWeekGrid(busyWeek(), QStringLiteral("2099-03-10"), {}, std::move(calls), &window);
        layout->addWidget(grid);
        window.show();
        // Handles the events of showing the window before measuring, and before the drag benchmark
        // reads the tiles.
        QApplication::processEvents();
    }
};

void BM_WeekGridPaint(benchmark::State& state)
{
    GridWindow w;
    QImage image(w.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.window.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_WeekGridReloadedAndPainted(benchmark::State& state)
{
    GridWindow w;
    QImage image(w.window.size(), QImage::Format_ARGB32_Premultiplied);
    ScheduleWeek weeks[2] = { busyWeek(), busyWeek() };
    // One booking less on day 3 makes the two weeks differ. They are set in turn, so from the
    // second iteration on each reload replaces the shown week with a different one.
    weeks[1].days[3].bookings.removeLast();
    int turn = 0;
    for (auto _ : state) {
        w.grid->setWeek(weeks[turn++ % 2], QStringLiteral("2099-03-10"), {});
        w.window.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

// Same size and theme as GridWindow but without a grid, so its time can be set against the grid's
// paint times.
void BM_BareWindowPaint(benchmark::State& state)
{
    QWidget window;
    kit::setWidgetTheme(&window, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
    window.setAutoFillBackground(true);
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_WeekGridDragMove(benchmark::State& state)
{
    GridWindow w;
    WeekGridBody* body = w.grid->body();
    const WeekTilePlace& tile = w.grid->tiles().first();
    // The press goes to the middle of a booking's tile, so that it takes hold of that booking.
    const QPointF from = tile.box.center();
    QMouseEvent press(
        QEvent::MouseButtonPress, from, body->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(body, &press);
    int step = 0;
    for (auto _ : state) {
        // Offsets stay within 441 pixels right and 133 down, and the path repeats after 100 steps.
        // Step 60 is 10 * 9 = 90 right and 0 down.
        const QPointF to(from.x() + (step % 50) * 9, from.y() + (step % 20) * 7);
        ++step;
        QMouseEvent move(QEvent::MouseMove, to, body->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(body, &move);
        // The repaint is only queued by the move, so it has to be run here to count towards the
        // iteration.
        QApplication::processEvents();
    }
    // The button is never released, so a drag that started should still be running; if none is,
    // the timings are rejected.
    if (!body->drag())
        state.SkipWithError("no drag ran");
}

} // namespace

BENCHMARK(BM_BareWindowPaint)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_WeekGridPaint)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_WeekGridReloadedAndPainted)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_WeekGridDragMove)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
