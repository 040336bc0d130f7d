/*
 * Lays out one day of the schedule as lanes and staff columns, paints its head and turns mouse,
 * touch and keyboard input on the body into callbacks. relayout() is the hub: it computes the
 * geometry and a flat list of items with box, key and spoken text, which head and canvas read back
 * from the grid. The canvas points into that list for a pressed tile and holds an index for the
 * focused one, so a new layout has to reset it. A press is first just remembered; movement, a long
 * press or the release decides whether it becomes a selection, a drag or a tap. The drag state
 * lives in the grid, changes through setDrag() and outlasts the release until applyChange has
 * finished.
 */
#include "schedule/ScheduleDayGrid.h"

#include "core/async/DetachedTask.h"
#include "kit/paint/HatchedBox.h"
#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanGlyph.h"
#include "kit/widgets/CallOut.h"
#include "l10n/LocalizationScope.h"
#include "schedule/DayGridAccessible.h"
#include "schedule/DayGridKeys.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleLabels.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

using namespace daygrid;

namespace {

// Sizes are rounded to whole pixels, so 11.5 becomes 12, and held at 1 or more because Qt refuses
// a pixel size of zero or less.
QFont gridFont(qreal pixels, int weight = QFont::Normal)
{
    QFont font;
    font.setFamilies(kit::venueFontFamilies());
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// A cell narrower than its padding gives a negative width, which counts as zero here.
QString elided(const QFont& font, const QString& text, qreal width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

// The result points into day.kinds and lives no longer than that day. It is null for an unknown
// id, and callers pass that null on to the label function.
const ScheduleBookingKind* kindOf(const ScheduleDay& day, const QString& id)
{
    for (const ScheduleBookingKind& kind : day.kinds) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

// Keeps the order of day.problems, and the pointers stay valid only as long as the day does. A
// booking can have several problems, or none, which gives an empty list.
QList<const ScheduleProblem*> problemsOf(const ScheduleDay& day, const QString& bookingId)
{
    QList<const ScheduleProblem*> problems;
    for (const ScheduleProblem& problem : day.problems) {
        if (problem.bookingId == bookingId)
            problems.append(&problem);
    }
    return problems;
}

kit::LodanGlyph roleGlyph(const QString& role)
{
    if (role == u"lead")
        return kit::LodanGlyph::shield;
    if (role == u"instructor")
        return kit::LodanGlyph::school;
    // Any role other than the two above ends here, "lodan" included.
    return kit::LodanGlyph::supportAgent;
}

// The second line of a lane's head: that it is disabled, or its kind when it is not a regular lane.
QString laneSecondLine(const VenueLocalizations& texts, const ScheduleLane& lane)
{
    // Being disabled wins over the kind: a disabled room reads as disabled, not as a room.
    if (lane.inactive)
        return texts.laneDisabled();
    if (lane.kind == u"room")
        return texts.raum();
    // Every kind that is neither "room" nor "regular" is labelled as a training lane, unknown ones
    // too.
    if (lane.kind != u"regular")
        return texts.trainingLane();
    return {};
}

// Leaves out empty parts so that no separator stands alone: "Lane 1" with an empty second line
// gives "Lane 1", not "Lane 1, ".
QString joinNonEmpty(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(separator);
}

} // namespace

// --- grid -------------------------------------------------------------------------------------

ScheduleDayGrid::ScheduleDayGrid(DayGridInputs inputs, DayGridCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_callbacks(std::move(callbacks))
{
    installDayGridAccessibility();
    setObjectName(QStringLiteral("sch-grid"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_head = new DayGridHead(this);
    column->addWidget(m_head);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The canvas takes the keys and keeps its focused tile in sight; Tab never stops on the scroll.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // relayout() sizes the canvas from the geometry; a resizable scroll area would stretch it to
    // the viewport instead.
    m_scroll->setWidgetResizable(false);
    m_canvas = new DayGridCanvas(this);
    // The scroll area becomes the canvas's parent here, so the canvas reaches the grid through
    // m_grid and not through its parent.
    m_scroll->setWidget(m_canvas);
    column->addWidget(m_scroll, 1);
    // The head lies outside the scroll area, so it stays put when the body scrolls down; sideways
    // it has to follow by this offset.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_head, &DayGridHead::setOffset);
    // Needs head, scroll area and canvas to exist, so it comes last. resizeEvent() repeats it once
    // the real size is known.
    relayout();
}

void ScheduleDayGrid::setInputs(DayGridInputs inputs)
{
    // The tab hands over its inputs on every rebuild; equal ones draw nothing again.
    if (inputs == m_inputs)
        return;
    // The names count as part of the day because the layout and the tile texts are built from
    // them. The other inputs change no box.
    const bool sameDay = inputs.day == m_inputs.day && inputs.names == m_inputs.names;
    const bool sameHead = inputs.focusPerson == m_inputs.focusPerson;
    m_inputs = std::move(inputs);
    if (sameDay) {
        // A repaint without relayout() keeps the focused tile, the selection and a running press.
        m_canvas->update();
        // focusPerson is the one input outside the geometry that the head paints.
        if (!sameHead)
            m_head->update();
        return;
    }
    relayout();
}

// Null when no tile has the key. The pointer goes into m_items and is dead after the next
// relayout().
const DayGridItem* ScheduleDayGrid::item(const QString& key) const
{
    for (const DayGridItem& item : m_items) {
        if (item.key == key)
            return &item;
    }
    return nullptr;
}

void ScheduleDayGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ScheduleDayGrid::relayout()
{
    // The width of the vertical scroll bar is taken off whether or not it shows, so its coming and
    // going does not change the lanes. With a width of 1000 and a bar of 14 the layout gets 986.
    const int available = std::max(0, width() - m_scroll->verticalScrollBar()->sizeHint().width());
    // The tile the keyboard is on stays marked through a new layout while it is still there.
    const int focused = m_canvas->focusedItem();
    // Has to be read before m_items is cleared. The key is kept and not the index, because an
    // added or removed booking shifts the indexes.
    const QString focusedKey = focused >= 0 && focused < m_items.size() ? m_items[focused].key : QString();
    m_geometry = layoutDayGrid(m_inputs.day, m_inputs.names, available, std::max(height(), 200));
    m_items.clear();
    m_head->setVisible(m_geometry.has_value());
    // Without a geometry there is nothing to show: the items are already empty, the head is
    // hidden, and the reset drops the canvas's pointer into the old list.
    if (!m_geometry) {
        m_canvas->resize(0, 0);
        m_canvas->reset();
        return;
    }
    const DayGridGeometry& g = *m_geometry;
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    // Within one kind, a later item lies above an earlier one for itemAt(). The index refers to
    // g.day.blocks; the row is -1 because a block is found without a staff row.
    for (const BlockTilePlace& place : placeBlockTiles(g)) {
        const ScheduleBlock& block = g.day.blocks[place.block];
        m_items.append(
            { DayGridItem::Kind::block, place.block, -1, place.box, QStringLiteral("sch-block-") + block.id,
                texts.block() + QStringLiteral(": ") + block.reason + QStringLiteral(", ")
                    + timeZorarText(texts, block.starts, block.ends) });
    }
    // The key comes from the placement, whereas the other kinds build theirs from the id. All
    // problems of the booking go into the spoken text, after time, kind, guest and persons.
    for (const BookingTilePlace& place : placeBookingTiles(g)) {
        const ScheduleBooking& b = g.day.bookings[place.booking];
        QStringList parts { timeZorarText(texts, b.starts, b.ends),
            bookingKindLabel(texts, kindOf(g.day, b.kindId)), b.guestName.value_or(QString()),
            personsLabel(texts, b.persons) };
        for (const ScheduleProblem* problem : problemsOf(g.day, b.id))
            parts.append(problemLabel(texts, problem->type));
        m_items.append({ DayGridItem::Kind::booking, place.booking, -1, place.box, place.key,
            joinNonEmpty(parts, QStringLiteral(", ")),
            bookingTileTexts(texts, g, m_inputs.names, b, place.box) });
    }
    for (const ShiftTilePlace& place : placeShiftTiles(g)) {
        const ScheduleStaffRow& row = g.staffRows[place.row];
        const ScheduleShift& shift = row.shifts[place.shift];
        // The index counts within the shifts of one staff row, so index and row are both needed to
        // find the shift again, as activate() does.
        m_items.append({ DayGridItem::Kind::shift, place.shift, place.row, place.box,
            QStringLiteral("sch-shift-") + shift.id,
            staffFullName(row) + QStringLiteral(", ") + timeZorarText(texts, shift.starts, shift.ends) });
    }
    for (const AssignmentTilePlace& place : placeAssignmentTiles(g)) {
        const ScheduleBooking& b = g.day.bookings[place.booking];
        QStringList parts { dayLaneNames(g.day, b.laneIds), b.guestName.value_or(QString()) };
        bool over = false;
        // Only "instructor_over" concerns the instructor's column; the booking tile already speaks
        // the other problems. The loop stops at the first match, so the label is added once.
        for (const ScheduleProblem* problem : problemsOf(g.day, b.id)) {
            if (problem->type == u"instructor_over") {
                parts.append(problemLabel(texts, problem->type));
                over = true;
                break;
            }
        }
        m_items.append({ DayGridItem::Kind::assignment, place.booking, place.row, place.box,
            QStringLiteral("sch-assign-") + b.id, joinNonEmpty(parts, QStringLiteral(", ")),
            assignmentTileTexts(g.day, b, place.box, over) });
    }
    m_head->setFixedHeight(int(kHeadHeight));
    m_head->update();
    // Rounded up so that a fractional edge is not cut off: a width of 1203.4 gives 1204 pixels.
    m_canvas->resize(int(std::ceil(g.width)), int(std::ceil(g.bodyHeight)));
    // The list was rebuilt, so a pressed-item pointer from before is invalid. The reset also sets
    // the focus to -1 and therefore has to come before the focus is restored below.
    m_canvas->reset();
    // Sets the index directly and not through focusItem(), so a new layout neither scrolls the
    // view nor announces the tile again. If the tile is gone, no tile is focused.
    if (!focusedKey.isEmpty()) {
        for (int i = 0; i < m_items.size(); ++i) {
            if (m_items[i].key == focusedKey)
                m_canvas->m_focused = i;
        }
    }
    m_canvas->update();
}

// --- head -------------------------------------------------------------------------------------

DayGridHead::DayGridHead(ScheduleDayGrid* grid)
    : QWidget(grid)
    , m_grid(grid)
{
    setFixedHeight(int(kHeadHeight));
}

void DayGridHead::setOffset(int x)
{
    m_offset = x;
    update();
}

// The box in the head's own coordinates, with the sideways scroll taken off: a column at 900 with
// an offset of 250 lies at 650. The geometry must exist; callers check that first.
QRectF DayGridHead::staffHeadBox(int row) const
{
    const DayGridGeometry& g = *m_grid->geometry();
    return QRectF(g.staffColumnLeft(row) - m_offset, 0, kStaffColumnWidth, kHeadHeight);
}

QRectF DayGridHead::laneHeadBox(int lane) const
{
    const DayGridGeometry& g = *m_grid->geometry();
    return QRectF(g.laneLeft(lane) - m_offset, 0, g.laneWidth, kHeadHeight);
}

// Speaks the same second line that paintEvent() draws; a regular active lane has just its name.
QString DayGridHead::laneHeadAccessibleName(int lane) const
{
    const ScheduleLane& l = m_grid->geometry()->day.lanes[lane];
    return joinNonEmpty({ l.name, laneSecondLine(venueLocalizationsOf(this), l) }, QStringLiteral(", "));
}

QString DayGridHead::staffHeadAccessibleName(int row) const
{
    const DayGridGeometry& g = *m_grid->geometry();
    const ScheduleStaffRow& staff = g.staffRows[row];
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QStringList parts { staffFullName(staff) };
    for (const QString& role : staffRowRoles(staff))
        parts.append(shiftRoleLabel(texts, role));
    // Presence is painted as a mere dot, so it has to be put into words here.
    if (staff.present)
        parts.append(texts.visitPresent());
    return parts.join(QStringLiteral(", "));
}

// Both the painting and the tooltip take their boxes from here, so an icon and its hit area cannot
// drift apart.
QList<DayGridHead::RoleIcon> DayGridHead::staffHeadRoleIcons(int row) const
{
    const DayGridGeometry& g = *m_grid->geometry();
    const QStringList roles = staffRowRoles(g.staffRows[row]);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    constexpr qreal side = 11;
    constexpr qreal gap = 3;
    const QRectF cell = staffHeadBox(row);
    // Centres the row of icons: three roles take 3 * 11 + 2 * 3 = 39 pixels, so the first starts
    // 19.5 left of the middle. The maximum keeps the number of gaps from becoming -1 without
    // roles.
    qreal x = cell.center().x() - (roles.size() * side + std::max<qsizetype>(0, roles.size() - 1) * gap) / 2;
    QList<RoleIcon> icons;
    for (const QString& role : roles) {
        // The top adds up the rows above: 4 margin, 22 avatar, 2 gap, 16 name and 1 more make 45.
        // paintEvent() uses the same numbers for avatar and name, so they must change together.
        icons.append({ role, shiftRoleLabel(texts, role), QRectF(x, 4 + 22 + 2 + 16 + 1, side, side) });
        x += side + gap;
    }
    return icons;
}

bool DayGridHead::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_grid->geometry()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int k = 0; k < m_grid->geometry()->staffRows.size(); ++k) {
            for (const RoleIcon& icon : staffHeadRoleIcons(k)) {
                // A little room around the small icon, so the pointer need not hit it exactly.
                const QRectF near = icon.box.adjusted(-1.5, -3, 1.5, 3);
                // With 1.5 pixels added on each side an icon's area is 14 wide, exactly icon plus
                // gap, so neighbouring areas meet without overlapping.
                if (near.contains(help->pos())) {
                    // The label is escaped because a tooltip would read markup in it as rich text.
                    // The tip hides once the pointer leaves the given rectangle.
                    QToolTip::showText(
                        help->globalPos(), icon.label.toHtmlEscaped(), this, near.toAlignedRect());
                    return true;
                }
            }
        }
        // No icon is under the pointer: an old tip goes away, and the ignored event lets Qt offer
        // the request to the parent widget.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void DayGridHead::paintEvent(QPaintEvent*)
{
    if (!m_grid->geometry())
        return;
    const DayGridGeometry& g = *m_grid->geometry();
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colors.surface);
    p.setPen(QPen(colors.borderStrong, 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    // Background and bottom line are drawn before this, since they fill the widget and must not
    // scroll. What follows uses grid coordinates.
    p.translate(-m_offset, 0);

    const QFont nameFont = gridFont(13, QFont::Bold);
    const QFont secondFont = gridFont(11);
    for (int i = 0; i < g.laneCount(); ++i) {
        const ScheduleLane& lane = g.day.lanes[i];
        const QRectF cell(g.laneLeft(i) + 8, 6, g.laneWidth - 16, kHeadHeight - 12);
        // Dims the whole head of a disabled lane, the warning line included. It is set back to 1
        // at the end of the pass, or the staff heads would be dimmed after a disabled last lane.
        p.setOpacity(lane.inactive ? 0.55 : 1);
        p.setFont(nameFont);
        p.setPen(colors.textPrimary);
        p.drawText(QRectF(cell.left(), cell.top(), cell.width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
            elided(nameFont, lane.name, cell.width()));
        const QString second = laneSecondLine(texts, lane);
        const QColor secondColor = lane.inactive ? colors.dangerText : colors.textSecondary;
        if (!second.isEmpty()) {
            p.setFont(secondFont);
            p.setPen(secondColor);
            p.drawText(QRectF(cell.left(), cell.top() + 22, cell.width(), 16),
                Qt::AlignLeft | Qt::AlignVCenter, elided(secondFont, second, cell.width()));
        }
        p.setOpacity(1);
    }

    const QFont initialsFont = gridFont(10, QFont::Bold);
    const QFont shortFont = gridFont(11.5, 600);
    for (int k = 0; k < g.staffRows.size(); ++k) {
        const ScheduleStaffRow& row = g.staffRows[k];
        const QRectF cell(g.staffColumnLeft(k), 0, kStaffColumnWidth, kHeadHeight);
        if (m_grid->inputs().focusPerson == schedulePersonKey(row))
            p.fillRect(cell, colors.surfaceSelected);
        const QPointF avatar(cell.center().x(), 4 + 11);
        p.setPen(Qt::NoPen);
        p.setBrush(colors.surfaceRaised);
        p.drawEllipse(avatar, 11, 11);
        p.setFont(initialsFont);
        p.setPen(colors.textPrimary);
        // An empty name adds nothing, so a person with a single name gets one initial.
        const QString initials = (row.firstName.left(1) + row.lastName.left(1)).toUpper();
        p.drawText(QRectF(avatar.x() - 11, avatar.y() - 11, 22, 22), Qt::AlignCenter, initials);
        if (row.present) {
            p.setPen(QPen(colors.surface, 1.5));
            p.setBrush(colors.success);
            // The dot reaches 2 pixels beyond the circle at the top right: its box runs from 4 to
            // 13 right of the centre, while the radius is 11. The outline in the surface colour
            // sets it off from the avatar.
            p.drawEllipse(QRectF(avatar.x() + 11 - 9 + 2, avatar.y() - 11 - 2, 9, 9));
        }
        p.setFont(shortFont);
        p.setPen(colors.textPrimary);
        p.drawText(QRectF(cell.left() + 4, 4 + 22 + 2, cell.width() - 8, 16), Qt::AlignCenter,
            elided(shortFont, staffShortName(row), cell.width() - 8));
    }
    // The role icons, laid out in the head's own coordinates (they follow the sideways scroll).
    p.resetTransform();
    // staffHeadBox() has already taken off the offset; under the earlier translation the icons
    // would be shifted twice.
    for (int k = 0; k < g.staffRows.size(); ++k) {
        for (const RoleIcon& icon : staffHeadRoleIcons(k))
            kit::paintLodanIcon(p, roleGlyph(icon.role), icon.box, colors.textSecondary, 2.6);
    }
}

void DayGridHead::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_grid->geometry() || event->button() != Qt::LeftButton)
        return;
    const DayGridGeometry& g = *m_grid->geometry();
    for (int k = 0; k < g.staffRows.size(); ++k) {
        if (staffHeadBox(k).contains(event->position()) && m_grid->callbacks().onStaffHeadTap) {
            m_grid->callbacks().onStaffHeadTap(g.staffRows[k]);
            return;
        }
    }
}

// --- canvas -----------------------------------------------------------------------------------

DayGridCanvas::DayGridCanvas(ScheduleDayGrid* grid)
    : QWidget(grid)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("sch-grid-body"));
    setFocusPolicy(Qt::StrongFocus);
    // Move events arrive just while a button is held, so mouseMoveEvent() does not have to ask for
    // one.
    setMouseTracking(false);
    // Qt no longer clears the background, so the canvas's painting has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    // Runs for touch presses alone, as mousePressEvent() starts the timer for no other device. By
    // then the press may have been dropped, hence the check of m_pressAt.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_pressAt || !m_grid->geometry())
            return;
        // A pending drag and a press in the empty area exclude each other: the first needs a tile
        // under the finger, the second none.
        if (m_pendingDrag) {
            beginDrag(*m_pressAt);
            return;
        }
        if (!m_pressInEmpty)
            return;
        const DayGridHit hit = dayEmptyAreaHitTest(*m_grid->geometry(), emptyAreaPoint(*m_pressAt));
        // Both ends start at the same hit; later moves change just the free end while the anchor
        // stays.
        setSelection(DaySelection { hit, hit });
    });
}

// Also ends a press that is under way: without m_pressAt its further moves and its release do
// nothing. A running drag is left alone, since it is kept in the grid and holds no pointer into
// the items.
void DayGridCanvas::reset()
{
    m_selection.reset();
    m_pressAt.reset();
    m_pressedItem = nullptr;
    m_longPress.stop();
    m_focused = -1;
}

// An empty rectangle without a selection, which adds nothing to a united region. The 2 pixels
// around the box leave room for its outline.
QRect DayGridCanvas::overlayRegion() const
{
    if (!m_grid->geometry() || !m_selection)
        return {};
    return daySelectionBox(*m_grid->geometry(), *m_selection).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void DayGridCanvas::setSelection(std::optional<DaySelection> selection)
{
    // Must be taken before the assignment, because overlayRegion() reads m_selection.
    const QRect before = overlayRegion();
    m_selection = std::move(selection);
    // Only the boxes the selection leaves and enters are painted again.
    update(QRegion(before).united(overlayRegion()));
}

// The geometry must exist. The pointer goes into the grid's item list and is valid until the next
// relayout().
const DayGridItem* DayGridCanvas::itemAt(QPointF point) const
{
    // Topmost first: person blocks, assignments, shifts, bookings, lane blocks.
    const QList<DayGridItem>& items = m_grid->items();
    // Walks backwards so that, of two overlapping tiles of one kind, the one added later is hit.
    const auto find = [&](auto match) -> const DayGridItem* {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (match(*it) && it->box.contains(point))
                return &*it;
        }
        return nullptr;
    };
    const ScheduleDay& day = m_grid->geometry()->day;
    using Kind = DayGridItem::Kind;
    if (auto* hit
        = find([&](const DayGridItem& i) { return i.kind == Kind::block && !day.blocks[i.index].laneId; }))
        return hit;
    if (auto* hit = find([](const DayGridItem& i) { return i.kind == Kind::assignment; }))
        return hit;
    if (auto* hit = find([](const DayGridItem& i) { return i.kind == Kind::shift; }))
        return hit;
    if (auto* hit = find([](const DayGridItem& i) { return i.kind == Kind::booking; }))
        return hit;
    // Lane blocks come last, so a booking that overlaps one can still be clicked.
    return find([&](const DayGridItem& i) { return i.kind == Kind::block && day.blocks[i.index].laneId; });
}

// A read-only day has no empty area at all, which is what keeps presses there from making a new
// booking. The area reaches from the gutter up to, but not including, the right edge of the lanes;
// staff columns lie outside it.
bool DayGridCanvas::inEmptyArea(QPointF point) const
{
    const DayGridGeometry& g = *m_grid->geometry();
    return !m_grid->inputs().readOnly && g.laneCount() > 0 && point.x() >= kGutter
        && point.x() < g.lanesRight();
}

// The hit tests of the empty area count x from the end of the gutter; y stays as it is.
QPointF DayGridCanvas::emptyAreaPoint(QPointF point) const
{
    return point - QPointF(kGutter, 0);
}

void DayGridCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_grid->geometry())
        return;
    m_pressAt = event->position();
    m_pressedItem = itemAt(event->position());
    m_pressInEmpty = !m_pressedItem && inEmptyArea(event->position());
    // Remembered for the whole press: a finger has to hold still before it selects or drags, since
    // moving it scrolls, while a mouse does either at once.
    m_touch
        = event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    m_pendingDrag.reset();
    // A booking tile is moved from anywhere on it and resized from its bottom strip; not on a past
    // day, and not while another change is being applied.
    if (m_pressedItem && m_pressedItem->kind == DayGridItem::Kind::booking && !m_grid->inputs().readOnly
        && !m_grid->m_drag && m_grid->callbacks().applyChange) {
        // The strip is the lowest 9 pixels: a tile from 100 to 160 is resized from 151 on and
        // moved from above that.
        const bool onStrip = event->position().y() >= m_pressedItem->box.bottom() - 9;
        m_pendingDrag = onStrip ? BookingDragKind::resize : BookingDragKind::move;
    }
    if ((m_pressInEmpty || m_pendingDrag) && m_touch)
        m_longPress.start();
}

void DayGridCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grid->geometry())
        return;
    const DayGridGeometry& g = *m_grid->geometry();
    // A dropped change that still waits for the server no longer follows the pointer.
    if (m_grid->m_drag && !m_grid->m_drag->dropping) {
        // Works on a copy, because setDrag() compares the old state with the new one to find what
        // to repaint. Alt is asked for again on each move, so copying can be switched during the
        // drag.
        DayDragState next = *m_grid->m_drag;
        moveBookingDrag(g, next, m_grabLane, m_grabOffset, event->position(),
            QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
        setDrag(next);
        return;
    }
    if (!m_pressAt)
        return;
    if (m_selection) {
        DaySelection next = *m_selection;
        next.free = dayEmptyAreaHitTest(g, emptyAreaPoint(event->position()));
        // Moves within the same hit cause no repaint.
        if (next != *m_selection)
            setSelection(next);
        return;
    }
    // The distance is the sum of both axes: 6 across and 5 down make 11, which passes a threshold
    // of 10. Below it the press still counts as a tap.
    const bool beyond
        = (event->position() - *m_pressAt).manhattanLength() >= QApplication::startDragDistance();
    if (!beyond)
        return;
    m_longPress.stop();
    if (m_pendingDrag && !m_touch) {
        // Starts from the point of the press, not from here, so the tile stays under the pointer
        // where it was grabbed. The step already travelled is then applied at once; beginDrag()
        // has filled m_drag by then.
        beginDrag(*m_pressAt);
        DayDragState next = *m_grid->m_drag;
        moveBookingDrag(g, next, m_grabLane, m_grabOffset, event->position(),
            QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
        setDrag(next);
        return;
    }
    // A touch that moves before its long press scrolls instead; a mouse selects at once.
    if (m_pressInEmpty && !m_touch) {
        // The anchor is likewise where the button went down, not where the threshold was passed.
        const DayGridHit anchor = dayEmptyAreaHitTest(g, emptyAreaPoint(*m_pressAt));
        setSelection(DaySelection { anchor, dayEmptyAreaHitTest(g, emptyAreaPoint(event->position())) });
    } else {
        // Also reached by a mouse on something that cannot be dragged, such as a shift or a block.
        // Forgetting the press keeps the release from opening the tile.
        m_pressAt.reset();
        m_pressedItem = nullptr;
    }
}

void DayGridCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPress.stop();
    // The press state goes now, while m_drag stays for finishDrag(), which runs on its own because
    // it waits for the server.
    if (event->button() == Qt::LeftButton && m_grid->m_drag && !m_grid->m_drag->dropping) {
        m_pressAt.reset();
        m_pressedItem = nullptr;
        m_pendingDrag.reset();
        runDetached(finishDrag(), QStringLiteral("schedule.day_grid.drag"));
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pressAt || !m_grid->geometry()) {
        m_pressAt.reset();
        return;
    }
    const DayGridGeometry& g = *m_grid->geometry();
    // Taken into locals and cleared before any callback runs, so that a callback which leads to
    // new input or a new layout finds no press left over.
    const DayGridItem* pressed = m_pressedItem;
    const QPointF at = *m_pressAt;
    m_pressAt.reset();
    m_pressedItem = nullptr;
    if (m_selection) {
        const DaySelection selection = *m_selection;
        // The overlay goes before the callback, so it does not stay on screen while the callback
        // works. A selection that yields no request just disappears.
        setSelection(std::nullopt);
        if (const auto request = finishDaySelection(g, selection);
            request && m_grid->callbacks().onNewBooking)
            m_grid->callbacks().onNewBooking(*request);
        return;
    }
    if (pressed) {
        activate(*pressed);
        return;
    }
    // Uses the point of the press, so a small slip below the drag threshold does not change the
    // requested time or lane.
    if (m_pressInEmpty) {
        if (const auto request = tapDayEmptyArea(g, emptyAreaPoint(at));
            request && m_grid->callbacks().onNewBooking)
            m_grid->callbacks().onNewBooking(*request);
    }
}

// Needs a pressed booking and a pending drag kind. Both are cleared afterwards, so the release
// ends the drag and does not open the booking.
void DayGridCanvas::beginDrag(QPointF at)
{
    const DayGridGeometry& g = *m_grid->geometry();
    const ScheduleBooking& booking = g.day.bookings[m_pressedItem->index];
    setDrag(startBookingDrag(g, booking, *m_pendingDrag, at, &m_grabLane, &m_grabOffset));
    m_pendingDrag.reset();
    m_pressedItem = nullptr;
}

// One rectangle around all ghost boxes, with 3 pixels to spare for outlines; empty without a drag.
QRect DayGridCanvas::dragRegion() const
{
    if (!m_grid->m_drag || !m_grid->geometry())
        return {};
    QRect region;
    for (const QRectF& box : dayDragGhostBoxes(*m_grid->geometry(), *m_grid->m_drag))
        region = region.united(box.toAlignedRect().adjusted(-3, -3, 3, 3));
    return region;
}

QStringList DayGridCanvas::ghostLines() const
{
    const std::optional<DayDragState>& drag = m_grid->m_drag;
    if (!drag || !m_grid->geometry())
        return {};
    const QList<QRectF> boxes = dayDragGhostBoxes(*m_grid->geometry(), *drag);
    if (boxes.isEmpty())
        return {};
    // The times come from the drag and not from the booking, so the ghost shows where it would
    // land.
    const QString times = timeZorarText(
        venueLocalizationsOf(this), minutesToTimeText(drag->startMinute), minutesToTimeText(drag->endMinute));
    return dragGhostLines(
        times, waitingForServerText(appLocalizationsOf(this)), drag->dropping, boxes.first().height());
}

void DayGridCanvas::setDrag(std::optional<DayDragState> drag)
{
    // While a dropped change waits for the server, the ghost says so and the pointer shows it.
    const bool waiting = drag && drag->dropping;
    // Compares with the state still stored, so the cursor changes just when the waiting begins or
    // ends.
    if (waiting != (m_grid->m_drag && m_grid->m_drag->dropping)) {
        if (waiting)
            setCursor(Qt::BusyCursor);
        else
            unsetCursor();
    }
    const bool startsOrEnds = drag.has_value() != m_grid->m_drag.has_value()
        || (drag && m_grid->m_drag && drag->dropping != m_grid->m_drag->dropping);
    // The old ghost's area is collected before the assignment and the new one's after it, or the
    // ghost would leave a trace behind.
    QRegion dirty(dragRegion());
    m_grid->m_drag = std::move(drag);
    dirty = dirty.united(dragRegion());
    // The moved booking is dimmed in its place while the drag lasts: its tiles change only then.
    if (startsOrEnds)
        update();
    else
        update(dirty);
}

// The release of a drag: a change that goes somewhere is applied, with the ghost kept meanwhile.
QCoro::Task<void> DayGridCanvas::finishDrag()
{
    // A copy of the state, since setDrag() replaces the original below.
    DayDragState drag = *m_grid->m_drag;
    // Alt pressed after the last move still counts, so the release can turn a move into a copy.
    // Letting go of it after the last move does not undo the copy, and a resize never copies.
    const bool altNow = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
    const bool copy = drag.kind == BookingDragKind::move && (drag.copy || altNow);
    BookingChange change { drag.booking, m_grid->geometry()->day.day, drag.startMinute, drag.endMinute,
        drag.laneIds, copy };
    // An invalid target or a change that changes nothing ends the drag without a call.
    if (!drag.valid || isBookingChangeEmpty(change)) {
        setDrag(std::nullopt);
        co_return;
    }
    drag.copy = copy;
    drag.dropping = true;
    // Set before the wait: as long as m_drag is there, mousePressEvent() starts no second drag,
    // and the ghost shows the waiting text.
    setDrag(drag);
    // The canvas may be destroyed during the wait; after it, members may be touched only if this
    // is still set.
    QPointer<DayGridCanvas> self(this);
    std::exception_ptr failure;
    try {
        co_await m_grid->callbacks().applyChange(change);
    } catch (...) {
        // Held back so that the ghost and the busy cursor go away after a failure as well; the
        // failure is then passed on to whoever runs the task.
        failure = std::current_exception();
    }
    if (self)
        setDrag(std::nullopt);
    if (failure)
        std::rethrow_exception(failure);
}

bool DayGridCanvas::canOpen(const DayGridItem& item) const
{
    const DayGridCallbacks& calls = m_grid->callbacks();
    switch (item.kind) {
    // An assignment tile stands for its booking and opens it through the same callback.
    case DayGridItem::Kind::booking:
    case DayGridItem::Kind::assignment:
        return bool(calls.onBookingTap);
    case DayGridItem::Kind::block:
        return bool(calls.onBlockTap);
    case DayGridItem::Kind::shift:
        return bool(calls.onShiftTap);
    }
    return false;
}

// Opens a tile by key as if it had been focused and activated by hand; an unknown key does
// nothing. It returns right after activate(), because the callback may rebuild the list being
// walked.
void DayGridCanvas::openItem(const QString& key)
{
    const QList<DayGridItem>& items = m_grid->items();
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].key == key) {
            focusItem(i);
            activate(items[i]);
            return;
        }
    }
}

void DayGridCanvas::activate(const DayGridItem& item)
{
    const DayGridGeometry& g = *m_grid->geometry();
    const DayGridCallbacks& calls = m_grid->callbacks();
    // Copies go out: the tab may lay the grid out anew before the call returns.
    switch (item.kind) {
    case DayGridItem::Kind::booking:
    case DayGridItem::Kind::assignment:
        // For an assignment, too, the index refers to the day's bookings.
        kit::callOut(calls.onBookingTap, ScheduleBooking(g.day.bookings[item.index]));
        break;
    case DayGridItem::Kind::block:
        kit::callOut(calls.onBlockTap, ScheduleBlock(g.day.blocks[item.index]));
        break;
    case DayGridItem::Kind::shift:
        kit::callOut(calls.onShiftTap, ScheduleStaffRow(g.staffRows[item.row]),
            ScheduleShift(g.staffRows[item.row].shifts[item.index]));
        break;
    }
}

void DayGridCanvas::focusItem(int index)
{
    const QList<DayGridItem>& items = m_grid->items();
    if (items.isEmpty())
        return;
    const int previous = m_focused;
    // An index out of range lands on the first or last tile. The previous index may come from an
    // older list, so it is checked before its box is repainted.
    m_focused = std::clamp(index, 0, int(items.size()) - 1);
    const DayGridItem& item = items[m_focused];
    announceFocusedItem();
    if (previous >= 0 && previous < items.size())
        update(items[previous].box.toAlignedRect().adjusted(-3, -3, 3, 3));
    update(item.box.toAlignedRect().adjusted(-3, -3, 3, 3));
    // The margins are half the tile plus 8 around its centre, so the whole tile comes into view
    // and not just its middle: a tile 120 wide asks for 68 on each side.
    if (auto* scroll = m_grid->scrollArea())
        scroll->ensureVisible(int(item.box.center().x()), int(item.box.center().y()),
            int(item.box.width() / 2) + 8, int(item.box.height() / 2) + 8);
}

void DayGridCanvas::announceFocusedItem()
{
    // A screen reader follows the tile as its own child of the grid.
    if (!hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface* part = grid ? grid->focusChild() : nullptr) {
        QAccessibleEvent focused(part, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

void DayGridCanvas::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Reached by the keyboard, the first tile takes the focus; a click leaves the tiles unmarked
    // until an arrow key walks them.
    const bool byKeyboard
        = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // A tile that was focused before keeps its mark when Tab comes back. focusItem() announces the
    // tile itself, so the other branch is for the cases without it.
    if (byKeyboard && m_focused < 0 && !m_grid->items().isEmpty())
        focusItem(dayGridStartItem(m_grid->items()));
    else
        announceFocusedItem();
}

void DayGridCanvas::keyPressEvent(QKeyEvent* event)
{
    const int count = int(m_grid->items().size());
    // A negative result means there is no tile in that direction, and the focus stays. The key is
    // still used up, so an arrow at the edge does not scroll the area.
    const auto walk = [&](DayGridStep step) {
        const int next = dayGridStep(m_grid->items(), m_focused, step);
        if (next >= 0)
            focusItem(next);
    };
    // With Ctrl, Alt or Meta held, or without any tiles, these keys go on to the base class; Shift
    // makes no difference.
    if (count && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        switch (event->key()) {
        case Qt::Key_Left:
            return walk(DayGridStep::left);
        case Qt::Key_Right:
            return walk(DayGridStep::right);
        case Qt::Key_Up:
            return walk(DayGridStep::up);
        case Qt::Key_Down:
            return walk(DayGridStep::down);
        case Qt::Key_Home:
            return walk(DayGridStep::first);
        case Qt::Key_End:
            return walk(DayGridStep::last);
        default:
            break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without a focused tile the key is not used here and goes on to the base class.
        if (m_focused >= 0 && m_focused < count) {
            activate(m_grid->items()[m_focused]);
            return;
        }
        break;
    case Qt::Key_Escape:
        if (m_selection) {
            setSelection(std::nullopt);
            // The button may still be down; without this its release would count as a tap and ask
            // for a new booking. Escape without a selection is passed on.
            m_pressAt.reset();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
