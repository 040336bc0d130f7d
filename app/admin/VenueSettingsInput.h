#pragma once

#include "core/records/VenueSettings.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

// The text settings of the venue settings form, in the order of their fields.
enum class VenueSettingField {
    closingTime,
    retentionYears,
    nearbyRadiusM,
    codeTtlMin,
    maxAccuracyM,
    staleDeviceS,
    stationTrustDays,
    stationShiftHours,
    stationLockMinutes,
    stationPinAttempts,
    stationPinLockMinutes,
    stationFailLimit,
    helperPinCodeMin,
    axisUntil,
    stationUntil,
    regulationsVersion,
    regulationsText,
};
inline constexpr int kVenueSettingFieldCount = 17;

enum class VenueSettingKind {
    time, // HH:MM
    number, // a whole number within its bounds
    optionalTime, // empty or HH:MM
    text,
};

// One text setting: its field key, the member it is read from and saved to, its longest input
// and, for a number, the inclusive bounds that a save checks.
struct VenueSettingRow {
    VenueSettingField field;
    QString key;
    QString settingsKey;
    int maxLength;
    VenueSettingKind kind;
    qint64 lower = 0;
    qint64 upper = 0;
};
const QList<VenueSettingRow>& venueSettingRows();
const VenueSettingRow& venueSettingRow(VenueSettingField field);

// The members of required_fields that the form offers, in the order they are saved in.
const QStringList& venueRequiredFieldMembers();

// "HH:MM" with hours 00 to 23 and minutes 00 to 59.
bool isVenueTime(const QString& text);

// What the form holds: the texts as typed, the required members and the three switches of the
// save (the program switch is saved on its own).
struct VenueSettingsInput {
    std::array<QString, kVenueSettingFieldCount> texts;
    QSet<QString> requiredFields;
    bool acceptFerrin = true;
    bool biometricResume = true;
    bool helperCodeEnabled = true;

    QString& text(VenueSettingField field) { return texts[static_cast<int>(field)]; }
    const QString& text(VenueSettingField field) const { return texts[static_cast<int>(field)]; }
};

VenueSettingsInput venueSettingsInputFrom(const VenueSettings& settings);

// The p_settings of a save, or none when a value is out of its bounds or a time is malformed.
std::optional<QJsonObject> venueSettingsToSave(const VenueSettingsInput& input);
