#pragma once

#include "schedule/DayGridGeometry.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class VenueLocalizations;

// One line of text on a tile of the day grid, where it is drawn. The grid lays its tiles' texts out
// with the tiles, so the painter only draws them and what a tile shows is known before it is painted.
struct DayGridTileText {
    enum class Role { head, guest, meta, problem, assignment };
    Role role = Role::head;
    QString text;
    QRectF box; // in the body's coordinates
    bool warning = false; // a warning sign stands just before the box
};

inline constexpr qreal kDayGridWarningWidth = 14;

QFont dayGridTileFont(DayGridTileText::Role role);

// A booking tile's lines for its box: the head, guest, meta and problem lines that its height has
// room for.
QList<DayGridTileText> bookingTileTexts(const VenueLocalizations& texts, const DayGridGeometry& grid,
    const SchedulePersonNames& names, const ScheduleBooking& booking, const QRectF& box);

// An assignment tile's lines: its lanes and guest, wrapped at word boundaries into the lines its
// height has room for, the last one cut with an ellipsis when the rest does not fit.
QList<DayGridTileText> assignmentTileTexts(
    const ScheduleDay& day, const ScheduleBooking& booking, const QRectF& box, bool overCapacity);

// The text broken at word boundaries (inside a word only when the word alone is wider than the
// width) into at most maxLines lines; the last line takes the rest, cut with an ellipsis.
QStringList wrapWords(const QFont& font, const QString& text, qreal width, int maxLines);

// The day's lane names of the ids, those not found left out, joined by ", ".
QString dayLaneNames(const ScheduleDay& day, const QStringList& laneIds);

// The lines of a drag ghost's box: the times the booking would take and, while the change waits for
// the server, that it waits; in a box with room for one line only the waiting takes the times' place.
QStringList dragGhostLines(const QString& times, const QString& waiting, bool dropping, qreal boxHeight);
