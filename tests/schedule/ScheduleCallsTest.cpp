/*
 * Runs the schedule calls against a fake backend and checks both directions: the exact parameters
 * that go out and what the reply turns into. A test registers a reply under a function name, runs
 * the task to its end, then looks at the result or at the last request recorded for that name. One
 * table with one loop covers the parameters, while the other tests feed odd replies, a catalogue
 * to filter and database errors. The reply must be registered before the call runs, and a later
 * one for the same name takes its place.
 */
#include "schedule/ScheduleCalls.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/RpcClient.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

// The server must be declared before rpc, since members are initialised in that order and rpc
// needs the server's address. Google Test builds a new fixture for each test, so replies and
// recorded requests do not carry over.
struct ScheduleCallsFixture : ::testing::Test {
    FakeBackend server;
    ScheduleRpc rpc = std::make_shared<RpcClient>(BackendClient::create(server.url(), u"publishable"_s));
    const QString org = u"o1"_s;
    const QString venue = u"v1"_s;

    // Sees just the latest request for a function, so read it before calling the same function
    // again.
    QJsonObject sent(const QString& function) const { return server.lastRpc(function).json(); }
};

// Adds the two ids shared by the cases. They repeat the org and venue of the fixture, so a change
// there has to be made here too.
QJsonObject venueParams(QJsonObject more)
{
    more.insert(u"p_org"_s, u"o1"_s);
    more.insert(u"p_venue"_s, u"v1"_s);
    return more;
}

// Drops the result so that tasks of different types fit the one signature of Case::run. The task
// is taken by value, which keeps it alive in the coroutine until it has finished.
template<typename T> QCoro::Task<void> ignoring(QCoro::Task<T> task)
{
    co_await std::move(task);
}

} // namespace

TEST_F(ScheduleCallsFixture, EveryCallSendsExactlyItsParameters)
{
    struct Case {
        const char* function;
        // A function and not a started task, because the call must not be made until the loop has
        // registered its reply.
        std::function<QCoro::Task<void>()> run;
        // Compared as a whole object, so an extra key fails just as a missing one does. An
        // optional value that is not set must therefore be absent, not sent as null.
        QJsonObject expected;
    };
    const QJsonObject booking { { u"starts"_s, u"10:00"_s } };
    const Case cases[] = {
        { "lodan_venue_schedule_week",
            [&] { return ignoring(loadScheduleWeek(rpc, org, venue, u"2025-03-10"_s)); },
            venueParams({ { u"p_monday"_s, u"2025-03-10"_s } }) },
        { "lodan_venue_schedule_day",
            [&] { return ignoring(loadScheduleDay(rpc, org, venue, u"2025-03-12"_s)); },
            venueParams({ { u"p_day"_s, u"2025-03-12"_s } }) },
        { "lodan_venue_schedule_staff", [&] { return ignoring(fetchScheduleStaff(rpc, org, venue)); },
            venueParams({}) },
        { "lodan_venue_catalog", [&] { return ignoring(fetchBookablePriceItems(rpc, org, venue)); },
            venueParams({}) },
        { "lodan_venue_booking_save", [&] { return ignoring(saveBooking(rpc, org, venue, booking)); },
            venueParams({ { u"p_booking"_s, booking }, { u"p_scope"_s, u"one"_s },
                { u"p_accept_capacity"_s, false } }) },
        { "lodan_venue_booking_save",
            [&] {
                // With options set, the id and version are sent, and following and true replace
                // the defaults one and false seen in the case before. The empty booking still goes
                // out as an empty object.
                SaveBookingOptions options;
                options.id = u"b1"_s;
                options.version = 3;
                options.scope = u"following"_s;
                options.acceptCapacity = true;
                return ignoring(saveBooking(rpc, org, venue, {}, options));
            },
            venueParams({ { u"p_id"_s, u"b1"_s }, { u"p_version"_s, 3 }, { u"p_booking"_s, QJsonObject {} },
                { u"p_scope"_s, u"following"_s }, { u"p_accept_capacity"_s, true } }) },
        { "lodan_venue_booking_get", [&] { return ignoring(fetchBookingDetail(rpc, org, venue, u"b1"_s)); },
            venueParams({ { u"p_id"_s, u"b1"_s } }) },
        { "lodan_venue_booking_cancel", [&] { return cancelBooking(rpc, org, venue, u"b1"_s, 4); },
            venueParams({ { u"p_id"_s, u"b1"_s }, { u"p_version"_s, 4 }, { u"p_scope"_s, u"one"_s } }) },
        { "lodan_venue_block_add",
            [&] {
                // A block on lanes sends no person key. The reason is trimmed, and p_sudden is
                // sent as false even though the draft never sets it.
                ScheduleBlockDraft block;
                block.day = u"2025-03-12"_s;
                block.starts = u"09:00"_s;
                block.ends = u"10:00"_s;
                block.laneIds = QStringList { u"l1"_s, u"l2"_s };
                block.reason = u" repair "_s;
                return ignoring(addScheduleBlock(rpc, org, venue, block));
            },
            venueParams({ { u"p_day"_s, u"2025-03-12"_s }, { u"p_starts"_s, u"09:00"_s },
                { u"p_ends"_s, u"10:00"_s }, { u"p_lane_ids"_s, QJsonArray { u"l1"_s, u"l2"_s } },
                { u"p_reason"_s, u"repair"_s }, { u"p_sudden"_s, false } }) },
        { "lodan_venue_block_add",
            [&] {
                // A block on a person leaves out p_lane_ids altogether instead of sending an empty
                // list. The end 24:00 goes through as text, unchanged.
                ScheduleBlockDraft block;
                block.day = u"2025-03-12"_s;
                block.starts = u"09:00"_s;
                block.ends = u"24:00"_s;
                block.personId = u"p1"_s;
                block.reason = u"ill"_s;
                block.sudden = true;
                return ignoring(addScheduleBlock(rpc, org, venue, block));
            },
            venueParams(
                { { u"p_day"_s, u"2025-03-12"_s }, { u"p_starts"_s, u"09:00"_s }, { u"p_ends"_s, u"24:00"_s },
                    { u"p_person"_s, u"p1"_s }, { u"p_reason"_s, u"ill"_s }, { u"p_sudden"_s, true } }) },
        { "lodan_venue_block_remove", [&] { return removeScheduleBlock(rpc, org, venue, u"x1"_s); },
            venueParams({ { u"p_id"_s, u"x1"_s } }) },
        { "lodan_venue_schedule_suggest",
            [&] {
                // The last argument is the booking to leave out of account; without one, p_except
                // is not sent. The test of tolerant replies below passes b1 and finds it there.
                return ignoring(suggestBookingResources(
                    rpc, org, venue, u"2025-03-12"_s, u"10:00"_s, u"11:00"_s, u"k1"_s, std::nullopt));
            },
            venueParams({ { u"p_day"_s, u"2025-03-12"_s }, { u"p_starts"_s, u"10:00"_s },
                { u"p_ends"_s, u"11:00"_s }, { u"p_kind"_s, u"k1"_s } }) },
        { "lodan_venue_schedule_settings_get",
            [&] { return ignoring(fetchScheduleSettings(rpc, org, venue)); }, venueParams({}) },
        { "lodan_venue_schedule_settings_save",
            [&] {
                // The hours are given with weekday 5 first and go out sorted, weekday 1 before 5.
                return ignoring(saveScheduleSettings(rpc, org, venue, 15, 2, 30,
                    { { 5, u"10:00"_s, u"18:00"_s }, { 1, u"08:00"_s, u"20:00"_s } }));
            },
            venueParams(
                { { u"p_slot_min"_s, 15 }, { u"p_instructor_capacity"_s, 2 }, { u"p_guest_keep_days"_s, 30 },
                    { u"p_hours"_s,
                        QJsonArray {
                            QJsonObject { { u"weekday"_s, 1 }, { u"opens"_s, u"08:00"_s },
                                { u"closes"_s, u"20:00"_s } },
                            QJsonObject { { u"weekday"_s, 5 }, { u"opens"_s, u"10:00"_s },
                                { u"closes"_s, u"18:00"_s } },
                        } } }) },
        { "lodan_venue_closed_day_set", [&] { return setClosedDay(rpc, org, venue, u"2025-12-24"_s, false); },
            venueParams({ { u"p_day"_s, u"2025-12-24"_s }, { u"p_on"_s, false } }) },
        { "lodan_venue_booking_kind_save",
            [&] {
                // A name of blanks is left out like one that was never set, and so is the missing
                // id. The flags are always part of the request here: external is false and active
                // is true by default. The lane kinds go out with regular before room.
                BookingKindDraft kind;
                kind.name = u"  "_s;
                kind.color = u"teal"_s;
                kind.needsInstructor = true;
                kind.laneKinds = { u"room"_s, u"regular"_s };
                kind.sort = 4;
                return saveBookingKind(rpc, org, venue, kind);
            },
            venueParams({ { u"p_color"_s, u"teal"_s }, { u"p_needs_instructor"_s, true },
                { u"p_external_allowed"_s, false }, { u"p_active"_s, true },
                { u"p_lane_kinds"_s, QJsonArray { u"regular"_s, u"room"_s } }, { u"p_sort"_s, 4 } }) },
        { "lodan_venue_staff_capacity_set",
            [&] { return setStaffCapacity(rpc, org, venue, u"p1"_s, std::nullopt); },
            venueParams({ { u"p_person"_s, u"p1"_s } }) },
        { "lodan_venue_shift_save",
            [&] {
                // The roles go out as lead, lodan although the draft lists them the other way
                // round. The note is trimmed, and with a helper id alone there is no p_person key.
                ShiftDraft shift;
                shift.id = u"s1"_s;
                shift.day = u"2025-03-12"_s;
                shift.helperId = u"h1"_s;
                shift.starts = u"08:00"_s;
                shift.ends = u"12:00"_s;
                shift.roles = { u"lodan"_s, u"lead"_s };
                shift.note = u" early "_s;
                return saveShift(rpc, org, venue, shift);
            },
            venueParams({ { u"p_id"_s, u"s1"_s }, { u"p_day"_s, u"2025-03-12"_s }, { u"p_helper"_s, u"h1"_s },
                { u"p_starts"_s, u"08:00"_s }, { u"p_ends"_s, u"12:00"_s },
                { u"p_roles"_s, QJsonArray { u"lead"_s, u"lodan"_s } }, { u"p_note"_s, u"early"_s } }) },
        { "lodan_venue_shift_delete", [&] { return deleteShift(rpc, org, venue, u"s1"_s); },
            venueParams({ { u"p_id"_s, u"s1"_s } }) },
        { "lodan_venue_shift_copy_week",
            [&] { return ignoring(copyShiftWeek(rpc, org, venue, u"2025-03-03"_s, u"2025-03-10"_s)); },
            venueParams({ { u"p_from_monday"_s, u"2025-03-03"_s }, { u"p_to_monday"_s, u"2025-03-10"_s } }) },
    };
    for (const Case& c : cases) {
        const QString function = QString::fromLatin1(c.function);
        // An empty map is enough for each call in the table to finish; what the reply turns into
        // is tested separately below.
        server.onRpc(function, QJsonObject {});
        runTask(c.run());
        // Booking save and block add appear twice in the table. Checking straight after each run
        // keeps the second request from hiding the first.
        EXPECT_EQ(sent(function), c.expected)
            << c.function << " sent " << QJsonDocument(sent(function)).toJson().toStdString();
    }
}

TEST_F(ScheduleCallsFixture, RepliesAreReadTolerantly)
{
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonObject { { u"id"_s, u"b9"_s } });
    BookingSaveResult saved;
    // The reply has nothing but an id, so the other fields of the result must keep their defaults.
    saved.id = u"b9"_s;
    EXPECT_EQ(runTask(saveBooking(rpc, org, venue, {})), saved);

    // The number 7 is taken as the text "7". A single string where a list belongs gives no ids,
    // just like a missing key, and neither makes the call fail.
    const std::pair<QJsonValue, QStringList> affected[] = {
        { QJsonObject { { u"affected_booking_ids"_s, QJsonArray { u"b1"_s, 7 } } }, { u"b1"_s, u"7"_s } },
        { QJsonObject { { u"affected_booking_ids"_s, u"b1"_s } }, {} },
        { QJsonObject {}, {} },
    };
    for (const auto& [reply, ids] : affected) {
        server.onRpc(u"lodan_venue_block_add"_s, reply);
        EXPECT_EQ(runTask(addScheduleBlock(rpc, org, venue, {})), ids);
    }

    server.onRpc(
        u"lodan_venue_shift_copy_week"_s, QJsonObject { { u"copied"_s, u"3"_s }, { u"skipped"_s, 1.9 } });
    // The text "3" is read as the number 3, and 1.9 loses its fraction and becomes 1. Missing
    // counts are 0, as the next reply shows.
    EXPECT_EQ(runTask(copyShiftWeek(rpc, org, venue, {}, {})), (ShiftWeekCopy { 3, 1 }));
    server.onRpc(u"lodan_venue_shift_copy_week"_s, QJsonObject {});
    EXPECT_EQ(runTask(copyShiftWeek(rpc, org, venue, {}, {})), (ShiftWeekCopy { 0, 0 }));

    // A day or week reply that is not a map is an empty record, not a failure.
    server.onRpc(u"lodan_venue_schedule_day"_s, QJsonArray { 1 });
    EXPECT_EQ(runTask(loadScheduleDay(rpc, org, venue, {})), ScheduleDay {});

    server.onRpc(u"lodan_venue_schedule_suggest"_s,
        QJsonDocument::fromJson(R"({"free_lane_ids": ["l1"], "load": 3,
            "lanes": [{"lane_id": "l2", "state": "taken"}, {}], "instructors": [{"person_id": "p1", "free": "true"}]})")
            .object());
    const BookingSuggestion suggestion
        = runTask(suggestBookingResources(rpc, org, venue, {}, {}, {}, {}, u"b1"_s));
    EXPECT_EQ(suggestion.freeLaneIds, QStringList { u"l1"_s });
    // The empty entry is kept as a lane with two empty texts, so the list has as many entries as
    // the reply.
    EXPECT_EQ(suggestion.lanes, (QList<BookingLaneState> { { u"l2"_s, u"taken"_s }, { u""_s, u""_s } }));
    // The text "true" is not a boolean and reads as false, so an instructor is not shown as free
    // on an unclear reply.
    EXPECT_EQ(suggestion.instructors, (QList<BookingInstructorState> { { u"p1"_s, false } }));
    EXPECT_EQ(sent(u"lodan_venue_schedule_suggest"_s).value(u"p_except"_s), u"b1"_s);
}

TEST_F(ScheduleCallsFixture, BookablePriceItemsAreActiveBookingKindsInCatalogueOrder)
{
    server.onRpc(u"lodan_venue_catalog"_s,
        QJsonDocument::fromJson(R"({"price_items": [
        {"id": "a", "kind": "ammo"}, {"id": "b", "kind": "lane"}, {"id": "c", "kind": "package", "active": false},
        {"id": "d", "kind": "instructor"}, {"id": "e", "kind": "package"}, {"id": "f", "kind": "other"}]})")
            .object());
    QStringList ids;
    for (const VenuePriceItem& item : runTask(fetchBookablePriceItems(rpc, org, venue)))
        ids.append(item.id);
    // Ammo and other are not kinds that can be booked, and package c is switched off. The rest
    // have no active key and count as active, which leaves b, d and e in the order of the reply.
    EXPECT_EQ(ids, (QStringList { u"b"_s, u"d"_s, u"e"_s }));
}

TEST_F(ScheduleCallsFixture, FailuresReachTheCallerUnchanged)
{
    server.onRpc(u"lodan_venue_booking_save"_s, FakeReply::databaseError(u"booking_changed"_s));
    const auto refused = failureAs<BackendDatabaseError>(saveBooking(rpc, org, venue, {}));
    // Must stop the test when the call did not fail with this type, because the next line
    // dereferences the result.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message(), u"booking_changed"_s);

    // A plain call whose reply must be read fails on a reply that is not a map.
    server.onRpc(u"lodan_venue_booking_save"_s, QJsonArray {});
    // Booking save is stricter than the day load, which turned a list into an empty record above.
    EXPECT_TRUE(failureAs<JsonFormatError>(saveBooking(rpc, org, venue, {})));

    // Tolerance covers the shape of a reply, not a refusal: the same day load that accepts a list
    // still passes a database error on to its caller.
    server.onRpc(u"lodan_venue_schedule_day"_s, FakeReply::databaseError(u"bad_input"_s));
    EXPECT_TRUE(failureAs<BackendDatabaseError>(loadScheduleDay(rpc, org, venue, {})));
}
