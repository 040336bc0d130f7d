// What the block dialog and the shift form send for their input, and what they refuse first.
#include "l10n/CatalogueLookup.h"
#include "schedule/ScheduleBlockDialog.h"
#include "schedule/ShiftForm.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// Built once and returned by reference. The order of the lanes here, 1 to 4, is the order the
// draft test expects chosen lanes to be sent in.
const ScheduleDay& fourLanes()
{
    static const ScheduleDay day = readScheduleDay(json(R"({"day": "2099-03-12", "slot_min": 30,
        "lanes": [{"id": "1", "name": "A"}, {"id": "2", "name": "B"}, {"id": "3", "name": "C"},
                  {"id": "4", "name": "D"}]})"));
    return day;
}

// Covers the three id combinations: p1 has a person id alone, p2 has both ids, and the last one
// has a helper id alone. The role test takes entries 0 and 2 by index, so new people belong at the
// end.
const QList<SchedulePerson>& people()
{
    static const QList<SchedulePerson> list {
        readSchedulePerson(json(R"({"person_id": "p1", "first_name": "Ewa", "last_name": "Lis",
                                    "is_instructor": true, "can_lead": true})")),
        readSchedulePerson(json(R"({"person_id": "p2", "helper_id": "h2", "first_name": "Jan"})")),
        readSchedulePerson(json(R"({"helper_id": "h3", "first_name": "Ola"})")),
    };
    return list;
}

// The expected messages come from the same catalogues that are passed to the draft functions, so
// rewording a text does not break these tests.
struct Texts {
    std::shared_ptr<const AppLocalizations> app = lookupAppLocalizations(QLocale(QLocale::English));
    std::shared_ptr<const VenueLocalizations> venue = lookupVenueLocalizations(QLocale(QLocale::English));
};

// A state with valid times and a reason, so that a test can spoil one input and know which one
// caused the refusal.
ScheduleBlockDialogState laneBlock(QSet<QString> lanes, const char* reason = "Repair")
{
    ScheduleBlockDialogState s;
    s.chosenLanes = std::move(lanes);
    s.startText = u"12:00"_s;
    s.endText = u"13:00"_s;
    s.reason = QString::fromUtf8(reason);
    return s;
}

} // namespace

TEST(ScheduleBlockDraftTest, TheFirstWrongInputIsNamed)
{
    const Texts t;
    ScheduleBlockDialogState nobody = laneBlock({});
    nobody.targetIsPerson = true;
    // Copied from nobody, so the target is still a person. The key is filled in but matches no
    // entry of people(), and that must read the same as no choice at all.
    ScheduleBlockDialogState unknown = nobody;
    unknown.chosenPersonKey = u"gone"_s;
    ScheduleBlockDialogState sameTimes = laneBlock({ u"1"_s });
    sameTimes.endText = u"12:00"_s;
    struct Case {
        const char* what;
        ScheduleBlockDialogState state;
        QString message;
    };
    // An end equal to the start is refused, so a block has to end strictly later than it starts.
    // Three blanks count as no reason.
    const QList<Case> cases {
        { "person target without a person", nobody, t.app->chooseAPerson() },
        { "a key no one has", unknown, t.app->chooseAPerson() },
        { "no lane and no reason: the lane first", laneBlock({}, ""), t.venue->chooseAtLeastOneLane() },
        { "start equal to end", sameTimes, t.venue->theEndMustBeAfterThe() },
        { "a reason of blanks", laneBlock({ u"1"_s }, "   "), t.venue->enterTheReasonForTheBlock() },
    };
    for (const Case& c : cases) {
        const auto result = scheduleBlockDraft(*t.app, *t.venue, fourLanes(), c.state, people());
        // The assertion has to come before std::get, which throws when the variant holds the other
        // alternative, here a finished draft.
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.what;
        EXPECT_EQ(std::get<QString>(result), c.message) << c.what;
    }
}

TEST(ScheduleBlockDraftTest, LanesGoInTheDaysOrderAndPeopleByTheirIds)
{
    const Texts t;
    // A QSet has no order of its own, so the draft has to take it from the day: 4, 1 and 2 go out
    // as 1, 2, 4, and the unchosen 3 is left out. The blanks around the reason are trimmed.
    auto lanes = scheduleBlockDraft(
        *t.app, *t.venue, fourLanes(), laneBlock({ u"4"_s, u"1"_s, u"2"_s }, " Repair "), people());
    ASSERT_TRUE(std::holds_alternative<ScheduleBlockDraft>(lanes));
    const ScheduleBlockDraft& sent = std::get<ScheduleBlockDraft>(lanes);
    EXPECT_EQ(sent.laneIds, (QStringList { u"1"_s, u"2"_s, u"4"_s }));
    EXPECT_EQ(sent.reason, u"Repair"_s);
    EXPECT_EQ(sent.day, u"2099-03-12"_s);
    EXPECT_FALSE(sent.personId || sent.helperId);

    struct Case {
        QString key;
        std::optional<QString> person, helper;
    };
    // The key finds the entry, and the draft then carries whichever ids that entry has: p2 is
    // found by its person id and sends h2 along with it, while h3 has no person id to send.
    for (const Case& c : { Case { u"h3"_s, std::nullopt, u"h3"_s }, Case { u"p2"_s, u"p2"_s, u"h2"_s },
             Case { u"p1"_s, u"p1"_s, std::nullopt } }) {
        // Lane 1 stays chosen here so that the last check of the loop can show it is not sent once
        // the target is a person.
        ScheduleBlockDialogState s = laneBlock({ u"1"_s });
        s.targetIsPerson = true;
        s.chosenPersonKey = c.key;
        const auto result = scheduleBlockDraft(*t.app, *t.venue, fourLanes(), s, people());
        ASSERT_TRUE(std::holds_alternative<ScheduleBlockDraft>(result)) << c.key.toStdString();
        const ScheduleBlockDraft& d = std::get<ScheduleBlockDraft>(result);
        EXPECT_EQ(d.personId, c.person) << c.key.toStdString();
        EXPECT_EQ(d.helperId, c.helper) << c.key.toStdString();
        EXPECT_FALSE(d.laneIds.has_value()) << "the chosen lanes stay behind for a person";
    }
}

TEST(ShiftFormRulesTest, RolesFollowThePerson)
{
    const SchedulePerson& leader = people()[0];
    const SchedulePerson& plain = people()[2];
    // With nobody chosen, lodan can already be picked. Lead and instructor depend on the person:
    // the entry with the helper id alone has neither flag, p1 has both. The third argument holds
    // the roles already held.
    EXPECT_TRUE(shiftRoleAvailable(u"lodan"_s, nullptr, {}));
    EXPECT_FALSE(shiftRoleAvailable(u"lead"_s, &plain, {}));
    EXPECT_FALSE(shiftRoleAvailable(u"instructor"_s, &plain, {}));
    EXPECT_TRUE(shiftRoleAvailable(u"lead"_s, &leader, {}));
    EXPECT_TRUE(shiftRoleAvailable(u"instructor"_s, &leader, {}));
    EXPECT_TRUE(shiftRoleAvailable(u"lead"_s, &plain, { u"lead"_s })) << "a held role stays shown";

    ShiftFormState state;
    state.roles = { u"lead"_s, u"instructor"_s, u"lodan"_s };
    // Changing the person also prunes the roles: lead and instructor go because this person has
    // neither flag, and lodan stays.
    chooseShiftPerson(state, u"h3"_s, people());
    EXPECT_EQ(state.roles, (QSet<QString> { u"lodan"_s }));
    EXPECT_EQ(state.personKey, u"h3"_s);
    state.roles = { u"lead"_s, u"lodan"_s };
    // A key that matches nobody is treated just as strictly, so lead goes here as well.
    chooseShiftPerson(state, u"nobody"_s, people());
    EXPECT_EQ(state.roles, (QSet<QString> { u"lodan"_s }));
}

TEST(ShiftFormRulesTest, StartsFromTheShiftOrTheDayAndRefusesInOrder)
{
    ShiftDialogRequest request { .day = QDate(2099, 3, 12),
        .firstDay = QDate(2099, 3, 1),
        .rank = 3,
        .slotMin = 30,
        .opens = u"09:00"_s,
        .closes = std::nullopt,
        .visible = { 480, 1200 },
        .row = std::nullopt,
        .shift = std::nullopt };
    // The opening hour wins over the visible window, which would give 480 minutes or 08:00. There
    // is no closing hour, so the end does come from the window: 1200 minutes is 20:00.
    ShiftFormState fresh = initialShiftFormState(request);
    EXPECT_EQ(fresh.start, u"09:00"_s);
    EXPECT_EQ(fresh.end, u"20:00"_s);
    EXPECT_FALSE(fresh.personKey);

    ScheduleStaffRow helper;
    helper.helperId = u"h3"_s;
    request.row = helper;
    request.shift = ScheduleShift {
        .id = u"s1"_s, .starts = u"07:45"_s, .ends = u"12:00"_s, .roles = { u"lodan"_s }, .note = u"  "_s
    };
    // With a shift in the request its own 07:45 replaces the opening hour, and the person key is
    // taken from the row, which has just a helper id.
    ShiftFormState existing = initialShiftFormState(request);
    EXPECT_EQ(existing.personKey, u"h3"_s);
    EXPECT_EQ(existing.start, u"07:45"_s);

    const Texts t;
    // Both spoiled states start from the existing shift, which has a person, a role and valid
    // times, so each has a single fault to be refused for.
    ShiftFormState noRole = existing;
    noRole.roles.clear();
    ShiftFormState equal = existing;
    equal.end = u"07:45"_s;
    struct Case {
        const char* what;
        ShiftFormState state;
        QString message;
    };
    for (const Case& c : { Case { "no person", fresh, t.app->chooseAPerson() },
             Case { "no role", noRole, t.venue->chooseAtLeastOneRole() },
             Case { "start equal to end", equal, t.venue->theEndMustBeAfterThe() } }) {
        const auto result = shiftDraft(*t.app, *t.venue, c.state, request.shift, people());
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.what;
        EXPECT_EQ(std::get<QString>(result), c.message) << c.what;
    }

    existing.roles = { u"lodan"_s, u"lead"_s };
    // The id s1 comes from the shift that is passed in, which makes the result a change to that
    // shift and not a new one.
    const auto saved = shiftDraft(*t.app, *t.venue, existing, request.shift, people());
    ASSERT_TRUE(std::holds_alternative<ShiftDraft>(saved));
    const ShiftDraft& d = std::get<ShiftDraft>(saved);
    EXPECT_EQ(d.id, u"s1"_s);
    EXPECT_EQ(d.day, u"2099-03-12"_s);
    EXPECT_EQ(d.personId, std::nullopt);
    EXPECT_EQ(d.helperId, u"h3"_s);
    // The state keeps roles in an unordered set, while the draft lists them in a fixed order, lead
    // before lodan.
    EXPECT_EQ(d.roles, (QStringList { u"lead"_s, u"lodan"_s }));
}
