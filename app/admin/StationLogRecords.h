#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class VenueLocalizations;

// One thing that happened at a station.
struct VenueStationEvent {
    QString kind;
    std::optional<QDateTime> createdAt;
    QString stationLabel;
    QString person; // whom the event is about
    QString actor; // who did it
    QString helperId; // set when the person is a helper

    friend bool operator==(const VenueStationEvent&, const VenueStationEvent&) = default;
};

VenueStationEvent readStationEvent(const QJsonObject& map);
// The reply's events in its order; a missing or odd list gives none.
QList<VenueStationEvent> readStationEvents(const QJsonObject& reply);

// The text of an event kind; an unknown kind is named as it came.
QString stationEventText(const VenueLocalizations& texts, const QString& kind);

// The log shows at most this many calendar days from the first to the last.
inline constexpr int kStationLogMaxDays = 31;
// The server sends at most the newest 500 events.
inline constexpr int kStationLogEventLimit = 500;

struct StationLogRange {
    QDate from;
    QDate to;

    friend bool operator==(const StationLogRange&, const StationLogRange&) = default;
};

// The zorar after a new last day: the first day follows it so that the zorar stays in order and
// no longer than the limit. Counted in calendar days, so a change of summer time moves nothing.
StationLogRange withStationLogTo(StationLogRange range, QDate to);
StationLogRange withStationLogFrom(StationLogRange range, QDate from);
