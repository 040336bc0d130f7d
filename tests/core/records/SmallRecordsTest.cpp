/*
 * Short JSON texts are parsed by the jsonObject helper, passed to the readers of staff members and
 * station codes, and compared with the expected records. The hash goes the other way, from record
 * to JSON. Loosely typed, missing and surplus fields are part of the input.
 */
#include "core/records/RecordJson.h"
#include "core/records/StationPinHash.h"
#include "core/records/VenueStaffMember.h"
#include "core/records/VenueStationCode.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

TEST(SmallRecordsTest, StaffCapabilitiesAreTexts)
{
    // Numbers and booleans turn into text, null is dropped, and " pin " keeps its spaces. Anything
    // but a list gives no capabilities, even the single text "cash".
    const std::pair<const char*, QStringList> cases[] = {
        { R"({"capabilities": [1, "cash"]})", { "1", "cash" } },
        { R"({"capabilities": [true, null, " pin "]})", { "true", " pin " } },
        { R"({"capabilities": null})", {} },
        { R"({"capabilities": "cash"})", {} },
        { R"({})", {} },
    };
    for (const auto& [json, expected] : cases)
        EXPECT_EQ(readVenueStaffMember(jsonObject(json)).capabilities, expected) << json;

    const VenueStaffMember member = readVenueStaffMember(jsonObject(
        R"({"person_id": "p-1", "first_name": "Ewa", "last_name": "Lis", "role": "owner", "rank": 3})"));
    // The reply's "rank" has no field in the record and must not disturb the others.
    EXPECT_EQ(member,
        (VenueStaffMember {
            .personId = "p-1", .firstName = "Ewa", .lastName = "Lis", .role = "owner", .capabilities = {} }));
}

TEST(SmallRecordsTest, StationCodeDefaultsItsLifetime)
{
    const VenueStationCode code = readStationCode(jsonObject(
        R"({"code": "AB12", "label": "Front desk", "expires_at": "2024-05-06T10:00:00Z", "qr": "ZELMOR-STATION:AB12"})"));
    EXPECT_EQ(code.code, "AB12");
    EXPECT_EQ(code.label, "Front desk");
    EXPECT_EQ(code.expiresAt, QDateTime(QDate(2024, 5, 6), QTime(10, 0), Qt::UTC));
    // The reply has no ttl_min, so the default of 5 applies; the text "10" further down counts as
    // the number 10.
    EXPECT_EQ(code.ttlMin, 5);
    EXPECT_EQ(code.qr, "ZELMOR-STATION:AB12");
    EXPECT_EQ(readStationCode(jsonObject(R"({"ttl_min": "10"})")).ttlMin, 10);
}

TEST(SmallRecordsTest, PinHashJsonHoldsItsThreeFields)
{
    const QJsonObject json = pinHashToJson({ .salt = "c2FsdA==", .hash = "aGFzaA==", .iterations = 600000 });
    EXPECT_EQ(json, jsonObject(R"({"salt": "c2FsdA==", "hash": "aGFzaA==", "iterations": 600000})"));
    // The iterations must be a JSON number, not the text "600000".
    EXPECT_TRUE(json.value("iterations").isDouble());
}
