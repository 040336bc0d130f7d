// The rules behind the staff tab, the PIN controls and the tag editor: what a pill and a menu offer,
// which access a member shows, what the tag and helper forms refuse and send.
#include "admin/StaffRecords.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Text that is not a JSON object gives an empty object and no error, so a typo in a literal shows
// up as missing fields in the test that uses it.
QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The pause wins over a running code, and a running code wins over the PIN state. An expired code
// counts as none.
TEST(HelperPinRules, PillPrefersPauseThenRunningCodeThenPin)
{
    const QDateTime now(QDate(2026, 12, 31), QTime(10, 0));
    const QDateTime later = now.addSecs(600);
    const QDateTime earlier = now.addSecs(-60);
    struct Case {
        bool hasPin;
        bool held;
        // The time at which the one-time code ends, not its digits; nullopt means that no code was
        // issued.
        std::optional<QDateTime> code;
        HelperPinPillKind expected;
    };
    // `later` is 10:10 and `earlier` 09:59 against a clock of 10:00. The first row has a code that
    // still runs and is paused all the same; the fourth has an expired code and no PIN, so it
    // falls through to noPin.
    const Case cases[] = {
        { false, true, later, HelperPinPillKind::paused },
        { true, true, std::nullopt, HelperPinPillKind::paused },
        { false, false, later, HelperPinPillKind::codeValid },
        { false, false, earlier, HelperPinPillKind::noPin },
        { true, false, earlier, HelperPinPillKind::pinSet },
        { true, false, std::nullopt, HelperPinPillKind::pinSet },
    };
    for (const Case& c : cases) {
        const VenueHelperPinState state { u"h1"_s, c.hasPin, c.held, c.code };
        EXPECT_EQ(helperPinPillKind(state, now), c.expected) << c.hasPin << c.held << c.code.has_value();
    }
}

// The first argument is the pause, the second the manage right. A code can be issued without the
// right as long as the PIN is not paused.
TEST(HelperPinRules, MenuOffersWhatTheRightAllows)
{
    using E = HelperPinMenuEntry;
    EXPECT_EQ(helperPinMenuEntries(false, false), QList<E> { E::issueCode });
    EXPECT_EQ(helperPinMenuEntries(true, false), QList<E> { E::pausedNote });
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the commas.
    EXPECT_EQ(helperPinMenuEntries(false, true), (QList<E> { E::issueCode, E::togglePause, E::invalidate }));
    EXPECT_EQ(helperPinMenuEntries(true, true), (QList<E> { E::togglePause, E::invalidate }));
}

// Spaces around the code go, the one inside stays. An unreadable end time becomes nullopt instead
// of failing the grant, and a missing lifetime becomes 15 minutes.
TEST(HelperPinRules, CodeGrantWithoutLifetimeLastsFifteenMinutes)
{
    const HelperPinCodeGrant grant
        = readHelperPinCodeGrant(json(R"({"code": " 482 113 ", "expires_at": "bad"})"));
    EXPECT_EQ(grant.code, u"482 113"_s);
    EXPECT_EQ(grant.expiresAt, std::nullopt);
    EXPECT_EQ(grant.ttlMin, 15);
}

// The role alone gives full access to the owner here, while an admin with a listed capability is
// shown by that capability. A venue_manager role without capabilities gives neither full access
// nor a pill.
TEST(StaffAccessRules, FullAccessOnlyForOwnerAndAdminWithoutCapabilities)
{
    struct Case {
        const char* role;
        QStringList capabilities;
        bool full;
        QStringList pills;
    };
    // In the last row "keys" is dropped since it is no venue capability with a pill; the other two
    // keep their order.
    const Case cases[] = {
        { "owner", {}, true, {} },
        { "admin", { u"venue_shift"_s }, false, { u"venue_shift"_s } },
        { "venue_manager", {}, false, {} },
        { "member", { u"venue_instructor"_s, u"keys"_s, u"venue_manager"_s }, false,
            { u"venue_instructor"_s, u"venue_manager"_s } },
    };
    for (const Case& c : cases) {
        VenueStaffMember member;
        member.role = QString::fromLatin1(c.role);
        member.capabilities = c.capabilities;
        const StaffAccess access = staffAccessOf(member);
        EXPECT_EQ(access.fullByRole, c.full) << c.role;
        EXPECT_EQ(access.capabilities, c.pills) << c.role;
    }
}

TEST(TagRules, ListFallsBackToDefaultColoursAndReadsGroups)
{
    // A blank and a null colour leave nothing usable, so the eight defaults apply. Of the five
    // items the plain string is skipped, which leaves four tags.
    const VenueTagsList list = readTagsList(json(R"({"colors": [" ", null], "tags": [
        {"id": "t1", "name": "Firma A", "group_key": "company", "active": false},
        "not a map",
        {"id": "t2", "name": "Firma B", "group_key": "company"},
        {"id": "t3", "name": "Szkolenie", "group_key": "", "uses": 4},
        {"id": "t4", "name": "Klub", "group_key": "payer"}]})"));
    EXPECT_EQ(list.colors,
        (QStringList {
            u"blue"_s, u"green"_s, u"amber"_s, u"red"_s, u"violet"_s, u"teal"_s, u"pink"_s, u"gray"_s }));
    EXPECT_EQ(list.maxTags, 40);
    ASSERT_EQ(list.tags.size(), 4);
    // Three of the four count: t1 is switched off, while the tags without an "active" field are
    // taken as active.
    EXPECT_EQ(activeTagCount(list), 3) << "an inactive tag does not count";
    // "company" occurs twice and is listed once; the empty group of t3 is left out.
    EXPECT_EQ(existingTagGroups(list), (QStringList { u"company"_s, u"payer"_s }));

    // One usable colour is enough to keep the server's list, trimmed and without blanks. The limit
    // is also read when it comes as a string.
    const VenueTagsList own = readTagsList(json(R"({"colors": [" red ", "", "blue"], "max_tags": "12"})"));
    EXPECT_EQ(own.colors, (QStringList { u"red"_s, u"blue"_s }));
    EXPECT_EQ(own.maxTags, 12);
}

TEST(TagRules, SaveRefusesBadNamesAndSortsAndLeavesOutWhatIsNone)
{
    struct Case {
        const char* sort;
        std::optional<qint64> sent;
    };
    // Whole numbers from -1000 to 1000 pass, both ends included, with outer spaces or a plus sign
    // allowed. Anything else refuses the whole save; an empty field is not read as 0.
    const Case cases[] = { { "-1000", -1000 }, { "1000", 1000 }, { " 8 ", 8 }, { "+3", 3 },
        { "1001", std::nullopt }, { "-1001", std::nullopt }, { "1.5", std::nullopt }, { "", std::nullopt },
        { "x", std::nullopt } };
    for (const Case& c : cases) {
        const std::optional<QJsonObject> parameters = tagSaveParameters({ .id = std::nullopt,
            .name = u"A"_s,
            .color = u"red"_s,
            .group = {},
            .sort = QString::fromLatin1(c.sort) });
        // Has to be an ASSERT, since the next step reads `c.sent`, which is empty for the refused
        // rows.
        ASSERT_EQ(parameters.has_value(), c.sent.has_value()) << c.sort;
        if (parameters)
            EXPECT_EQ(parameters->value(u"p_sort"_s).toInteger(), *c.sent) << c.sort;
    }
    EXPECT_FALSE(tagSaveParameters(
        { .id = std::nullopt, .name = u"   "_s, .color = u"red"_s, .group = {}, .sort = u"1"_s }));

    // Without an id and with a blank group, `p_id` and `p_group` are left out entirely. Comparing
    // whole objects makes an unexpected extra key fail too.
    const std::optional<QJsonObject> fresh = tagSaveParameters({ .id = std::nullopt,
        .name = u"  Firma C "_s,
        .color = u"teal"_s,
        .group = u"   "_s,
        .sort = u"8"_s,
        .active = false });
    EXPECT_EQ(fresh,
        (QJsonObject { { u"p_name"_s, u"Firma C"_s }, { u"p_color"_s, u"teal"_s }, { u"p_sort"_s, 8 },
            { u"p_active"_s, false } }));
    // An unknown colour such as "odd" is passed on unchanged, and `active` is true when the input
    // does not set it.
    const std::optional<QJsonObject> edited = tagSaveParameters(
        { .id = u"t1"_s, .name = u"Firma A"_s, .color = u"odd"_s, .group = u" company "_s, .sort = u"2"_s });
    EXPECT_EQ(edited,
        (QJsonObject { { u"p_id"_s, u"t1"_s }, { u"p_name"_s, u"Firma A"_s }, { u"p_color"_s, u"odd"_s },
            { u"p_group"_s, u"company"_s }, { u"p_sort"_s, 2 }, { u"p_active"_s, true } }));
}

TEST(HelperFormRules, DatesAndNamesAreCheckedAndNormalised)
{
    const QDateTime start(QDate(2026, 12, 31), QTime(15, 40));
    // The end at 00:00 lies before the start at 15:40 of the same day, so this input passes only
    // if the days are compared without their times.
    VenueHelperInput input { .id = std::nullopt,
        .firstName = u"  jan   MARIA "_s,
        .lastName = u" kowalska-nowak "_s,
        .validFrom = start,
        .validTo = QDateTime(QDate(2026, 12, 31), QTime(0, 0)),
        .active = true };
    EXPECT_EQ(helperInputProblem(input), std::nullopt) << "an end on the start day is accepted";
    // The first name gets single spaces and capitals, the last name is put in upper case, and the
    // dates are sent without a time.
    EXPECT_EQ(helperSaveParameters(input),
        (QJsonObject { { u"p_first_name"_s, u"Jan Maria"_s }, { u"p_last_name"_s, u"KOWALSKA-NOWAK"_s },
            { u"p_valid_from"_s, u"2026-12-31"_s }, { u"p_valid_to"_s, u"2026-12-31"_s },
            { u"p_active"_s, true } }));

    input.validTo = start.addDays(-1);
    EXPECT_EQ(helperInputProblem(input), HelperInputProblem::endBeforeStart);
    // With no end date `p_valid_to` is missing from the parameters, and with an id `p_id` is
    // added.
    input.validTo.reset();
    input.id = u"h7"_s;
    input.active = false;
    EXPECT_EQ(helperSaveParameters(input),
        (QJsonObject { { u"p_id"_s, u"h7"_s }, { u"p_first_name"_s, u"Jan Maria"_s },
            { u"p_last_name"_s, u"KOWALSKA-NOWAK"_s }, { u"p_valid_from"_s, u"2026-12-31"_s },
            { u"p_active"_s, false } }));
    // One blank name is enough: the first name is still filled in.
    input.lastName = u"  "_s;
    EXPECT_EQ(helperInputProblem(input), HelperInputProblem::names);
}

} // namespace
