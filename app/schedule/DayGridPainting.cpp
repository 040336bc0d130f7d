// How the day grid's body is painted, bottom to top: the grid lines and closed hours, the hour
// labels, lane blocks, booking tiles, shifts and assignments, person blocks, the now line, then the
// selection box and the drag ghost. Only what meets the repainted area is drawn.
#include "kit/paint/HatchedBox.h"
#include "kit/theme/KitFonts.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "schedule/DayGridTileText.h"
#include "schedule/ScheduleColors.h"
#include "schedule/ScheduleDayGrid.h"
#include "schedule/ScheduleLabels.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

using namespace daygrid;

namespace {

// Fonts for the text painted straight onto the grid. The lines inside booking and assignment tiles
// get theirs from dayGridTileFont instead.
struct Fonts {
    QFont hour, shift, block, overlay, nowLabel;
};

// Pixel sizes are whole numbers, so 10.5 becomes 11. The floor of 1 is there because QFont does
// not accept a pixel size of zero or less.
QFont font(qreal pixels, int weight = QFont::Normal)
{
    QFont f;
    f.setFamilies(kit::venueFontFamilies());
    f.setPixelSize(std::max(1, qRound(pixels)));
    f.setWeight(QFont::Weight(weight));
    return f;
}

// Built on the first call and shared by later paints, so a change of the font families after that
// does not reach these fonts.
const Fonts& fonts()
{
    static const Fonts f { font(11), font(10.5), font(10.5), font(11, QFont::Bold), font(10.5, QFont::Bold) };
    return f;
}

// Draws one line of text, cut with an ellipsis at the box's width. Callers subtract margins from
// narrow tiles, so the width can come out negative and is held at 0. The painter's font and pen
// stay changed afterwards.
void drawLine(QPainter& p, const QFont& f, const QColor& color, const QRectF& box, const QString& text)
{
    p.setFont(f);
    p.setPen(color);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(f).elidedText(text, Qt::ElideRight, std::max(0.0, box.width())));
}

// Outline of a triangle with a short stroke inside. The insets keep the 1.3 wide pen within the
// box; in a box 12 high the stroke runs from about 5 to 8 below the top.
void drawWarning(QPainter& p, const QRectF& box, const QColor& color)
{
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top() + 1);
    triangle.lineTo(box.right() - 0.5, box.bottom() - 1);
    triangle.lineTo(box.left() + 0.5, box.bottom() - 1);
    triangle.closeSubpath();
    p.setPen(QPen(color, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(triangle);
    p.drawLine(QPointF(box.center().x(), box.top() + box.height() * 0.42),
        QPointF(box.center().x(), box.top() + box.height() * 0.66));
}

// Null when the day has no kind with this id; callers then pass an empty colour name on to
// bookingKindColour. The pointer leads into the day's own list, so it holds only while that list
// is unchanged.
const ScheduleBookingKind* kindOf(const ScheduleDay& day, const QString& id)
{
    for (const ScheduleBookingKind& kind : day.kinds) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

// Gives the type of the booking's first problem in list order, or an empty string when there is
// none. The flag is only ever set to true, so the caller has to start it at false.
QString firstProblem(const ScheduleDay& day, const QString& bookingId, bool* over = nullptr)
{
    QString first;
    for (const ScheduleProblem& problem : day.problems) {
        if (problem.bookingId != bookingId)
            continue;
        if (first.isEmpty())
            first = problem.type;
        // The loop runs on after the first hit for this test: with instructor_over second in the
        // list, the result is the other type and the flag is still set.
        if (over && problem.type == u"instructor_over")
            *over = true;
    }
    return first;
}

// The lines the grid laid out for a tile, each in its role's font and colour.
void drawTileTexts(QPainter& p, const kit::LodanColors& colors, const DayGridItem& item)
{
    using Role = DayGridTileText::Role;
    for (const DayGridTileText& line : item.lines) {
        const QColor color = line.role == Role::problem ? colors.dangerText
            : line.role == Role::meta                   ? colors.textSecondary
                                                        : colors.textPrimary;
        // The sign stands in the strip of kDayGridWarningWidth to the left of the text box,
        // centred on the line: a 12 high sign in a 14 high line starts 1 below its top.
        if (line.warning) {
            const qreal side = line.role == Role::assignment ? 11 : 12;
            drawWarning(p,
                QRectF(line.box.left() - kDayGridWarningWidth + (line.role == Role::assignment ? 1 : 0),
                    line.box.top() + (line.box.height() - side) / 2, side, side),
                colors.dangerText);
        }
        drawLine(p, dayGridTileFont(line.role), color, line.box, line.text);
    }
}

// Holds references to locals of paintEvent, so it must not be kept beyond one paint.
struct TileText {
    const VenueLocalizations& texts;
    const kit::LodanColors& colors;
};

// The item's index points into the bookings of the same geometry. The painter comes back with its
// clip restored and opacity 1, but with another pen, brush and font.
void paintBookingTile(QPainter& p, const TileText& t, const DayGridGeometry& g, const DayGridInputs& in,
    const std::optional<DayDragState>& drag, const DayGridItem& item)
{
    const ScheduleBooking& b = g.day.bookings[item.index];
    const ScheduleBookingKind* kind = kindOf(g.day, b.kindId);
    const QColor kindColour = bookingKindColour(kind ? kind->color : QString());
    const QString problem = firstProblem(g.day, b.id);
    const bool hasProblems = !problem.isEmpty();
    const bool selected = in.selectedBooking == b.id;
    qreal opacity = 1;
    // Fading by filter or focus comes before fading by drag. A booking being moved is dimmed at
    // its old place because the ghost shows the new one; when copying, the original stays and
    // keeps its full strength.
    if (in.hiddenKinds.contains(b.kindId) || (in.focusPerson && b.instructorId != in.focusPerson))
        opacity = 0.22;
    else if (drag && !drag->copy && drag->booking.id == b.id)
        opacity = 0.45;
    p.setOpacity(opacity);

    const QRectF box = item.box;
    // A problem decides the fill and edge colour ahead of the selection; either one gives the
    // thicker edge.
    const qreal border = hasProblems || selected ? 1.6 : 1;
    const QColor fill = hasProblems ? t.colors.dangerTint : blendOver(kindColour, t.colors.surface, 0.18);
    const QColor edge = hasProblems ? t.colors.danger
        : selected                  ? t.colors.accent
                                    : withOpacity(kindColour, 0.55);
    p.setPen(QPen(edge, border));
    p.setBrush(fill);
    // A pen is centred on its path, so the box shrinks by half the border: an edge of 1.6 on a
    // path 0.8 inside ends exactly at the tile's box.
    p.drawRoundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), 8, 8);
    p.save();
    // Intersecting keeps the clip to the repainted area that paintEvent has set; replacing it
    // would let the tile draw outside that area. It also stops the stripe, note and texts at the
    // tile's edge.
    p.setClipRect(box, Qt::IntersectClip);
    // The stripe follows the rounded left edge.
    p.setPen(Qt::NoPen);
    p.setBrush(kindColour);
    QPainterPath stripe;
    // The shape is 12 wide but clipped to its left 4, which leaves rounded outer corners and a
    // straight inner edge. The inner save and restore drop that narrow clip again before the note
    // and texts are drawn.
    stripe.addRoundedRect(QRectF(box.left(), box.top(), 12, box.height()), 8, 8);
    p.save();
    p.setClipRect(QRectF(box.left(), box.top(), 4, box.height()), Qt::IntersectClip);
    p.drawPath(stripe);
    p.restore();

    if (b.hasNote) {
        // The content starts after the 4 wide stripe and a gap of 6. For a tile whose right edge
        // is at 200, the note sign spans 185 to 196 and starts 6 below the tile's top.
        const QRectF content = box.adjusted(4 + 6, 3, -4, -2);
        const QRectF note(content.right() - 11, content.top() + 3, 11, 11);
        p.setPen(QPen(t.colors.textSecondary, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(note.adjusted(1, 0, -1, 0));
        p.drawLine(QPointF(note.left() + 3, note.top() + 4), QPointF(note.right() - 3, note.top() + 4));
        p.drawLine(QPointF(note.left() + 3, note.top() + 7), QPointF(note.right() - 3, note.top() + 7));
    }
    drawTileTexts(p, t.colors, item);
    p.restore();
    // The save came after the opacity was set, so the restore brings the faded value back. Without
    // this reset the next things painted would be faded too.
    p.setOpacity(1);
}

// Serves lane blocks and person blocks alike. After the translation all coordinates count from the
// tile's top left corner, and the restore at the end undoes it.
void paintBlockTile(QPainter& p, const TileText& t, const DayGridGeometry& g, const DayGridItem& item)
{
    const ScheduleBlock& block = g.day.blocks[item.index];
    p.save();
    p.translate(item.box.topLeft());
    kit::paintHatchedBox(p, item.box.size(), withOpacity(t.colors.surfaceRaised, 0.75),
        blendOver(t.colors.textSecondary, t.colors.background, 0.22));
    const QRectF icon(4, 4, 12, 12);
    p.setPen(QPen(t.colors.textSecondary, 1.3));
    p.setBrush(Qt::NoBrush);
    if (block.sudden) {
        p.drawLine(icon.topLeft() + QPointF(2, 2), icon.bottomRight() - QPointF(2, 2));
        p.drawEllipse(QRectF(icon.left(), icon.top(), 5, 5));
    } else {
        p.drawEllipse(icon.adjusted(1, 1, -1, -1));
        p.drawLine(icon.bottomLeft() + QPointF(3, -3), icon.topRight() + QPointF(-3, 3));
    }
    const QFont& f = fonts().block;
    p.setFont(f);
    p.setPen(t.colors.textSecondary);
    // Room for about two lines beside the icon. In a tile 104 wide the text starts at 19 and is 81
    // wide; it is elided at 2 * 81 - 10 = 152, the 10 allowing for space lost where the words
    // wrap.
    const QRectF text(
        icon.right() + 3, 3, item.box.width() - icon.right() - 7, std::min(item.box.height() - 4, 30.0));
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QFontMetricsF(f).elidedText(block.reason, Qt::ElideRight, text.width() * 2 - 10));
    p.restore();
}

} // namespace

// Collects what the cached background depends on, for paintEvent to compare with the settings of
// the last rendering. Anything new that renderBackground draws must show up here or in the canvas
// size, or the old picture stays on screen.
DayGridBackground dayGridBackground(const DayGridGeometry& g, const kit::LodanColors& colors)
{
    DayGridBackground settings;
    for (const ScheduleStaffRow& row : g.staffRows)
        settings.items.append(schedulePersonKey(row));
    settings.extent = g.hourHeight;
    settings.first = g.range.start;
    // Both times are needed: a day with just one of them gets no bounds and so no shading.
    if (g.day.opens && g.day.closes) {
        settings.lowerBound = parseTimeMinutes(*g.day.opens);
        settings.upperBound = parseTimeMinutes(*g.day.closes);
    }
    settings.laneCount = g.laneCount();
    settings.laneWidth = g.laneWidth;
    // The step of the slot lines. slot() is at least 1, so the loop that draws them moves forward
    // and ends.
    settings.mark = g.slot();
    settings.divider = withOpacity(QColor(Qt::white), 0.07);
    settings.border = colors.border;
    settings.shade = withOpacity(colors.background, 0.45);
    settings.borderStrong = colors.borderStrong;
    return settings;
}

// Reads m_backgroundSettings without a test, so the caller has to fill it first.
void DayGridCanvas::renderBackground(const DayGridGeometry& g, const kit::LodanColors& colors)
{
    ++m_backgroundRenders;
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels: a canvas of 800 by 600 at ratio 2 needs 1600 by 1200.
    // Setting the ratio before the painter opens lets the drawing below use the widget's own
    // coordinates.
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    QPainter p(&m_background);
    // A new pixmap has undefined content, so the whole of it is filled first.
    p.fillRect(rect(), colors.background);
    const DayGridBackground& b = *m_backgroundSettings;
    // Closed hours of the lanes.
    if (b.lowerBound && b.upperBound) {
        // From the top down to opening time: with a range from 480, opening at 540 and 44 per
        // hour, the shade is 44 high. It ends at the last lane, leaving the staff columns
        // unshaded.
        if (*b.lowerBound > g.range.start)
            p.fillRect(QRectF(kGutter, 0, g.lanesRight() - kGutter, g.minuteToY(*b.lowerBound)), b.shade);
        // A negative closing minute, or one at or past the end of the range, shades nothing.
        if (*b.upperBound >= 0 && *b.upperBound < g.range.end)
            p.fillRect(QRectF(kGutter, g.minuteToY(*b.upperBound), g.lanesRight() - kGutter,
                           g.bodyHeight - g.minuteToY(*b.upperBound)),
                b.shade);
    }
    // Slot lines, lane edges, staff column edges.
    for (int m = g.range.start; m <= g.range.end; m += b.mark) {
        // The half puts a line of width 1 in the middle of a pixel row instead of on the border
        // between two.
        const qreal y = std::floor(g.minuteToY(m)) + 0.5;
        // Full hours count from the start of the range. With slots of 45 minutes, every fourth
        // line gets the stronger colour, as 180 is the first multiple of 45 that 60 divides.
        p.setPen(QPen((m - g.range.start) % 60 == 0 ? b.border : b.divider, 1));
        p.drawLine(QPointF(kGutter, y), QPointF(width(), y));
    }
    p.setPen(QPen(b.borderStrong, 1));
    // One line more than there are lanes, so that the last lane gets its right edge; the staff
    // columns below do the same.
    for (int i = 0; i <= g.laneCount(); ++i) {
        const qreal x = std::floor(g.laneLeft(i)) + 0.5;
        p.drawLine(QPointF(x, 0), QPointF(x, g.bodyHeight));
    }
    if (!g.staffRows.isEmpty()) {
        for (int k = 0; k <= g.staffRows.size(); ++k) {
            const qreal x = std::floor(g.staffColumnLeft(k)) + 0.5;
            p.drawLine(QPointF(x, 0), QPointF(x, g.bodyHeight));
        }
    }
}

void DayGridCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    if (!m_grid->geometry()) {
        p.fillRect(event->rect(), colors.background);
        return;
    }
    const DayGridGeometry& g = *m_grid->geometry();
    const DayGridInputs& in = m_grid->inputs();
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const TileText t { texts, colors };
    const QRectF area = event->rect();
    p.setClipRect(area);

    // The grid under the tiles is drawn again only when its own settings change.
    DayGridBackground wanted = dayGridBackground(g, colors);
    // Computed just as in renderBackground, so a fractional ratio rounds alike and does not cause
    // a new rendering on each paint. A move to a screen with another ratio changes the size and
    // does.
    const QSize pixels = size() * devicePixelRatioF();
    if (!m_backgroundSettings || wanted.shouldRepaint(*m_backgroundSettings)
        || m_background.size() != pixels) {
        // Stored before rendering, because renderBackground reads the settings from the member.
        m_backgroundSettings = std::move(wanted);
        renderBackground(g, colors);
    }
    // The source rectangle counts in the pixmap's device pixels, the target in widget coordinates:
    // at ratio 2, a target at (10, 20) reads from (20, 40).
    p.drawPixmap(event->rect(), m_background,
        QRectF(QPointF(event->rect().topLeft()) * m_background.devicePixelRatio(),
            QSizeF(event->rect().size()) * m_background.devicePixelRatio()));
    // Hour labels.
    p.setFont(fonts().hour);
    p.setPen(colors.textMuted);
    // Starts at the first full hour within the range: 450 gives 480, and 480 stays 480.
    for (int m = (g.range.start + 59) / 60 * 60; m <= g.range.end; m += 60) {
        // Centres a 14 high label on its hour line, but keeps the first and last label inside the
        // body. The inner max stops the upper limit from falling below 0, which std::clamp does
        // not allow.
        const qreal top = std::clamp(g.minuteToY(m) - 7, 0.0, std::max(0.0, g.bodyHeight - 14));
        p.drawText(QRectF(0, top, 46, 14), Qt::AlignRight | Qt::AlignVCenter, minutesToTimeText(m));
    }

    p.setRenderHint(QPainter::Antialiasing);
    const QList<DayGridItem>& items = m_grid->items();
    const auto visible
        = [&](const DayGridItem& item) { return item.box.intersects(area.adjusted(-2, -2, 2, 2)); };
    using Kind = DayGridItem::Kind;
    // One pass per layer, so the stacking does not depend on how the items are ordered in the
    // list; within a layer, later items cover earlier ones.
    for (const DayGridItem& item : items) {
        // The kind is tested first because the index refers to a different list for each kind; for
        // a shift it counts within its staff row.
        if (item.kind == Kind::block && g.day.blocks[item.index].laneId && visible(item))
            paintBlockTile(p, t, g, item);
    }
    for (const DayGridItem& item : items) {
        if (item.kind == Kind::booking && visible(item))
            paintBookingTile(p, t, g, in, m_grid->drag(), item);
    }
    for (const DayGridItem& item : items) {
        if (item.kind != Kind::shift || !visible(item))
            continue;
        const ScheduleShift& shift = g.staffRows[item.row].shifts[item.index];
        p.setPen(QPen(colors.border, 1));
        p.setBrush(colors.surfaceRaised);
        p.drawRoundedRect(item.box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setFont(fonts().shift);
        p.setPen(colors.textMuted);
        p.drawText(QRectF(item.box.left(), item.box.top() + 3, item.box.width(), 14),
            Qt::AlignHCenter | Qt::AlignTop, timeZorarText(texts, shift.starts, shift.ends));
    }
    for (const DayGridItem& item : items) {
        if (item.kind != Kind::assignment || !visible(item))
            continue;
        const ScheduleBooking& b = g.day.bookings[item.index];
        // Only instructor_over turns the tile to the danger colours; a booking with other problems
        // keeps its kind's colour here.
        bool over = false;
        firstProblem(g.day, b.id, &over);
        const ScheduleBookingKind* kind = kindOf(g.day, b.kindId);
        const QColor kindColour = bookingKindColour(kind ? kind->color : QString());
        p.setPen(QPen(over ? colors.danger : kindColour, 1));
        p.setBrush(over ? colors.dangerTint : blendOver(kindColour, colors.background, 0.28));
        p.drawRoundedRect(item.box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        drawTileTexts(p, colors, item);
    }
    // Blocks without a lane come after shifts and assignments, so they cover them in the staff
    // columns.
    for (const DayGridItem& item : items) {
        if (item.kind == Kind::block && !g.day.blocks[item.index].laneId && visible(item))
            paintBlockTile(p, t, g, item);
    }

    // The present time, on today only.
    if (g.day.today && g.day.now) {
        const int now = parseTimeMinutes(*g.day.now);
        // Outside the visible range there is no line at all; both ends of the range still count as
        // inside.
        if (now >= g.range.start && now <= g.range.end) {
            const qreal y = g.minuteToY(now);
            p.fillRect(QRectF(0, y - 1, width(), 2), colors.accent);
            const QFont& f = fonts().nowLabel;
            const qreal w = QFontMetricsF(f).horizontalAdvance(*g.day.now) + 8;
            p.setPen(Qt::NoPen);
            p.setBrush(colors.accent);
            p.drawRoundedRect(QRectF(2, y - 9, w, 16), 4, 4);
            p.setFont(f);
            p.setPen(colors.onAccent);
            p.drawText(QRectF(2, y - 9, w, 16), Qt::AlignCenter, *g.day.now);
        }
    }

    // The selection box and the ghost of a dragged booking.
    const auto overlayText = [&](const QRectF& box, const QColor& color, int start, int end, bool copy) {
        qreal x = box.left() + 4;
        // The plus sign marks a copy and moves the text by 17: 14 for the sign and 3 for the gap.
        if (copy) {
            p.setPen(QPen(color, 1.4));
            p.setBrush(Qt::NoBrush);
            const QRectF plus(x, box.top() + 4, 14, 14);
            p.drawEllipse(plus.adjusted(1, 1, -1, -1));
            p.drawLine(
                QPointF(plus.center().x(), plus.top() + 4), QPointF(plus.center().x(), plus.bottom() - 4));
            p.drawLine(
                QPointF(plus.left() + 4, plus.center().y()), QPointF(plus.right() - 4, plus.center().y()));
            x += 17;
        }
        drawLine(p, fonts().overlay, colors.textPrimary, QRectF(x, box.top() + 4, box.right() - 4 - x, 14),
            timeZorarText(texts, minutesToTimeText(start), minutesToTimeText(end)));
    };
    if (m_selection) {
        const QRectF box = daySelectionBox(g, *m_selection);
        p.setPen(QPen(colors.accent, 1.6));
        p.setBrush(withOpacity(colors.accent, 0.16));
        p.drawRoundedRect(box.adjusted(0.8, 0.8, -0.8, -0.8), 6, 6);
        // The selection stores slot starts, so the shown end comes from daySelectionEnd: slots 540
        // to 570 of 30 minutes read as 540 to 600.
        overlayText(box, colors.accent, m_selection->startMinute(), daySelectionEnd(g, *m_selection), false);
    }
    if (const std::optional<DayDragState>& drag = m_grid->drag()) {
        const QColor color = drag->valid ? colors.accent : colors.danger;
        const QString waiting = waitingForServerText(appLocalizationsOf(this));
        // A booking over lanes that are not neighbours has several ghosts, and each repeats the
        // texts.
        for (const QRectF& box : dayDragGhostBoxes(g, *drag)) {
            // A change that waits for the server has a dashed edge as well as its waiting line.
            p.setPen(QPen(color, 2, drag->dropping ? Qt::DashLine : Qt::SolidLine));
            p.setBrush(withOpacity(color, 0.18));
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
            const QString times = timeZorarText(
                texts, minutesToTimeText(drag->startMinute), minutesToTimeText(drag->endMinute));
            const QStringList lines = dragGhostLines(times, waiting, drag->dropping, box.height());
            // dragGhostLines chooses the lines by height and must return at least one. Where the
            // times come first they go through overlayText, which can add the copy sign; any other
            // first line is drawn plain.
            if (lines.first() == times) {
                overlayText(box, color, drag->startMinute, drag->endMinute, drag->copy);
            } else {
                drawLine(p, fonts().overlay, colors.textPrimary,
                    QRectF(box.left() + 4, box.top() + 4, box.width() - 8, 14), lines.first());
            }
            if (lines.size() > 1) {
                drawLine(p, fonts().overlay, colors.textPrimary,
                    QRectF(box.left() + 4, box.top() + 20, box.width() - 8, 14), lines.at(1));
            }
        }
    }
    // The resize grip of every tile that can be dragged.
    if (!in.readOnly && m_grid->callbacks().applyChange) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(colors.textMuted, 0.55));
        for (const DayGridItem& item : items) {
            // Tiles of 14 or less get no grip. It lies from 5 to 2 above the tile's bottom edge.
            if (item.kind == Kind::booking && visible(item) && item.box.height() > 14)
                p.drawRoundedRect(QRectF(item.box.center().x() - 11, item.box.bottom() - 5, 22, 3), 2, 2);
        }
    }
    // The tile that holds the keyboard focus.
    if (hasFocus() && m_focused >= 0 && m_focused < items.size()) {
        // Painted last so that nothing covers it. The path runs 1 outside the tile with a pen 2
        // wide, so the dashes reach from the tile's edge to 2 beyond it.
        p.setPen(QPen(colors.accentText, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(items[m_focused].box.adjusted(-1, -1, 1, 1), 8, 8);
    }
}
