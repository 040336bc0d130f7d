/*
 * Reads station events from a server reply, gives each event kind its localised text and keeps the
 * log's date range in order and within kStationLogMaxDays. The two range functions mirror each
 * other: the day just chosen stays as given, and the other end moves if it has to. They work on a
 * copy and return it, so the caller decides when the new range takes effect.
 */
#include "admin/StationLogRecords.h"

#include "admin/VenueStationRecords.h"
#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"
#include "l10n/LocalizationScope.h"

#include <QHash>

using namespace Qt::StringLiterals;

VenueStationEvent readStationEvent(const QJsonObject& map)
{
    // The person and the actor each arrive as separate first and last names and are joined here.
    return VenueStationEvent { .kind = jsonText(map.value(u"kind"_s)),
        .createdAt = jsonDateTimeOrNull(map.value(u"created_at"_s)),
        .stationLabel = jsonText(map.value(u"station_label"_s)),
        .person = joinFirstLast(jsonText(map.value(u"first_name"_s)), jsonText(map.value(u"last_name"_s))),
        .actor = joinFirstLast(
            jsonText(map.value(u"actor_first_name"_s)), jsonText(map.value(u"actor_last_name"_s))),
        .helperId = jsonText(map.value(u"helper_id"_s)) };
}

QList<VenueStationEvent> readStationEvents(const QJsonObject& reply)
{
    return readRecordList(reply.value(u"events"_s), readStationEvent);
}

QString stationEventText(const VenueLocalizations& texts, const QString& kind)
{
    using Text = QString (VenueLocalizations::*)() const;
    // Built once, on the first call. It holds pointers to member functions, not finished texts, so
    // each call gets its wording from the `texts` passed in. A new event kind needs an entry here
    // to get a text of its own.
    static const QHash<QString, Text> known {
        { u"registered"_s, &VenueLocalizations::stationRegistered },
        { u"unlock_pin"_s, &VenueLocalizations::unlockedWithPin },
        { u"pin_fail"_s, &VenueLocalizations::wrongPin },
        { u"pin_locked"_s, &VenueLocalizations::personHeldAfterWrongPins },
        { u"resume_bio"_s, &VenueLocalizations::resumedWithFingerprint },
        { u"lock"_s, &VenueLocalizations::lockedAfterInactivity },
        { u"end"_s, &VenueLocalizations::shiftEnded },
        { u"switch"_s, &VenueLocalizations::personChanged },
        { u"expired"_s, &VenueLocalizations::shiftExpired },
        { u"revoked"_s, &VenueLocalizations::stationRevoked },
        { u"extended"_s, &VenueLocalizations::trustExtended },
        { u"suspended"_s, &VenueLocalizations::stationSuspended },
        { u"resumed"_s, &VenueLocalizations::stationResumed },
        { u"self_block"_s, &VenueLocalizations::suspendedFromTheTill },
        { u"pin_unblock"_s, &VenueLocalizations::pinUnblocked },
        { u"pin_reset"_s, &VenueLocalizations::pinInvalidated },
        { u"after_hours"_s, &VenueLocalizations::attemptToWorkAfterTheEnd },
        { u"shot_pending"_s, &VenueLocalizations::roundCountFromThePhoneAccepted },
        { u"shot_pending_approved"_s, &VenueLocalizations::roundCountFromThePhoneApproved },
        { u"shot_pending_rejected"_s, &VenueLocalizations::roundCountFromThePhoneRejected },
        { u"helper_code_issued"_s, &VenueLocalizations::helperActivationCodeIssued },
        { u"helper_code_fail"_s, &VenueLocalizations::wrongHelperActivationCode },
        { u"helper_pin_set"_s, &VenueLocalizations::helperSetAPin },
        { u"helper_pin_hold"_s, &VenueLocalizations::helperPinPaused2 },
        { u"helper_pin_unhold"_s, &VenueLocalizations::helperPinPauseLifted },
        { u"helper_pin_reset"_s, &VenueLocalizations::helperPinInvalidated },
    };
    const auto found = known.constFind(kind);
    if (found != known.constEnd())
        return (texts.*found.value())();
    return texts.event(kind);
}

// With 1 to 5 March, a new last day of 10 April moves the first day to 10 March, 31 days earlier.
// With 20 to 25 May, a new last day of 15 May pulls the first day back to 15 May.
StationLogRange withStationLogTo(StationLogRange range, QDate to)
{
    range.to = to;
    if (range.from > to)
        range.from = to;
    if (range.from < to.addDays(-kStationLogMaxDays))
        range.from = to.addDays(-kStationLogMaxDays);
    return range;
}

StationLogRange withStationLogFrom(StationLogRange range, QDate from)
{
    range.from = from;
    if (range.to < from)
        range.to = from;
    // With 1 to 30 April, a new first day of 1 March brings the last day back to 1 April.
    if (range.to > from.addDays(kStationLogMaxDays))
        range.to = from.addDays(kStationLogMaxDays);
    return range;
}
