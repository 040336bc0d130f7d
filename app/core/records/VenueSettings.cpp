/*
 * Builds a complete settings record from a server reply, so that callers need not handle absent
 * fields. Numbers, the closing time and the required fields fall back to a default-constructed
 * record, and the station lock time passes a range check as well. Flags do not consult that
 * record, so a changed flag default in the header has no effect on reading.
 */
#include "core/records/VenueSettings.h"

#include "core/json/JsonReaders.h"
#include "core/records/RecordReading.h"

qint64 stationLockMinutesOrDefault(std::optional<qint64> minutes)
{
    const qint64 defaultMinutes = VenueSettings {}.stationLockMinutes;
    constexpr qint64 longestMinutes = 24 * 60;
    // Both ends of the range are accepted: 1 and 1440 pass, while 0, -3 and 1441 give the default.
    // The test for none must stay first because the others dereference the optional.
    if (!minutes || *minutes <= 0 || *minutes > longestMinutes)
        return defaultMinutes;
    return *minutes;
}

VenueSettings readVenueSettings(const QJsonObject& reply)
{
    const VenueSettings defaults;
    const auto number
        = [&](QStringView key, qint64 fallback) { return readJsonInt(reply.value(key), fallback); };
    // Kept as a raw value because the text must stay exactly as sent; a value that is not a string
    // becomes an empty text.
    const QJsonValue regulationsText = reply.value(u"regulations_text");
    // Designated initialisers must follow the declaration order of the struct, so a new field
    // needs the same position in both places.
    return VenueSettings {
        .enabled = jsonIsNotFalse(reply.value(u"enabled")),
        .closingTime = jsonTextOrNull(reply.value(u"closing_time")).value_or(defaults.closingTime),
        .retentionYears = number(u"retention_years", defaults.retentionYears),
        .requiredFields = readTextItems(reply.value(u"required_fields"), defaults.requiredFields),
        .nearbyRadiusM = number(u"nearby_radius_m", defaults.nearbyRadiusM),
        .acceptFerrin = jsonIsNotFalse(reply.value(u"accept_ferrin")),
        .maxAccuracyM = number(u"max_accuracy_m", defaults.maxAccuracyM),
        .codeTtlMin = number(u"code_ttl_min", defaults.codeTtlMin),
        .staleDeviceS = number(u"stale_device_s", defaults.staleDeviceS),
        .stationTrustDays = number(u"station_trust_days", defaults.stationTrustDays),
        .stationShiftHours = number(u"station_shift_hours", defaults.stationShiftHours),
        .stationLockMinutes
        = stationLockMinutesOrDefault(tryReadJsonInt(reply.value(u"station_lock_minutes"))),
        .stationPinAttempts = number(u"station_pin_attempts", defaults.stationPinAttempts),
        .stationPinLockMinutes = number(u"station_pin_lock_minutes", defaults.stationPinLockMinutes),
        .stationFailLimit = number(u"station_fail_limit", defaults.stationFailLimit),
        .stationBiometricResume = jsonIsNotFalse(reply.value(u"station_biometric_resume")),
        .axisUntil = jsonText(reply.value(u"axis_until")),
        .stationUntil = jsonText(reply.value(u"station_until")),
        .helperPinCodeMin = number(u"helper_pin_code_min", defaults.helperPinCodeMin),
        .helperCodeEnabled = jsonIsNotFalse(reply.value(u"helper_code_enabled")),
        .regulationsVersion = jsonText(reply.value(u"regulations_version")),
        .regulationsText = regulationsText.isString() ? regulationsText.toString() : QString(),
    };
}
