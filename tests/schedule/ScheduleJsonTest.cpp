/*
 * Pins down how the schedule's JSON helpers treat values of an unexpected type: they fall back to
 * a default, an empty list or no value. The first tests cover the helpers for integers, maps and
 * texts one by one. The last test reads whole booking kinds, where the same rules show up field by
 * field.
 */
#include "schedule/ScheduleJson.h"

#include "schedule/ScheduleBookingKind.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

namespace {

// QJsonDocument reads only an object or an array at the top level, so the value is wrapped in a
// list and taken out again. This lets a test pass a bare number or text.
QJsonValue parsed(const char* json)
{
    return QJsonDocument::fromJson(QByteArray("[") + json + "]").array().at(0);
}

} // namespace

TEST(ScheduleJsonTest, IntegersTruncateNumbersAndParseIntegerTextsOnly)
{
    // Differs from every value the table expects from a successful read, so a fallback cannot be
    // mistaken for one.
    const qint64 fallback = 9;
    // Numbers lose their fraction towards zero, so -2.9 gives -2, but a text with a fraction or an
    // exponent is refused whole. The text 9223372036854775808 is one above the largest qint64 and
    // also gives the fallback.
    const std::pair<QJsonValue, qint64> cases[] = {
        { parsed("12"), 12 },
        { parsed("2.9"), 2 },
        { parsed("-2.9"), -2 },
        { parsed("9223372036854775807"), std::numeric_limits<qint64>::max() },
        { parsed("1e300"), fallback },
        { QJsonValue(std::numeric_limits<double>::quiet_NaN()), fallback },
        { QJsonValue(-std::numeric_limits<double>::infinity()), fallback },
        { QJsonValue(" 7 "), 7 },
        { QJsonValue("-7"), -7 },
        { QJsonValue("4.7"), fallback },
        { QJsonValue("1e3"), fallback },
        { QJsonValue("9223372036854775808"), fallback },
        { QJsonValue("x"), fallback },
        { QJsonValue(true), fallback },
        { QJsonValue(QJsonValue::Null), fallback },
        { QJsonValue(QJsonArray { 1 }), fallback },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(scheduleJsonInt(value, fallback), expected)
            << QJsonDocument(QJsonArray { value }).toJson().data();
    EXPECT_EQ(scheduleJsonInt(QJsonValue("x")), 0);
}

TEST(ScheduleJsonTest, MapListKeepsMapsInOrder)
{
    // The number and the null are dropped without leaving a gap, and a single map that is not in a
    // list counts as no list.
    const QList<QJsonObject> maps = scheduleJsonMapList(parsed(R"([{"a": 1}, 2, null, {"b": 2}])"));
    ASSERT_EQ(maps.size(), 2);
    EXPECT_TRUE(maps[0].contains("a"));
    EXPECT_TRUE(maps[1].contains("b"));
    EXPECT_TRUE(scheduleJsonMapList(parsed(R"({"a": 1})")).isEmpty());
}

TEST(ScheduleJsonTest, TextListsSkipNoneAndKeepTextsAsSent)
{
    // Spaces stay here, unlike in the ids read below, and numbers and booleans become their text.
    EXPECT_EQ(scheduleJsonTextList(parsed(R"([" a ", null, 7, true, 2.5])")),
        (QStringList { " a ", "7", "true", "2.5" }));
    EXPECT_TRUE(scheduleJsonTextList(parsed(R"("a")")).isEmpty());
    EXPECT_TRUE(scheduleJsonMapOrEmpty(parsed("[{}]")).isEmpty());
}

TEST(ScheduleJsonTest, ReadsBookingKinds)
{
    // Id and colour lose their outer spaces, and the sort sent as text is read as a number. Active
    // is sent as false because true is its default and would prove nothing.
    const ScheduleBookingKind kind = readScheduleBookingKind(parsed(R"({
      "id": " k-1 ", "builtin_key": "instructor", "name": "Lesson", "color": " teal ", "needs_instructor": true,
      "lane_kinds": ["regular", 3, "room"], "price_item_id": "p-1", "sort": "2", "active": false,
      "external_allowed": true
    })")
                                                                 .toObject());
    EXPECT_EQ(kind,
        (ScheduleBookingKind { .id = "k-1",
            .builtinKey = QStringLiteral("instructor"),
            .name = QStringLiteral("Lesson"),
            .color = "teal",
            .needsInstructor = true,
            .laneKinds = { "regular", "3", "room" },
            .priceItemId = QStringLiteral("p-1"),
            .sort = 2,
            .active = false,
            .externalAllowed = true }));

    // Flags take real booleans only: the text "true" does not set needsInstructor, and the text
    // "false" leaves active at its default of true. An empty name reads as no name.
    const ScheduleBookingKind own = readScheduleBookingKind(parsed(R"({
      "id": "k-2", "builtin_key": null, "name": "", "needs_instructor": "true", "lane_kinds": "regular",
      "sort": "2.5", "active": "false", "external_allowed": 1
    })")
                                                                .toObject());
    EXPECT_EQ(own.builtinKey, std::nullopt);
    EXPECT_EQ(own.name, std::nullopt);
    EXPECT_FALSE(own.needsInstructor);
    EXPECT_TRUE(own.laneKinds.isEmpty());
    EXPECT_EQ(own.sort, 0);
    EXPECT_TRUE(own.active);
    EXPECT_FALSE(own.externalAllowed);
}
