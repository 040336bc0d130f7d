/*
 * Holds the table of the settings edited as text and converts between stored settings, form input
 * and the JSON to save. venueSettingsInputFrom turns stored values into text, and
 * venueSettingsToSave goes the other way, checking each text by the kind and limits of its table
 * row. The form uses the same rows for its fields, so a limit changed in the table applies to
 * both.
 */
#include "admin/VenueSettingsInput.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

using F = VenueSettingField;
using K = VenueSettingKind;

// Accepts one to nine digits and nothing else, so the conversion cannot overflow: the largest
// value is 999999999. "007" gives 7, while "", "-5" and "1.5" give nothing. Blanks are refused
// too, so the caller trims first.
std::optional<qint64> wholeNumber(const QString& text)
{
    static const QRegularExpression digits(u"^\\d{1,9}$"_s);
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

} // namespace

// A row holds the field, the widget's key, the key in the saved JSON, the maximum length, the kind
// and, for numbers, the lowest and highest value. The length alone does not keep a number in
// range: retention_years allows two characters, so "45" fits but fails the check against 1 to 20.
const QList<VenueSettingRow>& venueSettingRows()
{
    static const QList<VenueSettingRow> rows {
        { F::closingTime, u"venue-set-closing"_s, u"closing_time"_s, 5, K::time },
        { F::retentionYears, u"venue-set-retention"_s, u"retention_years"_s, 2, K::number, 1, 20 },
        { F::nearbyRadiusM, u"venue-set-radius"_s, u"nearby_radius_m"_s, 4, K::number, 20, 1000 },
        { F::codeTtlMin, u"venue-set-ttl"_s, u"code_ttl_min"_s, 2, K::number, 1, 30 },
        { F::maxAccuracyM, u"venue-set-accuracy"_s, u"max_accuracy_m"_s, 3, K::number, 10, 500 },
        { F::staleDeviceS, u"venue-set-stale"_s, u"stale_device_s"_s, 4, K::number, 30, 3600 },
        { F::stationTrustDays, u"venue-set-station-trust-days"_s, u"station_trust_days"_s, 3, K::number, 7,
            365 },
        { F::stationShiftHours, u"venue-set-station-shift-hours"_s, u"station_shift_hours"_s, 2, K::number, 1,
            16 },
        { F::stationLockMinutes, u"venue-set-station-lock-minutes"_s, u"station_lock_minutes"_s, 2, K::number,
            1, 60 },
        { F::stationPinAttempts, u"venue-set-station-pin-attempts"_s, u"station_pin_attempts"_s, 2, K::number,
            3, 10 },
        { F::stationPinLockMinutes, u"venue-set-station-pin-lock-minutes"_s, u"station_pin_lock_minutes"_s, 4,
            K::number, 5, 1440 },
        { F::stationFailLimit, u"venue-set-station-fail-limit"_s, u"station_fail_limit"_s, 3, K::number, 10,
            100 },
        { F::helperPinCodeMin, u"venue-set-helper-pin-code-min"_s, u"helper_pin_code_min"_s, 2, K::number, 5,
            60 },
        { F::axisUntil, u"venue-set-axis-until"_s, u"axis_until"_s, 5, K::optionalTime },
        { F::stationUntil, u"venue-set-station-until"_s, u"station_until"_s, 5, K::optionalTime },
        { F::regulationsVersion, u"venue-set-regs-version"_s, u"regulations_version"_s, 40, K::text },
        { F::regulationsText, u"venue-set-regs-text"_s, u"regulations_text"_s, 20000, K::text },
    };
    return rows;
}

// Uses the enum value as the index, so the rows must stand in the order of VenueSettingField. A
// field added or moved in one place only would return another field's row.
const VenueSettingRow& venueSettingRow(VenueSettingField field)
{
    return venueSettingRows().at(static_cast<int>(field));
}

// The order here is the order of the switches in the form and of the saved array.
const QStringList& venueRequiredFieldMembers()
{
    static const QStringList members { u"address"_s, u"permit"_s, u"phone"_s, u"birth_date"_s,
        u"signature"_s };
    return members;
}

// Takes 24-hour times with two digits on each side: "09:05" and "23:59" pass, "9:05" and "24:00"
// do not.
bool isVenueTime(const QString& text)
{
    static const QRegularExpression pattern(u"^([01]\\d|2[0-3]):[0-5]\\d$"_s);
    return pattern.match(text).hasMatch();
}

// Copies values without checking them. A stored retention of 25 years is shown as "25", and
// venueSettingsToSave then refuses the whole input until it is corrected.
VenueSettingsInput venueSettingsInputFrom(const VenueSettings& settings)
{
    VenueSettingsInput input;
    const auto number = [&](F field, qint64 value) { input.text(field) = QString::number(value); };
    input.text(F::closingTime) = settings.closingTime;
    number(F::retentionYears, settings.retentionYears);
    number(F::nearbyRadiusM, settings.nearbyRadiusM);
    number(F::codeTtlMin, settings.codeTtlMin);
    number(F::maxAccuracyM, settings.maxAccuracyM);
    number(F::staleDeviceS, settings.staleDeviceS);
    number(F::stationTrustDays, settings.stationTrustDays);
    number(F::stationShiftHours, settings.stationShiftHours);
    number(F::stationLockMinutes, settings.stationLockMinutes);
    number(F::stationPinAttempts, settings.stationPinAttempts);
    number(F::stationPinLockMinutes, settings.stationPinLockMinutes);
    number(F::stationFailLimit, settings.stationFailLimit);
    number(F::helperPinCodeMin, settings.helperPinCodeMin);
    input.text(F::axisUntil) = settings.axisUntil;
    input.text(F::stationUntil) = settings.stationUntil;
    input.text(F::regulationsVersion) = settings.regulationsVersion;
    input.text(F::regulationsText) = settings.regulationsText;
    // Duplicates fall away in the set. A member unknown to venueRequiredFieldMembers stays in it
    // but gets no switch and is not saved.
    input.requiredFields = QSet<QString>(settings.requiredFields.begin(), settings.requiredFields.end());
    input.acceptFerrin = settings.acceptFerrin;
    input.biometricResume = settings.stationBiometricResume;
    input.helperCodeEnabled = settings.helperCodeEnabled;
    return input;
}

// All or nothing: the first text that fails ends the check and no object is returned. A successful
// result names every row of the table, so saving it sends all these settings, changed or not.
std::optional<QJsonObject> venueSettingsToSave(const VenueSettingsInput& input)
{
    QJsonObject settings;
    for (const VenueSettingRow& row : venueSettingRows()) {
        const QString trimmed = input.text(row.field).trimmed();
        switch (row.kind) {
        case K::time:
            if (!isVenueTime(trimmed))
                return std::nullopt;
            settings.insert(row.settingsKey, trimmed);
            break;
        case K::number: {
            const std::optional<qint64> value = wholeNumber(trimmed);
            // Both limits are allowed: for 1 to 20, "1" and "20" pass, "0" and "21" do not. The
            // empty case is tested first, since there would be no value to compare.
            if (!value || *value < row.lower || *value > row.upper)
                return std::nullopt;
            settings.insert(row.settingsKey, *value);
            break;
        }
        case K::optionalTime:
            if (!trimmed.isEmpty() && !isVenueTime(trimmed))
                return std::nullopt;
            // An empty end of work is sent as none.
            settings.insert(
                row.settingsKey, trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed));
            break;
        case K::text:
            // The regulations go as typed; only the version is trimmed.
            settings.insert(
                row.settingsKey, row.field == F::regulationsText ? input.text(row.field) : trimmed);
            break;
        }
    }
    // Built by walking the fixed list, because a QSet has no order of its own. With nothing chosen
    // an empty array is sent, so the key is present either way.
    QJsonArray required;
    for (const QString& member : venueRequiredFieldMembers())
        if (input.requiredFields.contains(member))
            required.append(member);
    settings.insert(u"required_fields"_s, required);
    settings.insert(u"accept_ferrin"_s, input.acceptFerrin);
    settings.insert(u"station_biometric_resume"_s, input.biometricResume);
    settings.insert(u"helper_code_enabled"_s, input.helperCodeEnabled);
    return settings;
}
