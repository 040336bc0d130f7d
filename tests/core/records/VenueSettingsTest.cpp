/*
 * Pins down what readVenueSettings returns for missing, valid and malformed fields. One test fixes
 * the whole set of defaults with an empty object, and the others send single fields or mixtures
 * and check whether the value is taken, converted or replaced by its default. A bad field never
 * throws in these cases; it falls back on its own and leaves the other fields as read.
 */
#include "core/records/VenueSettings.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

TEST(VenueSettingsTest, EmptyReplyGivesTheDocumentedDefaults)
{
    const VenueSettings s = readVenueSettings(QJsonObject {});
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.closingTime, "20:00");
    EXPECT_EQ(s.retentionYears, 5);
    EXPECT_EQ(s.requiredFields, (QStringList { "address", "signature" }));
    EXPECT_EQ(s.nearbyRadiusM, 100);
    EXPECT_TRUE(s.acceptFerrin);
    EXPECT_EQ(s.maxAccuracyM, 100);
    EXPECT_EQ(s.codeTtlMin, 5);
    EXPECT_EQ(s.staleDeviceS, 300);
    EXPECT_EQ(s.stationTrustDays, 90);
    EXPECT_EQ(s.stationShiftHours, 12);
    EXPECT_EQ(s.stationLockMinutes, 5);
    EXPECT_EQ(s.stationPinAttempts, 5);
    EXPECT_EQ(s.stationPinLockMinutes, 15);
    EXPECT_EQ(s.stationFailLimit, 20);
    EXPECT_TRUE(s.stationBiometricResume);
    EXPECT_EQ(s.axisUntil, "");
    EXPECT_EQ(s.stationUntil, "");
    EXPECT_EQ(s.helperPinCodeMin, 15);
    EXPECT_TRUE(s.helperCodeEnabled);
    EXPECT_EQ(s.regulationsVersion, "");
    EXPECT_EQ(s.regulationsText, "");
}

TEST(VenueSettingsTest, ReadsSentValuesByTheReadersRules)
{
    // Conversions differ by field: times are trimmed, "7" is read as 7, 250.8 loses its fraction
    // and gives 250, and the number 4 becomes the version text "4". The text "abc" holds no
    // number, so the lock minutes return to 5. The regulations text keeps its leading spaces and
    // line break.
    const VenueSettings s = readVenueSettings(jsonObject(R"({
      "enabled": false, "closing_time": " 22:30 ", "retention_years": "7", "required_fields": ["phone", 3, null],
      "nearby_radius_m": 250.8, "accept_ferrin": false, "station_lock_minutes": "abc",
      "station_biometric_resume": false, "helper_code_enabled": false, "axis_until": " 21:00 ",
      "regulations_version": 4, "regulations_text": "  Rule 1.\n"
    })"));
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.closingTime, "22:30");
    EXPECT_EQ(s.retentionYears, 7);
    // The number 3 is kept as the text "3", while the null item is left out of the list.
    EXPECT_EQ(s.requiredFields, (QStringList { "phone", "3" }));
    EXPECT_EQ(s.nearbyRadiusM, 250);
    EXPECT_FALSE(s.acceptFerrin);
    EXPECT_EQ(s.stationLockMinutes, 5);
    EXPECT_FALSE(s.stationBiometricResume);
    EXPECT_FALSE(s.helperCodeEnabled);
    EXPECT_EQ(s.axisUntil, "21:00");
    EXPECT_EQ(s.regulationsVersion, "4");
    EXPECT_EQ(s.regulationsText, "  Rule 1.\n");
}

TEST(VenueSettingsTest, FlagsAndListsKeepTheirEdgeRules)
{
    struct Case {
        const char* json;
        bool enabled;
        QStringList requiredFields;
        QString closingTime;
        QString regulationsText;
    };
    const QStringList defaults { "address", "signature" };
    // A flag turns off for a JSON false alone: "false" in quotes, 0 and null leave it on. An empty
    // required_fields list is a real choice and stays empty, whereas null or a plain string brings
    // back the two defaults. A number sent as regulations_text gives empty text, unlike the
    // version field.
    const Case cases[] = {
        { R"({"enabled": "false"})", true, defaults, "20:00", "" },
        { R"({"enabled": 0, "required_fields": []})", true, {}, "20:00", "" },
        { R"({"enabled": null, "required_fields": null, "closing_time": ""})", true, defaults, "20:00", "" },
        { R"({"required_fields": "address", "regulations_text": 12})", true, defaults, "20:00", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const VenueSettings s = readVenueSettings(jsonObject(c.json));
        EXPECT_EQ(s.enabled, c.enabled);
        EXPECT_EQ(s.requiredFields, c.requiredFields);
        EXPECT_EQ(s.closingTime, c.closingTime);
        EXPECT_EQ(s.regulationsText, c.regulationsText);
    }
}

TEST(VenueSettingsTest, LockMinutesOutsideADayOrNotPositiveTakeTheDefault)
{
    struct Case {
        const char* value;
        qint64 minutes;
    };
    // Accepted values run from 1 to 1440, the minutes of one day, with both ends included, so 1441
    // gives 5. The two huge numbers check that a value beyond the range falls back to 5 instead of
    // wrapping or being cut to the limit.
    const Case cases[] = { { "0", 5 }, { "-3", 5 }, { "1441", 5 }, { "1e300", 5 },
        { "9223372036854775807", 5 }, { "1440", 1440 }, { "1", 1 }, { "\"30\"", 30 } };
    for (const Case& c : cases) {
        // The value is pasted into the JSON unquoted, so a case that needs a JSON string, such as
        // "30", carries its own quotes.
        const VenueSettings s = readVenueSettings(
            jsonObject(QStringLiteral(R"({"station_lock_minutes": %1})").arg(c.value).toUtf8().constData()));
        EXPECT_EQ(s.stationLockMinutes, c.minutes) << c.value;
    }
}
