/*
 * Turns the JSON maps of station replies into plain records. A field that a record cannot do
 * without goes through requiredText or an explicit check and throws FieldDecodeError, while
 * optional ones fall back to a default or stay nullopt. readStationContext is the widest reader
 * and builds on readStationInfo and readStationShift; readStationPeople runs readStationPerson for
 * each entry. Times pass through localTime and come out in local time. The readers share no state,
 * so they can be called in any order.
 */
#include "station/StationRecords.h"

#include "core/json/JsonReaders.h"
#include "core/records/VenueSettings.h"

namespace {

using namespace Qt::StringLiterals;

// Only a reading of nullopt throws. Text that reads as empty passes, so callers can count on the
// field being there but not on it being filled.
QString requiredText(const QJsonObject& map, const QString& key)
{
    std::optional<QString> value = readJsonString(map, key);
    if (!value)
        throw FieldDecodeError(key);
    return *value;
}

std::optional<QDateTime> localTime(const QJsonValue& value)
{
    std::optional<QDateTime> time = jsonDateTimeOrNull(value);
    if (time)
        return time->toLocalTime();
    return std::nullopt;
}

// Missing parts count as empty text, and the trim removes the blank they leave: last name "Berg"
// without a first name gives "Berg " and then "Berg". With both missing the result is "".
QString joinedName(const QJsonObject& map)
{
    return (readJsonString(map, u"last_name"_s).value_or(QString()) + u' '
        + readJsonString(map, u"first_name"_s).value_or(QString()))
        .trimmed();
}

} // namespace

QString stationStatusName(StationStatus status)
{
    // Without a default branch, a compiler that checks enum switches can point out a new status
    // that has no name here. A value outside the enum ends at the empty text below.
    switch (status) {
    case StationStatus::ok:
        return u"ok"_s;
    case StationStatus::revoked:
        return u"revoked"_s;
    case StationStatus::expired:
        return u"expired"_s;
    case StationStatus::suspended:
        return u"suspended"_s;
    }
    return {};
}

QString StationPerson::displayName() const
{
    return (lastName + u' ' + firstName).trimmed();
}

QString stationSubjectId(const StationPerson& person)
{
    if (person.isHelper())
        return person.helperId.value_or(person.personId.value_or(QString()));
    return person.personId.value_or(person.helperId.value_or(QString()));
}

StationInfo readStationInfo(const QJsonObject& map, bool trustWarning)
{
    StationInfo info;
    info.id = requiredText(map, u"id"_s);
    info.label = readJsonString(map, u"label"_s).value_or(QString());
    info.orgId = requiredText(map, u"org_id"_s);
    info.orgName = readJsonString(map, u"org_name"_s);
    info.venueId = requiredText(map, u"venue_id"_s);
    info.venueName = readJsonString(map, u"venue_name"_s);
    info.trustedUntil = localTime(map.value(u"trusted_until"_s));
    info.trustWarning = trustWarning;
    // Comparing an optional with text is false for nullopt, so a station without a kind is not an
    // axis.
    info.isAxis = readJsonString(map, u"kind"_s) == u"axis"_s;
    info.afterHours = readJsonBool(map, u"after_hours"_s).value_or(false);
    info.untilTime = readJsonString(map, u"until_time"_s);
    return info;
}

StationShift readStationShift(const QJsonObject& map)
{
    StationShift shift;
    // Only "helper" selects the helper id; a missing or unknown kind is read as a person. At most
    // one of the two ids is set, so subjectId() has no choice to make between them.
    if (readJsonString(map, u"kind"_s) == u"helper"_s)
        shift.helperId = readJsonString(map, u"helper_id"_s);
    else
        shift.personId = readJsonString(map, u"person_id"_s);
    if (!shift.personId && !shift.helperId)
        throw FieldDecodeError(u"subject_id"_s);
    shift.name = joinedName(map);
    shift.locked = readJsonBool(map, u"locked"_s).value_or(false);
    shift.endsAt = localTime(map.value(u"ends_at"_s));
    return shift;
}

StationPerson readStationPerson(const QJsonObject& map)
{
    StationPerson person;
    // Decides which id is read and required: a helper entry that carries just a person_id throws,
    // and the other way round.
    const bool helper = readJsonString(map, u"kind"_s) == u"helper"_s;
    person.kind = helper ? u"helper"_s : u"person"_s;
    if (helper) {
        person.helperId = readJsonString(map, u"helper_id"_s);
        person.pinHeld = readJsonBool(map, u"pin_held"_s).value_or(false);
        if (!person.helperId)
            throw FieldDecodeError(u"subject_id"_s);
    } else {
        person.personId = readJsonString(map, u"person_id"_s);
        if (!person.personId)
            throw FieldDecodeError(u"subject_id"_s);
    }
    person.firstName = readJsonString(map, u"first_name"_s).value_or(QString());
    person.lastName = readJsonString(map, u"last_name"_s).value_or(QString());
    person.role = readJsonString(map, u"role"_s).value_or(u"venue_instructor"_s);
    person.hasPin = readJsonBool(map, u"has_pin"_s).value_or(false);
    person.salt = readJsonString(map, u"salt"_s);
    // Taken only from a JSON number. Otherwise it stays nullopt, and unlockStationWithPin refuses
    // the person with notAllowed instead of hashing with an invented count.
    if (map.value(u"iterations"_s).isDouble())
        person.iterations = jsonIntegerPart(map.value(u"iterations"_s));
    person.pinLockedUntil = localTime(map.value(u"pin_locked_until"_s));
    return person;
}

StationContext readStationContext(const QJsonObject& reply)
{
    StationContext context;
    // A missing or unknown state throws, because the record's default status is ok and would hide
    // it.
    const std::optional<QString> state = readJsonString(reply, u"state"_s);
    if (state == u"ok"_s)
        context.status = StationStatus::ok;
    else if (state == u"revoked"_s)
        context.status = StationStatus::revoked;
    else if (state == u"expired"_s)
        context.status = StationStatus::expired;
    else if (state == u"suspended"_s)
        context.status = StationStatus::suspended;
    else
        throw FieldDecodeError(u"state"_s);
    // Station and settings are read whatever the status is; a blocked station is later shown with
    // this same info.
    context.station = readStationInfo(
        requireJsonMap(reply.value(u"station"_s)), readJsonBool(reply, u"trust_warning"_s).value_or(false));
    const QJsonObject settings = requireJsonMap(reply.value(u"settings"_s));
    context.lockMinutes
        = stationLockMinutesOrDefault(jsonIntegerPart(settings.value(u"station_lock_minutes"_s)));
    context.biometricResume = jsonIsTrue(settings.value(u"station_biometric_resume"_s));
    // An absent or null shift leaves the field nullopt, which applyContext takes as nobody on
    // shift.
    if (const QJsonValue shift = reply.value(u"shift"_s); shift.isObject())
        context.shift = readStationShift(shift.toObject());
    return context;
}

QList<StationPerson> readStationPeople(const QJsonObject& reply)
{
    const QJsonValue people = reply.value(u"people"_s);
    if (!people.isArray())
        throw FieldDecodeError(u"people"_s);
    // A map without its id throws out of the loop, so one such entry fails the whole list.
    QList<StationPerson> list;
    for (const QJsonObject& entry : jsonMapList(people))
        list.append(readStationPerson(entry));
    return list;
}

StationInfo readClaimedStation(const QJsonObject& reply)
{
    const QJsonObject station = requireJsonMap(reply.value(u"station"_s));
    return readStationInfo(station, readJsonBool(station, u"trust_warning"_s).value_or(false));
}

QString readChallengeNonce(const QJsonObject& reply)
{
    return requiredText(reply, u"nonce"_s);
}

PinUnlockResult readPinUnlockResult(const QJsonObject& reply, const std::optional<QString>& sentPerson,
    const std::optional<QString>& sentHelper)
{
    PinUnlockResult result;
    // The reply's own id wins over the sent one. Both ids can still end up nullopt when neither
    // side has them.
    result.personId = readJsonString(reply, u"person_id"_s);
    if (!result.personId)
        result.personId = sentPerson;
    result.helperId = readJsonString(reply, u"helper_id"_s);
    if (!result.helperId)
        result.helperId = sentHelper;
    result.name = joinedName(reply);
    result.resumeToken = requiredText(reply, u"resume_token"_s);
    // Anything but an object leaves the pass empty, and the unlock result is still valid without
    // it.
    if (const QJsonValue pass = reply.value(u"pass"_s); pass.isObject())
        result.pass = decodeQuarnPass(pass.toObject());
    return result;
}
