#pragma once

#include "kiosk/QuarnPass.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records of the station's server replies. Readers throw FieldDecodeError (or
// JsonFormatError) naming the missing field; parseStationReply turns that into kind other.

enum class StationStatus { ok, revoked, expired, suspended };

QString stationStatusName(StationStatus status);

struct StationInfo {
    QString id;
    QString label;
    QString orgId;
    std::optional<QString> orgName;
    QString venueId;
    std::optional<QString> venueName;
    std::optional<QDateTime> trustedUntil; // local time
    bool trustWarning = false;
    bool isAxis = false; // a firing-line station
    bool afterHours = false;
    std::optional<QString> untilTime;

    friend bool operator==(const StationInfo&, const StationInfo&) = default;
};

struct StationShift {
    std::optional<QString> personId;
    std::optional<QString> helperId;
    QString name;
    bool locked = false;
    std::optional<QDateTime> endsAt; // local time

    // The person id, else the helper id.
    QString subjectId() const { return personId.value_or(helperId.value_or(QString())); }
    friend bool operator==(const StationShift&, const StationShift&) = default;
};

struct StationPerson {
    QString kind = QStringLiteral("person"); // "person" or "helper"
    std::optional<QString> personId;
    std::optional<QString> helperId;
    bool pinHeld = false; // a helper's PIN paused by the manager
    QString firstName;
    QString lastName;
    QString role = QStringLiteral("venue_instructor");
    bool hasPin = false;
    std::optional<QString> salt; // base64
    std::optional<qint64> iterations;
    std::optional<QDateTime> pinLockedUntil; // local time

    bool isHelper() const { return kind == QLatin1StringView("helper"); }
    // Last name, a blank, first name, trimmed.
    QString displayName() const;
    friend bool operator==(const StationPerson&, const StationPerson&) = default;
};

// The helper id for a helper and the person id otherwise, each falling back to the other, then "".
QString stationSubjectId(const StationPerson& person);

struct StationContext {
    StationStatus status = StationStatus::ok;
    StationInfo station;
    qint64 lockMinutes = 5;
    bool biometricResume = false;
    std::optional<StationShift> shift;

    friend bool operator==(const StationContext&, const StationContext&) = default;
};

struct PinUnlockResult {
    std::optional<QString> personId;
    std::optional<QString> helperId;
    QString name;
    QString resumeToken;
    std::optional<QuarnPass> pass;
};

// `trustWarning` is the context reply's top-level flag; the claim reply passes the station's own.
StationInfo readStationInfo(const QJsonObject& map, bool trustWarning);
StationShift readStationShift(const QJsonObject& map);
StationPerson readStationPerson(const QJsonObject& map);
StationContext readStationContext(const QJsonObject& reply);
// The `people` list; entries that are not maps are skipped.
QList<StationPerson> readStationPeople(const QJsonObject& reply);
// The claim's `station`, with its own trust warning.
StationInfo readClaimedStation(const QJsonObject& reply);
QString readChallengeNonce(const QJsonObject& reply);
// Ids missing from the reply are those that were sent.
PinUnlockResult readPinUnlockResult(const QJsonObject& reply, const std::optional<QString>& sentPerson,
    const std::optional<QString>& sentHelper);
