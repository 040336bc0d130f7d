// The readers of the station and pass replies, the station log's texts and zorar, and the codes'
// countdown.
#include "admin/MonotonicClock.h"
#include "admin/PassRecords.h"
#include "admin/StationLogRecords.h"
#include "admin/VenueStationRecords.h"
#include "core/json/JsonReaders.h"
#include "l10n/LocalizationScope.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Text that doesn't parse gives an empty object and no error, so a slip in a literal below shows
// up as missing fields.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Strict means that a value of the wrong type or spelling falls back to a default; one odd field
// does not lose the row or the list.
TEST(VenueStationRecords, StateKindAndShiftAreReadStrictly)
{
    struct Case {
        const char* state;
        StationAdminState expected;
    };
    // Another letter case, an unknown word and an empty text all read as ok.
    const Case cases[]
        = { { "revoked", StationAdminState::revoked }, { "expired", StationAdminState::expired },
              { "suspended", StationAdminState::suspended }, { "Revoked", StationAdminState::ok },
              { "paused", StationAdminState::ok }, { "", StationAdminState::ok } };
    for (const Case& c : cases) {
        QJsonObject row { { u"id"_s, u"s1"_s }, { u"state"_s, QString::fromLatin1(c.state) } };
        EXPECT_EQ(readVenueStationRow(row).state, c.expected) << c.state;
    }

    // The first station mixes padded texts, a number in quotes and a flag in quotes; the second
    // has values of the wrong kind. The plain string between them is dropped, so three entries
    // give two rows.
    const VenueStationList list = readStationList(json(R"({
      "can_manage": true,
      "stations": [
        {"id": " s1 ", "label": " Kasa 1 ", "kind": "axis", "suspended_reason": "", "pending_shots": "3",
         "after_hours_today": 2, "trust_warning": "true", "trusted_until": "2026-12-31T10:00:00Z",
         "shift": {"first_name": "Anna", "last_name": "Nowak", "started_at": "2026-12-31T08:00:00Z", "locked": true}},
        "not a map",
        {"id": "s2", "kind": "AXIS", "shift": "none", "last_seen_at": "yesterday"}
      ]})"));
    EXPECT_TRUE(list.canManage);
    ASSERT_EQ(list.stations.size(), 2);
    const VenueStationRow& phone = list.stations[0];
    EXPECT_EQ(phone.id, u"s1"_s);
    EXPECT_EQ(phone.label, u"Kasa 1"_s);
    EXPECT_EQ(phone.kind, StationKind::axis);
    // An empty text is read as no reason at all, not as an empty reason.
    EXPECT_EQ(phone.suspendedReason, std::nullopt);
    // A count may come as text, so "3" gives 3, whereas the flag below does not accept "true" in
    // quotes.
    EXPECT_EQ(phone.pendingShots, 3);
    EXPECT_EQ(phone.afterHoursToday, 2);
    EXPECT_FALSE(phone.trustWarning) << "only a true value warns";
    ASSERT_TRUE(phone.shift);
    EXPECT_TRUE(phone.shift->locked);
    EXPECT_TRUE(phone.trustedUntil);
    const VenueStationRow& computer = list.stations[1];
    EXPECT_EQ(computer.kind, StationKind::lodan) << "kinds compare exactly";
    // The text "none" is not a map, so there is no shift; in the same way "yesterday" is not a
    // time and leaves the last sighting empty.
    EXPECT_FALSE(computer.shift);
    EXPECT_FALSE(computer.lastSeenAt);
    // The word "yes" grants nothing, and stations of the wrong type do not make this reader throw,
    // unlike the helper PIN list further down.
    EXPECT_FALSE(readStationList(json(R"({"can_manage": "yes", "stations": {}})")).canManage);
    // An empty first name leaves no space in front of the last name.
    EXPECT_EQ(joinFirstLast(u""_s, u"Nowak"_s), u"Nowak"_s);
}

TEST(PassRecords, PassesHelpersPinsCodesAndLogRows)
{
    // A helper id of one space is trimmed to nothing and becomes no id, and the number 1 does not
    // count as true for stale.
    const VenuePass pass = readVenuePass(json(
        R"({"id": "p1", "kind": "helper", "label": " Ola ", "helper_id": " ", "person_id": null, "stale": 1,
                 "issued_at": "2026-12-31T08:00:00Z"})"));
    EXPECT_EQ(pass.label, u"Ola"_s);
    EXPECT_EQ(pass.helperId, std::nullopt);
    EXPECT_FALSE(pass.stale);
    EXPECT_TRUE(pass.issuedAt);

    // The two flags lean opposite ways: a null active still means active, while authorized_today
    // needs a real true.
    const VenueHelper helper
        = readVenueHelper(json(R"({"id": "h1", "active": null, "authorized_today": "true"})"));
    EXPECT_TRUE(helper.active);
    EXPECT_FALSE(helper.authorizedToday);
    EXPECT_FALSE(readVenueHelper(json(R"({"active": false})")).active);

    // The number 4 is no map and is skipped, so one helper remains.
    const VenueHelperPinList pins = readHelperPinList(
        json(R"({"can_manage": true, "helpers": [{"helper_id": "h1", "held": true}, 4]})"));
    EXPECT_TRUE(pins.canManage);
    ASSERT_EQ(pins.helpers.size(), 1);
    EXPECT_TRUE(pins.helpers[0].held);
    // A missing list is an empty one, but a list of the wrong type is an error: no helpers and an
    // unreadable reply must not look the same.
    EXPECT_TRUE(readHelperPinList(json("{}")).helpers.isEmpty());
    EXPECT_THROW(readHelperPinList(json(R"({"helpers": "h1"})")), JsonFormatError);

    // Spaces around the code go, the one inside stays. Without qr and ttl_min the reader fills in
    // an empty text and 5 minutes.
    EXPECT_EQ(
        readVenuePassCode(json(R"({"code": " 123 456 "})")), (VenuePassCode { u"123 456"_s, u""_s, 5 }));
    EXPECT_EQ(readVenuePassCode(json(R"({"code": "1", "qr": "Q", "ttl_min": 10})")).ttlMin, 10);

    // A pass with an empty end kind has not ended, so it reads as active and names nobody who
    // ended it.
    const VenuePassLogEntry open
        = readVenuePassLogEntry(json(R"({"kind": "kiosk", "end_kind": "", "ended_by_name": ""})"));
    EXPECT_EQ(open.endKind, u"active"_s);
    EXPECT_EQ(open.endedByName, std::nullopt);
}

TEST(StationLogTexts, EveryEventKindHasItsText)
{
    QObject context;
    // The context owns the scope, and the texts are looked up through that same context, so it has
    // to live as long as they are used.
    new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &context);
    const VenueLocalizations& texts = venueLocalizationsOf(&context);
    // The last two rows cover the fallback: a kind without a text of its own is shown by its raw
    // name, and since kinds compare exactly, LOCK is not lock.
    const std::pair<const char*, const char*> cases[] = {
        { "registered", "Station registered" },
        { "unlock_pin", "Unlocked with PIN" },
        { "pin_fail", "Wrong PIN" },
        { "pin_locked", "Person held after wrong PINs" },
        { "resume_bio", "Resumed with fingerprint" },
        { "lock", "Locked after inactivity" },
        { "end", "Shift ended" },
        { "switch", "Person changed" },
        { "expired", "Shift expired" },
        { "revoked", "Station revoked" },
        { "extended", "Trust extended" },
        { "suspended", "Station suspended" },
        { "resumed", "Station resumed" },
        { "self_block", "Suspended from the till" },
        { "pin_unblock", "PIN unblocked" },
        { "pin_reset", "PIN invalidated" },
        { "after_hours",
            "Attempt to work after the end of working hours (round counts wait for the manager)" },
        { "shot_pending", "Round count from the phone accepted for confirmation" },
        { "shot_pending_approved", "Round count from the phone approved by the manager" },
        { "shot_pending_rejected", "Round count from the phone rejected by the manager" },
        { "helper_code_issued", "Helper activation code issued" },
        { "helper_code_fail", "Wrong helper activation code" },
        { "helper_pin_set", "Helper set a PIN" },
        { "helper_pin_hold", "Helper PIN paused" },
        { "helper_pin_unhold", "Helper PIN pause lifted" },
        { "helper_pin_reset", "Helper PIN invalidated" },
        { "LOCK", "Event (LOCK)" },
        { "new_kind", "Event (new_kind)" },
    };
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(stationEventText(texts, QString::fromLatin1(kind)), QString::fromUtf8(text)) << kind;

    // Names are trimmed and joined, so the actor with an empty first name is just the last name.
    // The null entry is dropped.
    const QList<VenueStationEvent> events = readStationEvents(json(R"({"events": [
        {"kind": "switch", "first_name": " Anna ", "last_name": "Nowak", "actor_first_name": "", "actor_last_name": "Ewa",
         "helper_id": "h1", "station_label": "Kasa"}, null]})"));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].person, u"Anna Nowak"_s);
    EXPECT_EQ(events[0].actor, u"Ewa"_s);
    EXPECT_TRUE(readStationEvents(json(R"({"events": "none"})")).isEmpty());
}

// The end that was picked keeps its date and the other one gives way, either to keep from at or
// before to, or to keep them no more than 31 days apart.
TEST(StationLogRange, KeepsOrderAndAtMostThirtyOneCalendarDays)
{
    const QDate today(2026, 3, 30);
    struct Case {
        const char* name;
        StationLogRange start;
        // True when the user moves the start of the range, false for its end; it chooses which of
        // the two functions is called.
        bool setFrom;
        QDate picked;
        StationLogRange expected;
    };
    // In the first case from lies 40 days back, so to may reach 31 days further, which is 9 days
    // before today. In the third, to is picked and from is pulled up to 31 days before it.
    const Case cases[] = {
        { "from 40 days back pulls to along", { today, today }, true, today.addDays(-40),
            { today.addDays(-40), today.addDays(-9) } },
        { "to before from moves from onto it", { QDate(2026, 3, 20), today }, false, QDate(2026, 3, 10),
            { QDate(2026, 3, 10), QDate(2026, 3, 10) } },
        { "to far after from pulls from along", { QDate(2026, 1, 1), QDate(2026, 1, 2) }, false, today,
            { today.addDays(-31), today } },
        { "from after to moves to onto it", { QDate(2026, 3, 1), QDate(2026, 3, 5) }, true, QDate(2026, 3, 9),
            { QDate(2026, 3, 9), QDate(2026, 3, 9) } },
        // Across the change to summer time (29 March) the limit still counts calendar days.
        { "across summer time", { QDate(2026, 3, 1), QDate(2026, 3, 2) }, false, QDate(2026, 4, 5),
            { QDate(2026, 3, 5), QDate(2026, 4, 5) } },
    };
    for (const Case& c : cases) {
        const StationLogRange got
            = c.setFrom ? withStationLogFrom(c.start, c.picked) : withStationLogTo(c.start, c.picked);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(CodeCountdown, CountsWholeSecondsFromTheArrival)
{
    EXPECT_EQ(formatCountdown(299), u"04:59"_s);
    EXPECT_EQ(formatCountdown(300), u"05:00"_s);
    EXPECT_EQ(formatCountdown(5), u"00:05"_s);
    // An arrival other than zero shows that the time is counted from it and not from the clock's
    // start.
    const std::chrono::microseconds arrived = 7s;
    EXPECT_EQ(codeSecondsLeft(5, arrived, arrived), 300);
    // Five minutes are 300 s. A second is taken off once it has fully passed: after 999 ms there
    // are still 300, after 1 s there are 299.
    EXPECT_EQ(codeSecondsLeft(5, arrived, arrived + 999ms), 300);
    EXPECT_EQ(codeSecondsLeft(5, arrived, arrived + 1s), 299);
    EXPECT_EQ(codeSecondsLeft(5, arrived, arrived + 299s), 1);
    EXPECT_EQ(codeSecondsLeft(5, arrived, arrived + 300s), 0);
    const auto first = monotonicElapsed();
    // Two readings may fall on the same tick, so equal is allowed; going back is not.
    EXPECT_GE(monotonicElapsed(), first);
}

} // namespace
