#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A venue's settings. A default-constructed value holds the defaults that every missing field takes.
struct VenueSettings {
    bool enabled = true; // the program is switched on at the venue
    QString closingTime = QStringLiteral("20:00"); // "HH:MM"
    qint64 retentionYears = 5; // visitors' personal data leaves the book after this many years
    QStringList requiredFields = { QStringLiteral("address"), QStringLiteral("signature") };
    qint64 nearbyRadiusM = 100; // phone check-ins are accepted within this distance
    bool acceptFerrin = true; // check-ins from the visitors' phone app are accepted
    qint64 maxAccuracyM = 100; // worst accepted location accuracy of such a check-in
    qint64 codeTtlMin = 5; // lifetime of a one-time code for a staff member or tablet
    qint64 staleDeviceS = 300; // a silent staff device on a bill counts as not responding after this
    qint64 stationTrustDays = 90; // a station must be extended after this
    qint64 stationShiftHours = 12; // a shift ends by itself after this
    qint64 stationLockMinutes = 5; // an unlocked station locks after this much inactivity
    qint64 stationPinAttempts = 5; // wrong PINs before a person is held
    qint64 stationPinLockMinutes = 15; // how long a person is held
    qint64 stationFailLimit = 20; // wrong PINs within an hour that suspend the whole station
    bool stationBiometricResume = true; // the person on shift may return with a fingerprint
    QString axisUntil; // server time after which firing-line phones take no entries; empty: closing time
    QString stationUntil; // server time after which the till refuses to work; empty: no limit
    qint64 helperPinCodeMin = 15; // lifetime of a helper's activation code
    bool helperCodeEnabled = true; // the daily helper code is allowed
    QString regulationsVersion;
    QString regulationsText; // as sent, not trimmed

    friend bool operator==(const VenueSettings&, const VenueSettings&) = default;
};

// The inactivity before an unlocked station locks: a value of none, zero or less, or beyond a day gives
// the default of five minutes (a station that never locks, or locks at once, is no setting).
qint64 stationLockMinutesOrDefault(std::optional<qint64> minutes);

// Reads the settings object; every missing or unreadable field takes its default.
VenueSettings readVenueSettings(const QJsonObject& reply);
