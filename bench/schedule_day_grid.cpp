// A busy day on the schedule's day grid: 24 lanes, 6 staff columns and 400 bookings, painted whole,
// and the work of one pointer move while a selection is dragged (its event and the repaint of the
// region it changes).
#include "RunBenchmarks.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleDayGrid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

ScheduleDay busyDay()
{
    ScheduleDay day;
    day.day = QStringLiteral("2026-03-12");
    day.today = true;
    day.now = QStringLiteral("12:10");
    day.slotMin = 30;
    day.opens = QStringLiteral("08:00");
    day.closes = QStringLiteral("22:00");
    for (int i = 0; i < 24; ++i) {
        ScheduleLane lane;
        lane.id = QStringLiteral("l%1").arg(i);
        lane.name = QStringLiteral("Lane %1").arg(i + 1);
        lane.kind = i % 6 == 5 ? QStringLiteral("room") : QStringLiteral("regular");
        day.lanes.append(lane);
    }
    for (int k = 0; k < 6; ++k) {
        ScheduleStaffRow row;
        row.personId = QStringLiteral("p%1").arg(k);
        row.firstName = QStringLiteral("Instructor");
        row.lastName = QStringLiteral("Number %1").arg(k);
        ScheduleShift shift;
        shift.id = QStringLiteral("s%1").arg(k);
        shift.starts = QStringLiteral("08:00");
        shift.ends = QStringLiteral("20:00");
        row.shifts.append(shift);
        day.staff.append(row);
    }
    ScheduleBookingKind kind;
    kind.id = QStringLiteral("k1");
    kind.color = QStringLiteral("teal");
    day.kinds.append(kind);
    for (int b = 0; b < 400; ++b) {
        ScheduleBooking booking;
        booking.id = QStringLiteral("b%1").arg(b);
        const int start = 8 * 60 + (b / 23) * 45;
        booking.starts = QStringLiteral("%1:%2")
                             .arg(start / 60, 2, 10, QLatin1Char('0'))
                             .arg(start % 60, 2, 10, QLatin1Char('0'));
        const int end = start + 40;
        booking.ends = QStringLiteral("%1:%2")
                           .arg(end / 60, 2, 10, QLatin1Char('0'))
                           .arg(end % 60, 2, 10, QLatin1Char('0'));
        booking.kindId = kind.id;
        booking.laneIds = { day.lanes[b % 23].id }; // the last lane stays free for selections
        booking.guestName = QStringLiteral("Guest %1").arg(b);
        if (b % 5 == 0)
            booking.instructorId = QStringLiteral("p%1").arg(b % 6);
        day.bookings.append(booking);
    }
    return day;
}

struct GridWindow {
    QWidget window;
    ScheduleDayGrid* grid;

    GridWindow()
    {
        kit::setWidgetTheme(&window, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false));
        new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &window);
        window.resize(1920, 1080);
        auto* layout = new QVBoxLayout(&window);
        DayGridInputs inputs;
        inputs.day = busyDay();
        grid = new ScheduleDayGrid(std::move(inputs), {}, &window);
        layout->addWidget(grid);
        window.show();
        QApplication::processEvents();
    }
};

// One frame of the window: the head row and the part of the body in view.
void BM_DayGridPaint(benchmark::State& state)
{
    GridWindow w;
    QImage image(w.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.window.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["bookings"] = 400;
}

// The whole body, every tile included, as when the window is large enough to show all of it.
void BM_DayGridPaintWholeBody(benchmark::State& state)
{
    GridWindow w;
    DayGridCanvas* canvas = w.grid->canvas();
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_DayGridSelectionMove(benchmark::State& state)
{
    GridWindow w;
    DayGridCanvas* canvas = w.grid->canvas();
    const DayGridGeometry& g = *w.grid->geometry();
    const QPointF from(g.laneLeft(23) + 10, 10);
    QMouseEvent press(
        QEvent::MouseButtonPress, from, canvas->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &press);
    int step = 0;
    for (auto _ : state) {
        const QPointF to(from.x() - (step % 40) * 25, 40 + (step % 30) * 20);
        ++step;
        QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(canvas, &move);
        // The repaint that move asked for.
        QApplication::processEvents();
    }
    if (!canvas->selection())
        state.SkipWithError("no selection ran");
    if (!canvas->selection())
        state.SkipWithError("no selection ran");
}

} // namespace

BENCHMARK(BM_DayGridPaint)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DayGridPaintWholeBody)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DayGridSelectionMove)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
