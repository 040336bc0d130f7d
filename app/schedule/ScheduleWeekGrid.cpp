/*
 * Shows a week as a row of day heads above a scrolling body of booking tiles, and turns mouse and
 * touch input into callbacks. The grid owns the week, the geometry and the tile list; head and
 * body read them through their pointer to the grid. Every new week or size goes through relayout,
 * which replaces geometry and tiles before it resets the body, because the body keeps a pointer
 * into the tile list. In the body a press becomes a tap, a selection or a drag, and a dropped drag
 * stays visible until the awaited change has finished. Painting puts a cached background below the
 * tiles, the selection and the ghost.
 */
#include "schedule/ScheduleWeekGrid.h"

#include "core/async/DetachedTask.h"
#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleLabels.h"
#include "schedule/ScheduleWeekDayCell.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

using namespace weekgrid;

namespace {

QFont weekFont(qreal pixels, int weight = QFont::Normal)
{
    QFont f;
    f.setFamilies(kit::venueFontFamilies());
    // Pixel sizes are whole numbers in QFont: 10.5 becomes 11.
    f.setPixelSize(qRound(pixels));
    f.setWeight(QFont::Weight(weight));
    return f;
}

// The pointer leads into week.kinds and holds as long as that list is not changed. An unknown id
// gives null, which callers must handle; paintEvent then asks for the colour of an empty string.
const ScheduleBookingKind* kindOf(const ScheduleWeek& week, const QString& id)
{
    for (const ScheduleBookingKind& kind : week.kinds) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

// Asks for the keyboard's present state rather than the one stored with the last event, so Alt
// counts at the moment of the move or the drop.
bool altHeld()
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

// A translucent colour laid over an opaque one.
QColor mixOver(const QColor& top, const QColor& bottom)
{
    return blendOver(top, bottom, top.alphaF());
}

// The whole pixels from (left, top) to (right, bottom).
QRect pixelBox(qreal left, qreal top, qreal right, qreal bottom)
{
    // The edges are rounded, not the width, so neighbours meet without gap or overlap: 10.4 to
    // 20.6 covers pixels 10 to 20, and a box starting at 20.6 begins at 21. A box thinner than a
    // pixel still gets one.
    const int l = int(std::round(left));
    const int t = int(std::round(top));
    return QRect(l, t, std::max(1, int(std::round(right)) - l), std::max(1, int(std::round(bottom)) - t));
}

// A tile with a one-pixel edge whose corner pixels are left out, so that it reads as rounded even
// on a lane a few pixels wide.
void paintWeekTile(QPainter& p, const QRect& box, const QColor& edge, const QColor& fill)
{
    // Below three pixels there is no inside left between two edges, so the tile is a plain block
    // of the edge colour.
    if (box.width() < 3 || box.height() < 3) {
        p.fillRect(box, edge);
        return;
    }
    p.fillRect(box.adjusted(1, 1, -1, -1), fill);
    p.fillRect(QRect(box.left() + 1, box.top(), box.width() - 2, 1), edge);
    p.fillRect(QRect(box.left() + 1, box.bottom(), box.width() - 2, 1), edge);
    p.fillRect(QRect(box.left(), box.top() + 1, 1, box.height() - 2), edge);
    p.fillRect(QRect(box.right(), box.top() + 1, 1, box.height() - 2), edge);
}

} // namespace

ScheduleWeekGrid::ScheduleWeekGrid(
    ScheduleWeek week, QString today, QSet<QString> hiddenKinds, WeekGridCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_week(std::move(week))
    , m_today(std::move(today))
    , m_hidden(std::move(hiddenKinds))
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("sch-week-grid"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The head scrolls sideways with the body; it has no scroll bar of its own.
    m_headScroll = new QScrollArea(this);
    m_headScroll->setFrameShape(QFrame::NoFrame);
    m_headScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_headScroll->setFixedHeight(int(kHeadHeight));
    m_headScroll->setFocusPolicy(Qt::NoFocus);
    m_head = new WeekGridHead(this);
    // The scroll area takes the widget over as its child, so head and body reach the grid through
    // m_grid and not through their parent. Neither area resizes its widget; relayout sets the
    // sizes.
    m_headScroll->setWidget(m_head);
    column->addWidget(m_headScroll);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body = new WeekGridBody(this);
    m_scroll->setWidget(m_body);
    column->addWidget(m_scroll, 1);
    // One direction is enough, as the head has no scroll bar to drag. Without this link the day
    // heads would stand still over moving columns.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_headScroll->horizontalScrollBar(),
        &QScrollBar::setValue);
    relayout();
}

void ScheduleWeekGrid::setWeek(ScheduleWeek week, QString today, QSet<QString> hiddenKinds)
{
    // Compared before the members are overwritten. Hidden kinds change nothing but the tiles'
    // opacity, so a change in them alone needs a repaint of the body and no new layout.
    const bool same = week == m_week && today == m_today;
    // The tab hands over its week on every rebuild; an equal one draws nothing again.
    if (same && hiddenKinds == m_hidden)
        return;
    m_week = std::move(week);
    m_today = std::move(today);
    m_hidden = std::move(hiddenKinds);
    if (same) {
        m_body->update();
        return;
    }
    relayout();
}

// The selected day affects the heads alone, so neither geometry nor tiles are made again. Without
// a geometry the head gets an empty list, the same as in relayout.
void ScheduleWeekGrid::setSelectedDay(QString day)
{
    m_selectedDay = std::move(day);
    m_head->setDays(m_geometry ? m_week.days : QList<ScheduleWeekDay> {}, m_selectedDay);
}

// The result points into m_tiles and is valid until the next relayout replaces that list; null
// when no tile has the key.
const WeekTilePlace* ScheduleWeekGrid::tile(const QString& key) const
{
    for (const WeekTilePlace& t : m_tiles) {
        if (t.key == key)
            return &t;
    }
    return nullptr;
}

// The tile holds indices into the week, not the booking itself, so it must come from the current
// layout; one from an earlier week could index past the end.
QString ScheduleWeekGrid::tileAccessibleName(const WeekTilePlace& tile) const
{
    const ScheduleWeekBooking& b = m_week.days[tile.day].bookings[tile.booking];
    return bookingKindLabel(venueLocalizationsOf(this), kindOf(m_week, b.kindId)) + QStringLiteral(", ")
        + b.starts + u'-' + b.ends;
}

void ScheduleWeekGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ScheduleWeekGrid::relayout()
{
    // Width and height are bounded from below: a grid 10 wide is laid out with 0, and one 200 high
    // as if it had 300, in which case the body scrolls.
    m_geometry = layoutWeekGrid(m_week, m_today, std::max(0, width() - 16), std::max(height(), 300));
    m_tiles = m_geometry ? placeWeekBookingTiles(*m_geometry) : QList<WeekTilePlace> {};
    // A body that exactly fills the view must not round up to a scroll bar.
    m_headScroll->setVisible(m_geometry.has_value());
    if (m_geometry) {
        // The small subtraction absorbs rounding noise: 600.0000001 stays 600 instead of becoming
        // 601, while 600.4 still rounds up to 601.
        m_body->resize(int(std::ceil(m_geometry->width)), int(std::ceil(m_geometry->bodyHeight - 1e-6)));
        m_head->resize(int(std::ceil(m_geometry->width)), int(kHeadHeight));
    } else {
        m_body->resize(0, 0);
        m_head->resize(0, 0);
    }
    // Comes after the new geometry and tiles are in place, since reset checks against the new
    // number of days and drops the pointer into the replaced tile list.
    m_body->reset();
    m_head->setDays(m_geometry ? m_week.days : QList<ScheduleWeekDay> {}, m_selectedDay);
    m_body->update();
}

WeekGridHead::WeekGridHead(ScheduleWeekGrid* grid)
    : QWidget(grid)
    , m_grid(grid)
{
}

// The cells are made again only when what they show changed; a new layout moves them.
void WeekGridHead::setDays(const QList<ScheduleWeekDay>& days, const QString& selectedDay)
{
    const QLocale locale
        = LocalizationScope::find(this) ? LocalizationScope::find(this)->locale() : QLocale();
    // The locale is compared too, because the labels are formatted when a cell is built. On a mere
    // resize nothing differs and the existing cells, with their focus, are kept.
    if (days != m_days || selectedDay != m_selectedDay || locale != m_locale
        || m_cells.size() != days.size()) {
        qDeleteAll(m_cells);
        m_cells.clear();
        m_days = days;
        m_selectedDay = selectedDay;
        m_locale = locale;
        // The cells' callback holds a guarded pointer, which turns null if the grid is destroyed,
        // so a late tap does nothing.
        QPointer<ScheduleWeekGrid> grid(m_grid);
        for (const ScheduleWeekDay& day : days) {
            auto* cell = new ScheduleWeekDayCell(
                day, locale, day.day == selectedDay,
                [grid](const QString& text) {
                    if (grid && grid->callbacks().onDayTap)
                        grid->callbacks().onDayTap(text);
                },
                this);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            cell->show();
            m_cells.append(cell);
        }
    }
    placeCells();
}

void WeekGridHead::placeCells()
{
    if (!m_grid->geometry())
        return;
    const WeekGridGeometry& g = *m_grid->geometry();
    for (int d = 0; d < m_cells.size(); ++d) {
        // Leaves a gap around each cell: a day at 100 with a width of 120 gives a box from 102,
        // 116 wide, of which the last pixel is trimmed to 115. Fractional boxes are first widened
        // to whole pixels.
        m_cells[d]->setGeometry(
            QRectF(g.dayX(d) + 2, 2, g.dayWidth - 4, kHeadHeight - 4).toAlignedRect().adjusted(0, 0, -1, -1));
    }
}

void WeekGridHead::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::lodanColorsOf(this).surface);
}

WeekGridBody::WeekGridBody(ScheduleWeekGrid* grid)
    : QWidget(grid)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("sch-week-empty"));
    // Qt then does not clear the widget before painting, so paintEvent has to cover the whole
    // exposed area itself; both of its branches do.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(500);
    // The timer runs for touch presses alone. A finger held for half a second picks up the tile
    // under it, or starts a selection on an empty place; a quicker movement cancels the timer
    // first. Bookings on past days are not picked up.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressAt || !m_grid->geometry())
            return;
        const WeekGridGeometry& g = *m_grid->geometry();
        if (m_pressedTile) {
            if (!g.isPastDay(m_pressedTile->day))
                setDrag(startWeekBookingDrag(g, m_pressedTile->day,
                    g.week.days[m_pressedTile->day].bookings[m_pressedTile->booking], *m_pressAt));
            m_pressedTile = nullptr;
            return;
        }
        m_selection = startWeekSelection(g, *m_pressAt);
        update();
    });
}

// After a new layout: a press waiting to become a drag is forgotten (its tile may be gone), while a
// running selection or drag goes on over the new week.
void WeekGridBody::reset()
{
    m_longPress.stop();
    m_pressAt.reset();
    m_pressedTile = nullptr;
    // Without a geometry there are no days, so any selection goes. If seven days become five, a
    // selection on day index 6 is dropped and one on index 2 stays. A drag that is already
    // dropping is kept here, because drop() removes it when its wait ends.
    const int days = m_grid->geometry() ? m_grid->geometry()->dayCount() : 0;
    if (m_selection && m_selection->day >= days)
        m_selection.reset();
    if (m_drag && !m_drag->dropping && m_drag->sourceDay >= days)
        m_drag.reset();
}

const WeekTilePlace* WeekGridBody::tileAt(QPointF at) const
{
    const QList<WeekTilePlace>& tiles = m_grid->tiles();
    // Tiles are painted from first to last, so a later one lies on top; searching backwards finds
    // the tile the user sees.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        if (it->box.contains(at))
            return &*it;
    }
    return nullptr;
}

QString WeekGridBody::ghostLabel() const
{
    if (!m_drag)
        return {};
    const QString times = timeZorarText(venueLocalizationsOf(this), minutesToTimeText(m_drag->startMinute),
        minutesToTimeText(m_drag->endMinute));
    if (!m_drag->dropping)
        return times;
    return times + QStringLiteral(" · ") + waitingForServerText(appLocalizationsOf(this));
}

// All changes to m_drag except the one in reset go through here, so the cursor and the repainted
// area keep in step with the state. The old state is read before it is replaced.
void WeekGridBody::setDrag(std::optional<WeekDragState> drag)
{
    // While a dropped change waits for the server, the ghost says so and the pointer shows it.
    const bool waiting = drag && drag->dropping;
    const bool wasWaiting = m_drag && m_drag->dropping;
    if (waiting != wasWaiting) {
        if (waiting)
            setCursor(Qt::BusyCursor);
        else
            unsetCursor();
    }
    // A move repaints only the ghost's old and new places (and its time label above it); the whole
    // body only when the drag starts or ends, which dims or restores the dragged tile.
    const auto region = [this]() -> QRegion {
        if (!m_drag || !m_grid->geometry())
            return {};
        const WeekGridGeometry& g = *m_grid->geometry();
        QRegion r;
        for (const QRectF& box : weekGhostBoxes(g, *m_drag))
            r += box.toAlignedRect().adjusted(-3, -3, 3, 3);
        // The label is painted from 16 pixels above the start, 15 high. With the start at 100 that
        // is 84 to 99, and this strip covers 83 to 101. Near the top both are held at 0.
        r += QRectF(
            g.dayX(m_drag->targetDay), std::max(g.weekMinuteY(m_drag->startMinute) - 17, 0.0), g.dayWidth, 18)
                 .toAlignedRect();
        return r;
    };
    // The waiting label is wider than the day: the whole body is drawn again when it comes or goes.
    const bool startsOrEnds = drag.has_value() != m_drag.has_value() || waiting != wasWaiting;
    // Taken before the assignment for the ghost's old place; the second call after it gives the
    // new one. Swapping the order would leave a trail of old ghosts.
    QRegion dirty = region();
    m_drag = std::move(drag);
    if (startsOrEnds) {
        update();
        return;
    }
    update(dirty + region());
}

void WeekGridBody::mousePressEvent(QMouseEvent* event)
{
    // While a dropped change is still waiting no new press is accepted, so a second drag cannot
    // replace the one being saved.
    if (event->button() != Qt::LeftButton || !m_grid->geometry() || (m_drag && m_drag->dropping))
        return;
    if (event->position().x() < kGutter)
        return;
    m_pressAt = event->position();
    m_pressedTile = tileAt(event->position());
    // Decides how the press goes on: a mouse starts dragging by distance, a finger by holding
    // still, which leaves a moving finger free for scrolling.
    m_touch
        = event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    if (m_touch)
        m_longPress.start();
}

void WeekGridBody::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grid->geometry())
        return;
    const WeekGridGeometry& g = *m_grid->geometry();
    if (m_drag && !m_drag->dropping) {
        // Works on a copy, because setDrag needs the untouched old state to know which area to
        // repaint.
        WeekDragState next = *m_drag;
        updateWeekBookingDrag(g, next, event->position(), altHeld());
        setDrag(next);
        return;
    }
    if (m_selection) {
        // The old box is noted before the update, so a shrinking selection also clears the part it
        // leaves. The margin of 2 covers the outline.
        const QRect before = weekSelectionBox(g, *m_selection).toAlignedRect();
        updateWeekSelection(g, *m_selection, event->position());
        update(QRegion(before.adjusted(-2, -2, 2, 2))
                   .united(weekSelectionBox(g, *m_selection).toAlignedRect().adjusted(-2, -2, 2, 2)));
        return;
    }
    // Until the pointer has moved the system's drag distance the press still counts as a tap, so a
    // slightly shaky click opens the booking instead of moving it.
    if (!m_pressAt || (event->position() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_longPress.stop();
    // A finger that moves before the long press has fired is not selecting. The press is
    // forgotten, so lifting the finger is not taken for a tap either.
    if (m_touch) {
        m_pressAt.reset();
        m_pressedTile = nullptr;
        return;
    }
    if (m_pressedTile) {
        if (!g.isPastDay(m_pressedTile->day)) {
            // The drag starts at the point of the press and is then moved to the present one, so
            // the distance covered before the threshold is not lost.
            WeekDragState drag = startWeekBookingDrag(g, m_pressedTile->day,
                g.week.days[m_pressedTile->day].bookings[m_pressedTile->booking], *m_pressAt);
            updateWeekBookingDrag(g, drag, event->position(), altHeld());
            setDrag(drag);
        }
        m_pressedTile = nullptr;
        return;
    }
    m_selection = startWeekSelection(g, *m_pressAt);
    if (m_selection)
        updateWeekSelection(g, *m_selection, event->position());
    update();
}

void WeekGridBody::mouseReleaseEvent(QMouseEvent* event)
{
    // Stopped before any early return, so the timer cannot start a drag or a selection after the
    // button is up.
    m_longPress.stop();
    if (event->button() != Qt::LeftButton || !m_grid->geometry())
        return;
    const WeekGridGeometry& g = *m_grid->geometry();
    const WeekGridCallbacks& calls = m_grid->callbacks();
    if (m_drag && !m_drag->dropping) {
        m_pressAt.reset();
        // The drop waits for an asynchronous change, so it runs detached and this handler returns
        // at once.
        runDetached(drop(), QStringLiteral("schedule.week_grid.drop"));
        return;
    }
    if (m_selection) {
        // Copied and cleared before the callback runs, so the selection is already gone from the
        // body when the callback acts. No request means nothing is reported.
        const WeekSelection selection = *m_selection;
        m_selection.reset();
        update();
        if (const auto request = finishWeekSelection(g, selection); request && calls.onNewBooking)
            calls.onNewBooking(*request);
        m_pressAt.reset();
        return;
    }
    if (!m_pressAt)
        return;
    // The tap counts where the press began, not where it ended; the two differ by less than the
    // drag distance.
    const QPointF at = *m_pressAt;
    m_pressAt.reset();
    if (m_pressedTile) {
        // Copied by value, as the pointer leads into the grid's tile list.
        const WeekTilePlace t = *m_pressedTile;
        m_pressedTile = nullptr;
        if (calls.onBookingTap)
            calls.onBookingTap(g.week.days[t.day].day, g.week.days[t.day].bookings[t.booking].id);
        return;
    }
    if (const auto request = tapWeekEmptyArea(g, at); request && calls.onNewBooking)
        calls.onNewBooking(*request);
}

QCoro::Task<void> WeekGridBody::drop()
{
    const WeekGridGeometry g = *m_grid->geometry();
    WeekDragState drag = *m_drag;
    // Alt is read once more here, so whether the booking is moved or copied depends on the key at
    // release, not on the last mouse move. No change, or no callback to take it, just removes the
    // ghost.
    const std::optional<BookingChange> change = weekDropChange(g, drag, altHeld());
    if (!change || !m_grid->callbacks().applyChange) {
        setDrag(std::nullopt);
        co_return;
    }
    // Set before the wait: it turns the ghost dashed, adds the waiting text, shows the busy cursor
    // and blocks new presses. Taking over the copy flag keeps the plus sign and the dimming of the
    // source tile true to what was sent.
    drag.dropping = true;
    drag.copy = change->copy;
    setDrag(drag);
    // The body may be destroyed during the wait, so after it members are touched only if this
    // pointer still holds.
    QPointer<WeekGridBody> self(this);
    // The exception is kept so that the ghost goes on success and failure alike, and is then
    // passed on to whoever runs the task. It lives in the coroutine, so it can be rethrown even
    // when the body is gone.
    std::exception_ptr failure;
    try {
        co_await m_grid->callbacks().applyChange(*change);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        setDrag(std::nullopt);
    if (failure)
        std::rethrow_exception(failure);
}

// Gathers the values that decide how the background looks, so that two of them can be compared
// instead of rendering again. Bookings, blocks and hidden kinds are left out on purpose: they are
// painted on top, and a change in them keeps the cached picture.
WeekGridBackground weekGridBackground(const WeekGridGeometry& g, const kit::LodanColors& colors)
{
    WeekGridBackground settings;
    for (const ScheduleWeekDay& day : g.week.days) {
        // Hours and closed state go into one text per day. Missing hours leave their field empty
        // but keep the bars, so a missing opening time cannot look like a missing closing time.
        settings.items.append(day.day + u'|' + day.opens.value_or(QString()) + u'|'
            + day.closes.value_or(QString()) + (day.closed ? QStringLiteral("|closed") : QString()));
    }
    settings.extentA = g.dayWidth;
    settings.extentB = g.hourHeight;
    settings.extentC = g.laneWidth;
    settings.count = g.laneCount();
    settings.listA = { g.range.start, g.range.end };
    settings.divider = colors.border;
    settings.shade = withOpacity(colors.backgroundDeep, 0.5);
    settings.borderStrong = colors.borderStrong;
    return settings;
}

// Nothing is rendered here; the emptied settings make the next paintEvent do it.
void WeekGridBody::changeEvent(QEvent* event)
{
    // The grid's colours are not among its settings: a new theme draws it again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_backgroundSettings.reset();
    QWidget::changeEvent(event);
}

// Opaque axis-aligned fills wherever it can: the raster engine writes those straight into the
// picture, while translucent or stroked shapes as tall as the body go through its span blender,
// which costs a thread-pool round trip per shape. Translucent layers over the opaque background
// are therefore mixed here first.
void WeekGridBody::renderBackground(const WeekGridGeometry& g, const kit::LodanColors& colors)
{
    ++m_backgroundRenders;
    // The pixmap is made in device pixels: 200 by 100 at a ratio of 1.5 is 300 by 150. With the
    // ratio set on it, the drawing below goes on in the widget's own coordinates.
    const qreal ratio = devicePixelRatioF();
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    QPainter p(&m_background);
    p.fillRect(rect(), colors.background);
    const QColor open = colors.background;
    // Reads m_backgroundSettings without a check, so the caller must have filled it first, as
    // paintEvent does. Each line colour has a version for open and one for shaded ground, since an
    // opaque colour cannot let the ground show through.
    const QColor shaded = mixOver(m_backgroundSettings->shade, open);
    const QColor hourLine = mixOver(m_backgroundSettings->divider, open);
    const QColor hourLineShaded = mixOver(m_backgroundSettings->divider, shaded);
    const QColor laneLine = mixOver(withOpacity(m_backgroundSettings->divider, 0.5), open);
    const QColor laneLineShaded = mixOver(withOpacity(m_backgroundSettings->divider, 0.5), shaded);
    const QColor dayLine = mixOver(m_backgroundSettings->borderStrong, open);
    const int full = int(std::ceil(g.bodyHeight));

    for (int d = 0; d < g.dayCount(); ++d) {
        const QRect column = pixelBox(g.dayX(d), 0, g.dayX(d + 1), full);
        const ScheduleWeekDay& day = g.week.days[d];
        // Both times are needed; if one is missing both become -1 and the whole column stays
        // shaded.
        const int opens = day.opens && day.closes ? parseTimeMinutes(*day.opens) : -1;
        const int closes = day.opens && day.closes ? parseTimeMinutes(*day.closes) : -1;
        // Rows [openTop, openBottom) are inside the opening hours; everything else is shaded.
        int openTop = 0;
        int openBottom = 0;
        if (!day.closed && opens >= 0 && closes >= 0) {
            // Hours reaching past the visible range are extended to the body's edge. With a range
            // of 480 to 1200, opening at 540 and closing at 1200 leaves the rows above 540 shaded
            // and opens everything below, down to the last pixel.
            openTop = opens > g.range.start ? int(std::round(g.weekMinuteY(opens))) : 0;
            openBottom = closes < g.range.end ? int(std::round(g.weekMinuteY(closes))) : full;
            // A closing time before the opening time gives an empty open part instead of a
            // negative height.
            openBottom = std::max(openTop, openBottom);
        }
        p.fillRect(column, shaded);
        if (openBottom > openTop)
            p.fillRect(QRect(column.left(), openTop, column.width(), openBottom - openTop), open);
        // Draws the full height in the shaded colour first and then the open stretch over it, so
        // one line changes colour at the opening hours.
        const auto verticalLine = [&](int x, const QColor& inside, const QColor& outside) {
            p.fillRect(QRect(x, 0, 1, full), outside);
            if (openBottom > openTop)
                p.fillRect(QRect(x, openTop, 1, openBottom - openTop), inside);
        };
        for (int m = g.range.start; m <= g.range.end; m += 60) {
            const int y = int(std::floor(g.weekMinuteY(m)));
            // Tested on the pixel row, not on the minute, so the line's colour matches the ground
            // it is drawn on even after rounding.
            const bool inside = y >= openTop && y < openBottom;
            p.fillRect(QRect(column.left(), y, column.width(), 1), inside ? hourLine : hourLineShaded);
        }
        // Starts at 1 because the line at the column's own edge is the day line: three lanes get
        // two lines between them.
        for (int k = 1; k < g.laneCount(); ++k)
            verticalLine(int(std::floor(g.dayX(d) + k * g.laneWidth)), laneLine, laneLineShaded);
    }
    // If the days end before the right edge, the hour lines go on through the rest, which belongs
    // to no day and has no shading.
    if (const int tail = int(std::round(g.dayX(g.dayCount()))); tail < width()) {
        for (int m = g.range.start; m <= g.range.end; m += 60)
            p.fillRect(QRect(tail, int(std::floor(g.weekMinuteY(m))), width() - tail, 1), hourLine);
    }
    // One line more than there are days, to close the last column. Drawn at the end, so the hour
    // lines and fills do not cut through them.
    for (int d = 0; d <= g.dayCount(); ++d)
        p.fillRect(QRect(int(std::round(g.dayX(d))), 0, 1, full), dayLine);
}

void WeekGridBody::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    if (!m_grid->geometry()) {
        p.fillRect(event->rect(), colors.background);
        return;
    }
    const WeekGridGeometry& g = *m_grid->geometry();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const QRect area = event->rect().adjusted(-2, -2, 2, 2);
    // The grid under the tiles is drawn again only when its own settings change.
    WeekGridBackground wanted = weekGridBackground(g, colors);
    const QSize pixels = size() * devicePixelRatioF();
    // The size is compared in device pixels, so moving the window to a screen with another ratio
    // also renders the background again.
    if (!m_backgroundSettings || wanted.shouldRepaint(*m_backgroundSettings)
        || m_background.size() != pixels) {
        m_backgroundSettings = std::move(wanted);
        renderBackground(g, colors);
    }
    // Copies just the exposed part. The source is given in the pixmap's own pixels: at a ratio of
    // 2 the point (10, 20) is read from (20, 40).
    p.drawPixmap(event->rect(), m_background,
        QRectF(QPointF(event->rect().topLeft()) * m_background.devicePixelRatio(),
            QSizeF(event->rect().size()) * m_background.devicePixelRatio()));
    p.setFont(weekFont(11));
    p.setPen(colors.textMuted);
    for (int m = g.range.start; m <= g.range.end; m += 60)
        p.drawText(QRectF(0, std::clamp(g.weekMinuteY(m) - 7, 0.0, std::max(0.0, g.bodyHeight - 14)), 46, 14),
            Qt::AlignRight | Qt::AlignVCenter, minutesToTimeText(m));

    for (int d = 0; d < g.dayCount(); ++d) {
        for (const ScheduleWeekBlock& block : g.week.days[d].blocks) {
            int lane = -1;
            for (int i = 0; i < g.laneCount(); ++i) {
                if (g.week.lanes[i].id == block.laneId)
                    lane = i;
            }
            const int s = parseTimeMinutes(block.starts);
            const int e = parseTimeMinutes(block.ends);
            // Skips a block whose lane is not in the week, whose start does not parse, or that has
            // no length; an end that does not parse is -1 and fails the same test.
            if (lane < 0 || s < 0 || e <= s)
                continue;
            p.fillRect(QRectF(g.dayX(d) + lane * g.laneWidth, g.weekMinuteY(s), g.laneWidth,
                           g.weekMinuteY(e) - g.weekMinuteY(s)),
                withOpacity(colors.borderStrong, 0.55));
        }
    }
    QString lastKind;
    QColor edge;
    QColor fill;
    for (const WeekTilePlace& t : m_grid->tiles()) {
        const QRect box = pixelBox(t.box.left(), t.box.top(), t.box.right(), t.box.bottom());
        if (!box.intersects(area))
            continue;
        const ScheduleWeekBooking& b = g.week.days[t.day].bookings[t.booking];
        // The colours are kept from one tile to the next while the kind stays the same. The
        // validity test makes the first tile compute them even if its kind id is empty, like the
        // initial lastKind.
        if (b.kindId != lastKind || !edge.isValid()) {
            const ScheduleBookingKind* kind = kindOf(g.week, b.kindId);
            edge = bookingKindColour(kind ? kind->color : QString());
            fill = blendOver(edge, colors.surface, 0.55);
            lastKind = b.kindId;
        }
        // Hidden kinds are faded, not removed, and that wins over the dimming of a dragged tile.
        // The source is dimmed when moving but not when copying, since a copy leaves it in place.
        qreal opacity = 1;
        if (m_grid->hiddenKinds().contains(b.kindId))
            opacity = 0.22;
        else if (m_drag && !m_drag->copy && m_drag->booking.id == b.id && m_drag->sourceDay == t.day)
            opacity = 0.45;
        p.setOpacity(opacity);
        paintWeekTile(p, box, edge, fill);
        if (opacity < 1)
            p.setOpacity(1);
    }
    // Switched on after the tiles, which are whole-pixel fills and need no smoothing; the rounded
    // ghost and the thicker outlines do.
    p.setRenderHint(QPainter::Antialiasing);
    if (m_selection) {
        p.setPen(QPen(colors.accent, 1.6));
        p.setBrush(withOpacity(colors.accent, 0.2));
        p.drawRect(weekSelectionBox(g, *m_selection));
    }
    if (m_drag) {
        // The accent colour means the place is valid, the danger colour that it is not; the dashed
        // outline marks a change still waiting.
        const QColor colour = m_drag->valid ? colors.accent : colors.danger;
        for (const QRectF& box : weekGhostBoxes(g, *m_drag)) {
            p.setPen(QPen(colour, 2, m_drag->dropping ? Qt::DashLine : Qt::SolidLine));
            p.setBrush(withOpacity(colour, 0.22));
            p.drawRoundedRect(box, 4, 4);
            if (m_drag->copy) {
                const QRectF plus(box.center().x() - 6, box.top() + 3, 12, 12);
                p.drawEllipse(plus);
                p.drawLine(QPointF(plus.center().x(), plus.top() + 3),
                    QPointF(plus.center().x(), plus.bottom() - 3));
                p.drawLine(QPointF(plus.left() + 3, plus.center().y()),
                    QPointF(plus.right() - 3, plus.center().y()));
            }
        }
        const QString label = ghostLabel();
        const QFont f = weekFont(10.5, QFont::Bold);
        const qreal w = QFontMetricsF(f).horizontalAdvance(label) + 8;
        // As wide as its text plus 8, so the longer waiting label may reach over the next day. A
        // start at 10 would put it at -6; held at 0 it lies over the ghost's upper part instead.
        const QRectF box(
            g.dayX(m_drag->targetDay), std::max(g.weekMinuteY(m_drag->startMinute) - 16, 0.0), w, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(box, 3, 3);
        p.setFont(f);
        p.setPen(colors.onAccent);
        p.drawText(box, Qt::AlignCenter, label);
    }
}
