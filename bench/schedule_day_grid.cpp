// A busy day on the schedule's day grid: 24 lanes, 6 staff columns and 400 bookings, painted whole,
// and the work of one pointer move while a selection is dragged (its event and the repaint of the
// region it changes). Beside each, in the same run, the bare baseline: a plain widget that draws the
// same picture with QPainter alone (heads, hour lines, lane lines and each tile's box and name at
// the places the grid laid out), and that repaints a dragged rectangle's old and new place.
#include "RunBenchmarks.h"
#include "SideBySide.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "schedule/DayGridGeometry.h"
#include "schedule/ScheduleDayGrid.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// Builds the same day on each call, so runs stay comparable. Bookings refer to lanes, staff and
// the kind by id, so the id patterns here must stay in step with those used in the booking loop.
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
        // Lanes 5, 11, 17 and 23 become rooms, the others regular lanes.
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
        // Bookings fill 23 lanes row by row, rows 45 minutes apart and each booking 40 long, so
        // two in one lane do not overlap. Booking 50 is in row 2, so it starts at 480 + 90 = 570
        // minutes, 09:30, ends at 10:10 and sits in lane l4. The last row, 17, starts at 20:45 and
        // ends at 21:25, before closing.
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
        // Every fifth booking also gets an instructor; booking 10, for example, gets p4.
        if (b % 5 == 0)
            booking.instructorId = QStringLiteral("p%1").arg(b % 6);
        day.bookings.append(booking);
    }
    return day;
}

// The window owns the grid, so the raw pointer is valid only as long as this object lives.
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
        // The events that follow show() are handled here, because the benchmarks dereference the
        // grid's geometry straight after construction.
        QApplication::processEvents();
    }
};

// The same picture drawn plainly: the places come from the grid's own layout, worked out before.
class BareDayPicture : public QWidget {
public:
    // Keeps its own copy of the geometry, so later changes in the grid do not reach this picture.
    // Tiles and names are worked out here once, which leaves only drawing for paintEvent.
    BareDayPicture(const DayGridGeometry& g, QWidget* parent)
        : QWidget(parent)
        , m_grid(g)
        , m_tiles(placeBookingTiles(g))
    {
        // Qt does not clear the background of such a widget, so paintEvent must cover the whole
        // exposed area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(int(g.width), int(daygrid::kHeadHeight + g.bodyHeight));
        // m_names runs parallel to m_tiles: entry i of both belongs to the same booking. A booking
        // without a guest name adds an empty string to keep the indexes aligned.
        for (const BookingTilePlace& tile : m_tiles)
            m_names.append(g.day.bookings[tile.booking].guestName.value_or(QString()));
    }

    QRect selection;

    // Stretches the selection from the top left corner of lane 23 to the pointer. The pointer may
    // be left of that corner or above it, hence normalized().
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QRect before = selection;
        selection
            = QRect(QPoint(int(m_grid.laneLeft(23)), int(daygrid::kHeadHeight)), event->position().toPoint())
                  .normalized();
        // The old rectangle is included so that its pixels are cleared when the selection shrinks.
        // The 2 pixel margin takes in the outline, which is drawn partly outside the rectangle.
        update(before.united(selection).adjusted(-2, -2, 2, 2));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(event->rect(), QColor(7, 11, 20));
        p.setPen(QColor(42, 50, 71));
        const qreal top = daygrid::kHeadHeight;
        for (int hour = 0; hour * m_grid.hourHeight <= m_grid.bodyHeight; ++hour) {
            const qreal y = top + hour * m_grid.hourHeight;
            p.drawLine(QPointF(0, y), QPointF(width(), y));
            // The labels count from 8 because busyDay opens at 08:00; a change of the opening hour
            // has to be made here too.
            p.drawText(QRectF(0, y, daygrid::kGutter - 6, 16), Qt::AlignRight, QString::number(8 + hour));
        }
        // Runs one step past the last lane to draw its right edge. That extra step has no lane
        // behind it, so the name is drawn only below laneCount.
        for (int lane = 0; lane <= m_grid.laneCount(); ++lane) {
            const qreal x = m_grid.laneLeft(lane);
            p.drawLine(QPointF(x, 0), QPointF(x, height()));
            if (lane < m_grid.laneCount())
                p.drawText(QRectF(x + 6, 8, m_grid.laneWidth - 12, top - 16),
                    Qt::AlignLeft | Qt::AlignVCenter, m_grid.day.lanes[lane].name);
        }
        for (int i = 0; i < m_tiles.size(); ++i) {
            // Tile boxes are relative to the body, so they move down by the head's height. Tiles
            // outside the exposed rectangle are skipped, which keeps a selection move from
            // redrawing the whole day.
            const QRectF box = m_tiles[i].box.translated(0, top).adjusted(2, 1, -2, -1);
            if (!box.intersects(event->rect()))
                continue;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 120, 120));
            p.drawRoundedRect(box, 6, 6);
            p.setPen(QColor(230, 232, 238));
            p.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop,
                p.fontMetrics().elidedText(m_names[i], Qt::ElideRight, int(box.width()) - 12));
        }
        // Drawn last and mostly transparent, so the tiles under the selection still show. Before
        // the first move the rectangle is null and nothing is drawn.
        if (!selection.isNull()) {
            p.setPen(QColor(240, 168, 24));
            p.setBrush(QColor(240, 168, 24, 60));
            p.drawRect(selection);
        }
    }

private:
    DayGridGeometry m_grid;
    QList<BookingTilePlace> m_tiles;
    QStringList m_names;
};

struct BareWindow {
    QWidget window;
    BareDayPicture* picture;

    explicit BareWindow(const DayGridGeometry& g)
    {
        window.resize(1920, 1080);
        picture = new BareDayPicture(g, &window);
        window.show();
        QApplication::processEvents();
    }
};

// One frame of the window: the head row and the part of the body in view.
void BM_DayGridPaint(benchmark::State& state)
{
    GridWindow w;
    // The grid window must come first, since the bare picture copies its finished geometry.
    BareWindow bare(*w.grid->geometry());
    QImage image(w.window.size(), QImage::Format_ARGB32_Premultiplied);
    runSideBySide(
        state,
        [&] {
            w.window.render(&image);
            benchmark::DoNotOptimize(image.bits());
        },
        [&] {
            bare.window.render(&image);
            benchmark::DoNotOptimize(image.bits());
        });
    state.counters["bookings"] = 400;
}

// The whole body, every tile included, as when the window is large enough to show all of it.
void BM_DayGridPaintWholeBody(benchmark::State& state)
{
    GridWindow w;
    BareWindow bare(*w.grid->geometry());
    DayGridCanvas* canvas = w.grid->canvas();
    QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    // The two sides need images of their own size, because the bare picture contains the head row
    // as well as the body.
    QImage bareImage(bare.picture->size(), QImage::Format_ARGB32_Premultiplied);
    runSideBySide(
        state,
        [&] {
            canvas->render(&image);
            benchmark::DoNotOptimize(image.bits());
        },
        [&] {
            bare.picture->render(&bareImage);
            benchmark::DoNotOptimize(bareImage.bits());
        });
}

void BM_DayGridSelectionMove(benchmark::State& state)
{
    GridWindow w;
    BareWindow bare(*w.grid->geometry());
    DayGridCanvas* canvas = w.grid->canvas();
    const DayGridGeometry& g = *w.grid->geometry();
    // busyDay leaves lane 23 without bookings, so this press lands on free space and can start a
    // selection.
    const QPointF from(g.laneLeft(23) + 10, 10);
    QMouseEvent press(
        QEvent::MouseButtonPress, from, canvas->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(canvas, &press);
    int step = 0;
    const auto moveTo = [&](QWidget* target) {
        // The pointer sweeps up to 975 pixels left and between 40 and 620 down. At step 45 it is 5
        // * 25 = 125 pixels left of the press, at y = 40 + 15 * 20 = 340. The height differs from
        // one step to the next, so each new step is a real move.
        const QPointF to(from.x() - (step % 40) * 25, 40 + (step % 30) * 20);
        QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        // The repaint that move asked for.
        QApplication::processEvents();
    };
    runSideBySide(
        state, [&] { moveTo(canvas); },
        [&] {
            moveTo(bare.picture);
            // The step advances only on the bare side, so a grid move followed by its bare move
            // goes to the same point.
            ++step;
        });
    // Without a selection the moves would have measured nothing of interest, so the run is
    // reported as an error. No release is sent, so the selection should still be there.
    if (!canvas->selection())
        state.SkipWithError("no selection ran");
}

} // namespace

// With manual time the reported figure is what the benchmark body hands to the state, not the time
// around its loop.
BENCHMARK(BM_DayGridPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_DayGridPaintWholeBody)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_DayGridSelectionMove)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
