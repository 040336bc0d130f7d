/*
 * Checks the step between the typed venue settings and the JSON object that is sent. Every test
 * starts from an input made out of default settings, changes it where needed and hands it to
 * venueSettingsToSave, which returns the object, or nothing when a field breaks its rule. The
 * tests cover the whole default object, the limits of single fields, and the form in which
 * accepted values are written.
 */
#include "admin/VenueSettingsInput.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using F = VenueSettingField;

namespace {

VenueSettingsInput defaults()
{
    return venueSettingsInputFrom(VenueSettings {});
}

} // namespace

TEST(VenueSettingsInputTest, TheDefaultsGoOutAsTheFullSettingsMap)
{
    const std::optional<QJsonObject> sent = venueSettingsToSave(defaults());
    ASSERT_TRUE(sent);
    // Number fields are held as text but go out as JSON numbers. The two empty until times go out
    // as null, while the empty regulations stay empty strings. Objects compare without regard to
    // key order, yet one key too many or too few fails.
    const QJsonObject expected = QJsonDocument::fromJson(R"({
      "closing_time": "20:00", "retention_years": 5, "required_fields": ["address", "signature"],
      "nearby_radius_m": 100, "max_accuracy_m": 100, "code_ttl_min": 5, "stale_device_s": 300,
      "accept_ferrin": true, "station_trust_days": 90, "station_shift_hours": 12, "station_lock_minutes": 5,
      "station_pin_attempts": 5, "station_pin_lock_minutes": 15, "station_fail_limit": 20,
      "station_biometric_resume": true, "helper_pin_code_min": 15, "helper_code_enabled": true,
      "axis_until": null, "station_until": null, "regulations_version": "", "regulations_text": ""})")
                                     .object();
    EXPECT_EQ(*sent, expected);
    // The comparison above already rules this key out; this check still fails if someone adds it
    // to the expected map too.
    EXPECT_FALSE(sent->contains(u"enabled"_s));
}

TEST(VenueSettingsInputTest, EachFieldIsCheckedAgainstItsRule)
{
    struct Case {
        F field;
        const char* typed;
        bool accepted;
    };
    // Neighbouring values pin a limit: retention takes 1 and 20 but not 0 or 21, and the PIN lock
    // takes 1440 but not 1441. Outer spaces are dropped first, so " 30 " passes, while "+30" fails
    // for its sign alone. An empty closing time is refused, an empty axis time is not.
    const Case cases[] = {
        { F::closingTime, "8:00", false },
        { F::closingTime, "24:00", false },
        { F::closingTime, "12:60", false },
        { F::closingTime, "", false },
        { F::closingTime, "00:00", true },
        { F::closingTime, " 23:59 ", true },
        { F::retentionYears, "0", false },
        { F::retentionYears, "1", true },
        { F::retentionYears, "20", true },
        { F::retentionYears, "21", false },
        { F::nearbyRadiusM, " 30 ", true },
        { F::nearbyRadiusM, "5.0", false },
        { F::nearbyRadiusM, "", false },
        { F::nearbyRadiusM, "-20", false },
        { F::nearbyRadiusM, "+30", false },
        { F::codeTtlMin, "31", false },
        { F::maxAccuracyM, "9", false },
        { F::staleDeviceS, "3600", true },
        { F::stationTrustDays, "6", false },
        { F::stationShiftHours, "16", true },
        { F::stationLockMinutes, "61", false },
        { F::stationPinAttempts, "2", false },
        { F::stationPinLockMinutes, "5", true },
        { F::stationPinLockMinutes, "1440", true },
        { F::stationPinLockMinutes, "1441", false },
        { F::stationFailLimit, "101", false },
        { F::helperPinCodeMin, "4", false },
        { F::axisUntil, "", true },
        { F::axisUntil, "7:30", false },
        { F::stationUntil, "21:15", true },
        { F::stationUntil, "21.15", false },
        { F::regulationsVersion, "anything at all", true },
    };
    for (const Case& c : cases) {
        // A fresh input for each case: the defaults are accepted as they are, so a refusal can
        // only come from the one field changed here.
        VenueSettingsInput input = defaults();
        input.text(c.field) = QString::fromUtf8(c.typed);
        EXPECT_EQ(venueSettingsToSave(input).has_value(), c.accepted)
            << venueSettingRow(c.field).key.toStdString() << " '" << c.typed << "'";
    }
}

TEST(VenueSettingsInputTest, TextsAreSentTrimmedExceptTheRegulationsAndRequiredFieldsInTheFixedOrder)
{
    VenueSettingsInput input = defaults();
    input.text(F::closingTime) = u" 21:30 "_s;
    input.text(F::retentionYears) = u" 7"_s;
    input.text(F::axisUntil) = u" 19:00 "_s;
    input.text(F::stationUntil) = u"   "_s;
    input.text(F::regulationsVersion) = u"  v2  "_s;
    input.text(F::regulationsText) = u"  §1 Safety first.\n\n§2 Ear protection.  \n"_s;
    // Switched in another order than the one they are saved in.
    input.requiredFields = { u"signature"_s, u"phone"_s, u"address"_s, u"birth_date"_s };
    // Leaves phone, address and birth_date, which must still come out as address, phone,
    // birth_date.
    input.requiredFields.remove(u"signature"_s);
    input.acceptFerrin = false;
    input.helperCodeEnabled = false;

    const std::optional<QJsonObject> sent = venueSettingsToSave(input);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->value(u"closing_time"_s), u"21:30"_s);
    EXPECT_EQ(sent->value(u"retention_years"_s), 7);
    EXPECT_EQ(sent->value(u"axis_until"_s), u"19:00"_s);
    // A text of spaces only counts as empty and is sent as null; the key itself must not be
    // dropped.
    EXPECT_TRUE(sent->value(u"station_until"_s).isNull());
    EXPECT_TRUE(sent->contains(u"station_until"_s));
    EXPECT_EQ(sent->value(u"regulations_version"_s), u"v2"_s);
    EXPECT_EQ(sent->value(u"regulations_text"_s), u"  §1 Safety first.\n\n§2 Ear protection.  \n"_s);
    EXPECT_EQ(sent->value(u"required_fields"_s), (QJsonArray { u"address"_s, u"phone"_s, u"birth_date"_s }));
    EXPECT_EQ(sent->value(u"accept_ferrin"_s), false);
    EXPECT_EQ(sent->value(u"helper_code_enabled"_s), false);
    EXPECT_EQ(sent->value(u"station_biometric_resume"_s), true);
}
