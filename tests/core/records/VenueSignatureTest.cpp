/*
 * Covers both directions of the signature format: readSignature turns JSON into strokes of points
 * with a canvas size, or into none, and signatureToJson writes them back. Reading forgives single
 * bad points and strokes but rejects the whole signature when the size is unusable or no point is
 * left. Writing rounds coordinates, so a signature that is written and read again may differ
 * slightly.
 */
#include "core/records/VenueSignature.h"

#include "core/records/RecordJson.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <limits>

TEST(VenueSignatureTest, ReadsStrokesAndSkipsMalformedItems)
{
    // A point needs two numeric coordinates: [7], ["8", 9] and 4 are skipped, while extra items
    // are ignored. Time is cut toward zero, so 12.9 gives 12 and -3.7 gives -3; a missing or
    // quoted time gives 0 and keeps the point. Strokes without points disappear.
    const auto signature = readSignature(jsonValue(R"({
      "strokes": [
        [[1.26, 3.04], [5, 6, 12.9], [7], ["8", 9], [1, 2, -3.7, "extra"], 4],
        [],
        "stroke",
        [[0.25, -0.25, "40"]]
      ],
      "w": 300, "h": 150.5
    })"));
    ASSERT_TRUE(signature.has_value());
    EXPECT_EQ(signature->width, 300);
    EXPECT_EQ(signature->height, 150.5);
    EXPECT_EQ(signature->strokes,
        (QList<VenueSignatureStroke> {
            { { .x = 1.26, .y = 3.04, .t = 0 }, { .x = 5, .y = 6, .t = 12 }, { .x = 1, .y = 2, .t = -3 } },
            { { .x = 0.25, .y = -0.25, .t = 0 } } }));
}

TEST(VenueSignatureTest, UnreadableSignaturesAreNone)
{
    // Width and height must both be positive JSON numbers, so "100" in quotes counts as missing.
    // The last case has four strokes but no readable point, which is treated like an empty list.
    const char* const cases[] = {
        R"(null)",
        R"([[[1, 2]]])",
        R"({"strokes": [[[1, 2]]], "w": 0, "h": 100})",
        R"({"strokes": [[[1, 2]]], "w": 100, "h": -1})",
        R"({"strokes": [[[1, 2]]], "w": "100", "h": 100})",
        R"({"strokes": [[[1, 2]]], "h": 100})",
        R"({"strokes": "[[[1, 2]]]", "w": 100, "h": 100})",
        R"({"strokes": [], "w": 100, "h": 100})",
        R"({"strokes": [[], [[1]], [["1", "2"]], 5], "w": 100, "h": 100})",
    };
    for (const char* json : cases)
        EXPECT_EQ(readSignature(jsonValue(json)), std::nullopt) << json;

    // JSON text has no way to write infinity, so the value is put into the object in code.
    QJsonObject infinite = jsonObject(R"({"strokes": [[[1, 2]]], "h": 100})");
    infinite.insert("w", std::numeric_limits<double>::infinity());
    EXPECT_EQ(readSignature(infinite), std::nullopt);
}

TEST(VenueSignatureTest, WritesPointsRoundedToOneDecimal)
{
    // Halves round away from zero: 0.25 becomes 0.3 and -0.25 becomes -0.3, while 2.04 becomes
    // 2.0. Times are written unchanged.
    const VenueSignature signature {
        .strokes = { { { .x = 1.26, .y = 3.04, .t = 0 }, { .x = 0.25, .y = -0.25, .t = 12 } }, {},
            { { .x = 2.04, .y = 7, .t = 99 } } },
        .width = 300,
        .height = 150.5,
    };
    const QJsonObject json = signatureToJson(signature);
    EXPECT_EQ(json, jsonObject(R"({"strokes": [[[1.3, 3.0, 0], [0.3, -0.3, 12]], [[2.0, 7, 99]]],
                                   "w": 300, "h": 150.5})"));
    const auto reread = readSignature(json);
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->strokes.size(), 2) << "the empty stroke is left out";
}
