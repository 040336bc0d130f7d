/*
 * Works out the text lines of day grid tiles and where each one stands. For a booking,
 * bookingTileTexts takes the line roles for the tile's height and stacks one fixed-height line per
 * role from the top; for an assignment, lanes and guest become one string that wrapWords breaks.
 * The wrapping is measured with the font from dayGridTileFont, so text drawn in another font would
 * no longer match its breaks. The functions keep no state between calls.
 */
#include "schedule/DayGridTileText.h"

#include "kit/theme/KitFonts.h"
#include "l10n/LocalizationScope.h"
#include "schedule/ScheduleLabels.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kTileLine = 17;
constexpr qreal kAssignmentLine = 12;

QFont fontOf(qreal pixels, int weight)
{
    QFont f;
    f.setFamilies(kit::venueFontFamilies());
    // QFont takes whole pixels and needs a size above zero. Halves round up here, so 11.5 gives 12
    // and 10.5 gives 11.
    f.setPixelSize(std::max(1, qRound(pixels)));
    f.setWeight(QFont::Weight(weight));
    return f;
}

const ScheduleBookingKind* kindOf(const ScheduleDay& day, const QString& id)
{
    for (const ScheduleBookingKind& kind : day.kinds) {
        if (kind.id == id)
            return &kind;
    }
    return nullptr;
}

// The order of day.problems decides which one a tile names. An empty result stands for no problem,
// which is how bookingTileTexts reads it.
QString firstProblemOf(const ScheduleDay& day, const QString& bookingId)
{
    for (const ScheduleProblem& problem : day.problems) {
        if (problem.bookingId == bookingId)
            return problem.type;
    }
    return {};
}

// The first name of the booking's instructor: from the day's staff, else the first word of the name
// the tab knows; empty when neither has one.
QString instructorShortName(
    const DayGridGeometry& grid, const SchedulePersonNames& names, const ScheduleBooking& booking)
{
    if (!booking.instructorId)
        return {};
    QString name;
    // There is no early exit, so the last row for the person wins; an empty first name there falls
    // through to the name below.
    for (const ScheduleStaffRow& row : grid.day.staff) {
        if (row.personId == booking.instructorId)
            name = row.firstName;
    }
    if (name.isEmpty())
        name = names.value(*booking.instructorId).trimmed().section(u' ', 0, 0);
    return name;
}

} // namespace

QFont dayGridTileFont(DayGridTileText::Role role)
{
    using Role = DayGridTileText::Role;
    switch (role) {
    case Role::head:
        return fontOf(11.5, QFont::Bold);
    case Role::guest:
        return fontOf(11.5, 600);
    case Role::meta:
    case Role::problem:
        return fontOf(10.5, QFont::Normal);
    case Role::assignment:
        return fontOf(10, QFont::Normal);
    }
    return fontOf(11, QFont::Normal);
}

QList<DayGridTileText> bookingTileTexts(const VenueLocalizations& texts, const DayGridGeometry& grid,
    const SchedulePersonNames& names, const ScheduleBooking& booking, const QRectF& box)
{
    using Role = DayGridTileText::Role;
    const QString problem = firstProblemOf(grid.day, booking.id);
    const QString guest = booking.guestName.value_or(QString());
    const int lines = bookingTileLines(box.height());
    // Beside the kind's stripe, padded; the note sign takes the head line's right end.
    const QRectF content = box.adjusted(4 + 6, 3, -4, -2);
    QList<DayGridTileText> shown;
    qreal y = content.top();
    for (const BookingTileLine line : bookingTileLineRoles(lines, !problem.isEmpty(), !guest.isEmpty())) {
        QRectF place(content.left(), y, content.width(), kTileLine);
        y += kTileLine;
        switch (line) {
        case BookingTileLine::head: {
            const bool warning = !problem.isEmpty() && lines == 1;
            if (warning)
                place.setLeft(place.left() + kDayGridWarningWidth);
            if (booking.hasNote)
                place.setRight(place.right() - 14);
            // A one-line tile with a guest shows only the start, such as "18:00 Anna"; otherwise
            // the head shows start and end.
            const QString head = lines == 1 && !guest.isEmpty()
                ? booking.starts + u' ' + guest
                : timeZorarText(texts, booking.starts, booking.ends);
            shown.append({ Role::head, head, place, warning });
            break;
        }
        case BookingTileLine::guest:
            shown.append({ Role::guest, guest, place, false });
            break;
        case BookingTileLine::meta: {
            QStringList meta;
            const QString kindLabel = bookingKindLabel(texts, kindOf(grid.day, booking.kindId));
            if (!kindLabel.isEmpty())
                meta.append(kindLabel);
            meta.append(personsLabel(texts, booking.persons));
            if (const QString instructor = instructorShortName(grid, names, booking); !instructor.isEmpty())
                meta.append(instructor);
            shown.append({ Role::meta, meta.join(QStringLiteral(" · ")), place, false });
            break;
        }
        case BookingTileLine::problem:
            place.setLeft(place.left() + kDayGridWarningWidth);
            shown.append({ Role::problem, problemShortLabel(texts, problem), place, true });
            break;
        }
    }
    return shown;
}

QList<DayGridTileText> assignmentTileTexts(
    const ScheduleDay& day, const ScheduleBooking& booking, const QRectF& box, bool overCapacity)
{
    using Role = DayGridTileText::Role;
    // Trimming drops the joining space when lanes or guest are missing. With neither, the text is
    // empty and wrapWords returns no lines, so the tile gets none.
    const QString text
        = (dayLaneNames(day, booking.laneIds) + u' ' + booking.guestName.value_or(QString())).trimmed();
    const qreal left = box.left() + 2 + (overCapacity ? 13 : 0);
    const qreal width = box.right() - 2 - left;
    // As many lines as the booking's full height has room for, and never more than the tile holds.
    const int wanted = std::clamp(int(std::floor((box.height() + 18 - 22) / kAssignmentLine)), 1, 4);
    const int room = std::max(1, int(std::floor((box.height() - 4) / kAssignmentLine)));
    QList<DayGridTileText> shown;
    qreal y = box.top() + 2;
    const QStringList lines
        = wrapWords(dayGridTileFont(Role::assignment), text, width, std::min(wanted, room));
    for (const QString& line : lines) {
        shown.append({ Role::assignment, line, QRectF(left, y, width, kAssignmentLine),
            overCapacity && shown.isEmpty() });
        y += kAssignmentLine;
    }
    return shown;
}

QStringList wrapWords(const QFont& font, const QString& text, qreal width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty() || maxLines < 1)
        return lines;
    // A narrow tile can leave a width of zero or less after its insets.
    const qreal room = std::max(1.0, width);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine returns an invalid line once the text is used up, so short text ends the loop
    // early. Setting the width is what fills a line, so it must come before the start and length
    // are read.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        // The last allowed line takes the whole rest of the text, not just what fits, so that
        // elidedText sees there is more and adds the ellipsis. With maxLines 1 this happens on the
        // first pass.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, room));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// Names come in the order of the ids, not of the day's lanes, and a lane without a name is skipped
// so that no empty part shows between commas.
QString dayLaneNames(const ScheduleDay& day, const QStringList& laneIds)
{
    QStringList names;
    for (const QString& id : laneIds) {
        for (const ScheduleLane& lane : day.lanes) {
            if (lane.id == id && !lane.name.isEmpty())
                names.append(lane.name);
        }
    }
    return names.join(QStringLiteral(", "));
}

QStringList dragGhostLines(const QString& times, const QString& waiting, bool dropping, qreal boxHeight)
{
    if (!dropping)
        return { times };
    // At a height of 35 only the waiting text is given, at 36 both.
    if (boxHeight < 36)
        return { waiting };
    return { times, waiting };
}
