/*
 * Checks how a server reply is read into the settings record: nothing in a reply makes the reading
 * fail. Values that are missing or cannot be read take a default, texts are trimmed, and list
 * entries that are no objects are skipped. One test reads an empty object and the other a reply
 * full of wrong types.
 */
#include "schedule/ScheduleSettings.h"

#include "core/records/RecordJson.h"

#include <gtest/gtest.h>

TEST(ScheduleSettingsTest, EmptyReplyGivesDefaults)
{
    const ScheduleSettings s = readScheduleSettings(QJsonObject {});
    EXPECT_EQ(s.slotMin, 30);
    EXPECT_EQ(s.instructorCapacity, 1);
    EXPECT_EQ(s.guestKeepDays, 90);
    EXPECT_TRUE(s.hours.isEmpty());
    EXPECT_TRUE(s.closedDays.isEmpty());
    EXPECT_TRUE(s.kinds.isEmpty());
    EXPECT_TRUE(s.capacities.isEmpty());
    EXPECT_TRUE(s.instructors.isEmpty());
}

TEST(ScheduleSettingsTest, ReadsListsAndIntegersStrictly)
{
    // The text "45" counts as an integer and the number 2.9 is cut to 2, but the text "30.5" is
    // refused and gives the default 90.
    const ScheduleSettings s = readScheduleSettings(jsonObject(R"({
      "slot_min": "45", "instructor_capacity": 2.9, "guest_keep_days": "30.5",
      "hours": [{"weekday": "1", "opens": " 09:00", "closes": "18:00 "}, "x", {"weekday": 7.9}],
      "closed_days": [{"day": " 2024-12-24 ", "reason": "Christmas Eve"}, {"day": 20241231}],
      "kinds": [{"id": "k-1", "builtin_key": "own_gun"}, 5],
      "capacities": [{"capacity": "3", "first_name": "Ewa", "last_name": "Lis", "person_id": " p-1 "},
                     {"capacity": "x", "last_name": "Kot"}, {"capacity": 2.9, "first_name": "Jan"},
                     {"capacity": "2.5"}, {}],
      "instructors": [{"first_name": " Ewa ", "last_name": " Lis ", "person_id": "p-1"}, {"person_id": "p-2"}]
    })"));
    EXPECT_EQ(s.slotMin, 45);
    EXPECT_EQ(s.instructorCapacity, 2);
    EXPECT_EQ(s.guestKeepDays, 90) << "a fraction in a text is no integer for the schedule";
    // The bare "x" is dropped, while 7.9 becomes weekday 7 and stays in the list with empty times.
    EXPECT_EQ(s.hours,
        (QList<ScheduleOpeningHours> { { .weekday = 1, .opens = "09:00", .closes = "18:00" },
            { .weekday = 7, .opens = {}, .closes = {} } }));
    // A day sent as a number is kept as its digits.
    EXPECT_EQ(s.closedDays,
        (QList<ScheduleClosedDay> {
            { .day = "2024-12-24", .reason = "Christmas Eve" }, { .day = "20241231", .reason = {} } }));
    ASSERT_EQ(s.kinds.size(), 1);
    EXPECT_EQ(s.kinds[0].builtinKey, QStringLiteral("own_gun"));
    // An unreadable or missing capacity becomes 1 and the entry stays, even without a person. A
    // single name part stands without a stray blank.
    EXPECT_EQ(s.capacities,
        (QList<ScheduleCapacityException> { { .capacity = 3, .name = "Ewa Lis", .personId = "p-1" },
            { .capacity = 1, .name = "Kot", .personId = {} },
            { .capacity = 2, .name = "Jan", .personId = {} }, { .capacity = 1, .name = {}, .personId = {} },
            { .capacity = 1, .name = {}, .personId = {} } }));
    EXPECT_EQ(s.instructors,
        (QList<ScheduleInstructor> {
            { .name = "Ewa Lis", .personId = "p-1" }, { .name = {}, .personId = "p-2" } }));
}
