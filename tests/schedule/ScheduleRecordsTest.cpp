/*
 * Checks how server replies become schedule and booking records, mostly with replies that are
 * incomplete or have values of the wrong type. The readers are expected to go on with defaults and
 * to drop list entries that are not maps, so one bad value does not lose the rest of the reply.
 * Optional fields keep the difference between a value that is missing and one that is there but
 * empty. The last test goes the other way and turns a booking's detail back into a payload for a
 * new booking.
 */
#include "schedule/ScheduleRecords.h"

#include "schedule/BookingRecords.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// A text that does not parse gives an empty object and no error, so a typo in a test's JSON looks
// like an empty reply.
QJsonObject parsed(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(ScheduleRecordsTest, ReadsAFullDay)
{
    // Good and bad values are mixed on purpose of comparison: lanes and bookings each hold a bare
    // text beside a map, the slot length is a text, and persons is not a number.
    const ScheduleDay day = readScheduleDay(parsed(R"({
      "day": "2025-03-10", "today": true, "now": "10:15", "slot_min": "45",
      "hours": {"opens": "08:00", "closes": "20:00"},
      "lanes": [{"id": "l1", "name": "Lane 1", "kind": "regular", "inactive": true, "sort": 3}, "x"],
      "kinds": [{"id": "k1", "name": "Own gun", "color": "teal"}],
      "staff": [{"person_id": "p1", "first_name": " Ala ", "last_name": "Nowak", "present": true,
                 "shifts": [{"id": "s1", "starts": "8:00", "ends": "12:00", "roles": ["lead", 3, null],
                             "note": ""}]}],
      "bookings": ["text", {"id": "b1", "day": "2025-03-10", "starts": "10:00", "ends": "11:00",
                   "kind_id": "k1", "lane_ids": ["l1", null, 7], "persons": "abc", "series_id": "s",
                   "state": "cancelled", "has_note": "true"}],
      "blocks": [{"id": "x1", "starts": "9:00", "ends": "10:00", "helper_id": "h1", "reason": "ill",
                  "sudden": true}],
      "problems": [{"type": "no_instructor", "booking_id": "b1",
                    "fixes": [{"action": "move_lanes", "lane_ids": ["l2"]}, {"action": "set_instructor",
                               "person_id": "p1"}]}],
      "free_now": {}
    })"));
    EXPECT_TRUE(day.today);
    EXPECT_EQ(day.now, QStringLiteral("10:15"));
    EXPECT_EQ(day.slotMin, 45);
    EXPECT_EQ(day.opens, QStringLiteral("08:00"));
    EXPECT_FALSE(day.closed);
    // The bare text "x" is gone from the lanes, which leaves one.
    ASSERT_EQ(day.lanes.size(), 1);
    EXPECT_EQ(day.lanes[0], (ScheduleLane { "l1", "Lane 1", "regular", true }));
    ASSERT_EQ(day.staff.size(), 1);
    EXPECT_EQ(day.staff[0].firstName, "Ala");
    // The null role is dropped and the number 3 becomes a text, as with the lane ids of the
    // booking below.
    EXPECT_EQ(day.staff[0].shifts[0].roles, (QStringList { "lead", "3" }));
    // An empty note counts as no note.
    EXPECT_EQ(day.staff[0].shifts[0].note, std::nullopt);
    ASSERT_EQ(day.bookings.size(), 1);
    const ScheduleBooking& booking = day.bookings[0];
    EXPECT_EQ(booking.laneIds, (QStringList { "l1", "7" }));
    // Persons falls back to 1 because "abc" is no number, and version falls back to 1 because it
    // was not sent.
    EXPECT_EQ(booking.persons, 1);
    EXPECT_EQ(booking.version, 1);
    // The text "true" is not a boolean, so the flag stays off.
    EXPECT_FALSE(booking.hasNote);
    EXPECT_TRUE(booking.isCancelled());
    EXPECT_EQ(day.blocks[0].helperId, QStringLiteral("h1"));
    // A block for a helper has no lane, and code that places blocks can tell the two kinds apart
    // by which id is set.
    EXPECT_EQ(day.blocks[0].laneId, std::nullopt);
    ASSERT_EQ(day.problems[0].fixes.size(), 2);
    EXPECT_EQ(day.problems[0].fixes[1].personId, QStringLiteral("p1"));
    // An empty map still gives a record with default counts. A reply without the key gives no
    // record at all, as the next test shows.
    EXPECT_EQ(day.freeNow, ScheduleFreeNow {});
}

// Runs the same small replies through the day reader and the week day reader, so the two cannot
// drift apart in how they read hours and closure.
TEST(ScheduleRecordsTest, HoursClosureAndFreeNowFollowTheShapeOfTheirMaps)
{
    struct Case {
        const char* json;
        std::optional<QString> opens;
        bool closed;
        std::optional<QString> reason;
    };
    // An empty hours map gives opening times that are present but empty, while null or a text
    // gives none. A day is closed when the closure is a map, even with an empty reason; a bare
    // true does not close it.
    const Case cases[] = {
        { R"({"hours": {}})", QString(), false, std::nullopt },
        { R"({"hours": null})", std::nullopt, false, std::nullopt },
        { R"({"hours": "08:00"})", std::nullopt, false, std::nullopt },
        { R"({"closed": {"reason": ""}})", std::nullopt, true, std::nullopt },
        { R"({"closed": {"reason": " Holiday "}})", std::nullopt, true, QStringLiteral("Holiday") },
        { R"({"closed": true})", std::nullopt, false, std::nullopt },
    };
    for (const Case& c : cases) {
        const ScheduleDay day = readScheduleDay(parsed(c.json));
        const ScheduleWeekDay weekDay = readScheduleWeekDay(parsed(c.json));
        EXPECT_EQ(day.opens, c.opens) << c.json;
        // Compared with the expected opening time, since in these cases both times are present and
        // empty or both are missing.
        EXPECT_EQ(day.closes, c.opens) << c.json;
        EXPECT_EQ(day.closed, c.closed) << c.json;
        EXPECT_EQ(day.reason, c.reason) << c.json;
        EXPECT_EQ(weekDay.opens, c.opens) << c.json;
        EXPECT_EQ(weekDay.closed, c.closed) << c.json;
        EXPECT_EQ(weekDay.reason, c.reason) << c.json;
    }
    // An empty reply is an empty day with the default slot.
    EXPECT_EQ(readScheduleDay({}), ScheduleDay {});
    EXPECT_EQ(readScheduleDay({}).freeNow, std::nullopt);
    // A zero that was sent stays zero. The default slot replaces a missing value and not this one,
    // so code that divides by the slot length has to reckon with it.
    EXPECT_EQ(readScheduleDay(parsed(R"({"slot_min": 0})")).slotMin, 0);
}

TEST(ScheduleRecordsTest, ReadsAWeekAndBuildsADayOfIt)
{
    // The week keeps lanes, kinds and slot length once for all its days, and each day brings its
    // own hours and shorter entries.
    const ScheduleWeek week = readScheduleWeek(parsed(R"({
      "monday": "2025-03-10", "slot_min": 15,
      "lanes": [{"id": "l1", "name": "A"}], "kinds": [{"id": "k1"}],
      "days": [{"day": "2025-03-10", "hours": {"opens": "9:00", "closes": "17:00"}, "problem_count": "2",
                "staff": [{"first_name": "Ala", "last_name": "N", "starts": "9:00", "ends": "12:00"}],
                "bookings": [{"id": "b1", "starts": "9:00", "ends": "10:00", "kind_id": "k1",
                              "lane_ids": "l1"}],
                "blocks": [{"starts": "9:00", "ends": "9:30"}]}]
    })"));
    ASSERT_EQ(week.days.size(), 1);
    const ScheduleWeekDay& monday = week.days[0];
    EXPECT_EQ(monday.problemCount, 2);
    // A shift in the week carries the first name and the times; the last name sent with it is not
    // kept.
    EXPECT_EQ(monday.staff[0], (ScheduleWeekShift { "Ala", "9:00", "12:00" }));
    // A lone text is not a list, so the booking ends up without lanes instead of with l1.
    EXPECT_TRUE(monday.bookings[0].laneIds.isEmpty());
    // The block sends just its two times, and its last field reads as empty text.
    EXPECT_EQ(monday.blocks[0], (ScheduleWeekBlock { "9:00", "9:30", "" }));

    // Slot length, lanes and kinds come from the week, and date and hours from the chosen day. The
    // bookings are left empty although Monday has one, so the result is a frame for a day and not
    // its full contents.
    const ScheduleDay day = scheduleDayFromWeek(week, monday);
    EXPECT_EQ(day.day, "2025-03-10");
    EXPECT_EQ(day.slotMin, 15);
    EXPECT_EQ(day.opens, QStringLiteral("9:00"));
    EXPECT_EQ(day.lanes, week.lanes);
    EXPECT_EQ(day.kinds, week.kinds);
    EXPECT_FALSE(day.today);
    EXPECT_TRUE(day.bookings.isEmpty());
    // A date outside the week gives a null pointer, which callers have to check for.
    EXPECT_EQ(week.findDay("2025-03-11"), nullptr);
}

TEST(ScheduleRecordsTest, PeopleComeBeforeHelpersAndKeyByPersonThenHelper)
{
    // The helpers stand first in the JSON and still end up last, while the people keep the order
    // they were sent in.
    const SchedulePeople people = readSchedulePeople(parsed(R"({
      "helpers": [{"helper_id": "h1", "first_name": "Olek"}],
      "people": [{"person_id": "p2", "helper_id": "h9", "is_instructor": true, "can_lead": "true"},
                 {"person_id": "p1"}]
    })"));
    ASSERT_EQ(people.people.size(), 3);
    // p2 has a helper id as well, and the person id wins. The helper id serves as the key when
    // there is no person id, and with neither the key is empty.
    EXPECT_EQ(schedulePersonKey(people.people[0]), "p2");
    EXPECT_EQ(schedulePersonKey(people.people[1]), "p1");
    EXPECT_EQ(schedulePersonKey(people.people[2]), "h1");
    EXPECT_TRUE(people.people[0].isInstructor);
    // can_lead was sent as a text, so it does not count as true.
    EXPECT_FALSE(people.people[0].canLead);
    EXPECT_EQ(schedulePersonKey(SchedulePerson {}), "");
}

TEST(BookingRecordsTest, ReadsASaveResultWithDefaults)
{
    // The version is missing and one skipped entry is a bare text. The result still has version 1
    // and the two readable skipped days, the first with an empty reason.
    const BookingSaveResult result = readBookingSaveResult(parsed(R"({
      "id": "b1", "warnings": [{"type": "instructor_over", "booking_id": "b1"}],
      "skipped": [{"day": "2025-03-17"}, "x", {"day": "2025-03-24", "reason": "lane_taken"}],
      "series_problem_days": ["2025-03-31"]
    })"));
    EXPECT_EQ(result.version, 1);
    ASSERT_EQ(result.warnings.size(), 1);
    EXPECT_EQ(
        result.skipped, (QList<BookingSkippedDay> { { "2025-03-17", "" }, { "2025-03-24", "lane_taken" } }));
    EXPECT_EQ(result.seriesProblemDays, QStringList { "2025-03-31" });
    EXPECT_EQ(readBookingSaveResult({}), BookingSaveResult {});
}

TEST(BookingRecordsTest, ReadsADetailWithItsInstructorSeriesAndHistory)
{
    struct Case {
        const char* json;
        std::optional<QString> instructor;
        std::optional<QString> seriesFrom;
    };
    // The name joins first and last name without outer spaces. An instructor map with an id but no
    // names gives a name that is present and empty, so a booking with an unnamed instructor
    // differs from one without any. An empty map or a text counts as no instructor.
    const Case cases[] = {
        { R"({"instructor": {"first_name": "Jan", "last_name": " Kos "}, "series": {"from_day": "2025-03-03"}})",
            QStringLiteral("Jan Kos"), QStringLiteral("2025-03-03") },
        { R"({"instructor": {"id": "p1"}, "series": "s1"})", QString(), std::nullopt },
        { R"({"instructor": {}})", std::nullopt, std::nullopt },
        { R"({"instructor": "Jan"})", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        const BookingDetail detail = readBookingDetail(parsed(c.json));
        EXPECT_EQ(detail.instructorName, c.instructor) << c.json;
        EXPECT_EQ(detail.seriesFromDay, c.seriesFrom) << c.json;
        EXPECT_EQ(detail.seriesToDay, std::nullopt) << c.json;
    }

    // The booking's own fields lie in the same map as the detail's extras, so one reply fills
    // both.
    const BookingDetail detail = readBookingDetail(parsed(R"({
      "id": "b1", "persons": 3, "version": 4, "lane_ids_cancelled": ["l1"],
      "events": [{"kind": "changed", "created_at": "2025-03-10T10:00:00Z", "actor_first_name": "Ala",
                  "payload": {"fields": ["starts"], "note": true}},
                 {"kind": "created", "created_at": "yesterday", "payload": [1]}]
    })"));
    EXPECT_EQ(detail.booking.id, "b1");
    EXPECT_EQ(detail.booking.version, 4);
    ASSERT_EQ(detail.events.size(), 2);
    EXPECT_EQ(detail.events[0].createdAt, QDateTime(QDate(2025, 3, 10), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(detail.events[0].payload.value("fields").toArray().size(), 1);
    // A time that cannot be read leaves the entry in the history without a time, and a payload
    // that is a list reads as an empty map.
    EXPECT_EQ(detail.events[1].createdAt, std::nullopt);
    EXPECT_TRUE(detail.events[1].payload.isEmpty());
}

TEST(BookingRecordsTest, CopyPayloadCarriesTheContentsButNeverTheIdentity)
{
    BookingDetail detail;
    detail.booking = readScheduleBooking(QJsonDocument::fromJson(R"({"id": "b1", "day": "2025-03-10",
        "starts": "10:00", "ends": "11:00", "kind_id": "k1", "lane_ids": ["l1"], "persons": 2, "series_id": "s1",
        "state": "confirmed", "version": 5, "has_note": true})")
                                             .object());
    // Lanes remembered from a cancellation must not matter while the booking is confirmed, so the
    // payload below still has l1.
    detail.laneIdsCancelled = { "l9" };

    // Compares the whole object, so an extra key would fail too. The day is the one asked for, the
    // rest is copied, and fields without a value, such as the instructor, add no key.
    EXPECT_EQ(bookingPayloadFrom(detail, "2025-03-17"),
        (QJsonObject { { "day", "2025-03-17" }, { "starts", "10:00" }, { "ends", "11:00" },
            { "kind_id", "k1" }, { "lane_ids", QJsonArray { "l1" } }, { "persons", 2 } }));

    // For a cancelled booking the lanes come from the list kept at cancellation, here l9. Lanes
    // passed in by the caller win over both lists.
    detail.booking.state = "cancelled";
    EXPECT_EQ(bookingPayloadFrom(detail, "2025-03-17").value("lane_ids"), (QJsonArray { "l9" }));
    EXPECT_EQ(bookingPayloadFrom(detail, "2025-03-17", {}, {}, QStringList { "l2", "l3" }).value("lane_ids"),
        (QJsonArray { "l2", "l3" }));
    detail.laneIdsCancelled.clear();
    // With no lanes kept from the cancellation, the booking's own lanes are used again.
    EXPECT_EQ(bookingPayloadFrom(detail, "2025-03-17").value("lane_ids"), (QJsonArray { "l1" }));

    // The optional fields are filled now, so each of them must appear in the payload, while the
    // price item stays unset and must stay out.
    detail.booking.instructorId = QStringLiteral("p1");
    detail.booking.guestName = QStringLiteral("Guest");
    detail.guestPhone = QStringLiteral("600");
    detail.note = QStringLiteral("n");
    // The new times replace 10:00 and 11:00. In the calls above they were left out or empty, and
    // the booking's own times were kept.
    const QJsonObject moved
        = bookingPayloadFrom(detail, "2025-03-18", QStringLiteral("12:00"), QStringLiteral("13:30"));
    EXPECT_EQ(moved.value("starts"), "12:00");
    EXPECT_EQ(moved.value("ends"), "13:30");
    EXPECT_EQ(moved.value("instructor_id"), "p1");
    EXPECT_EQ(moved.value("guest_phone"), "600");
    EXPECT_EQ(moved.value("note"), "n");
    EXPECT_FALSE(moved.contains("price_item_id"));
    // An id, version or series in the payload would tie the copy to the booking it was made from.
    EXPECT_FALSE(moved.contains("id") || moved.contains("version") || moved.contains("series_id"));
}
