// How the passes board groups passes into holders, sorts them and adds today's plan.
#include "admin/PassStatusList.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Feeds hand-made passes, helpers and schedule rows to the functions behind the passes board and
// checks the tiles they return; no server and no widget takes part. Small builders make the input,
// and ids() reduces a list to its tile ids so that a whole order fits into one comparison. The
// grouping and sorting tests call buildVenueStatusList alone, while the plan test hands its result
// on to addPlannedPeople, together with the plan that planByPersonOf makes from the schedule rows.
VenuePass pass(const char* id, const char* kind, const char* label, std::optional<QString> helper = {},
    std::optional<QString> person = {}, bool stale = false)
{
    VenuePass p;
    p.id = QString::fromLatin1(id);
    p.kind = QString::fromLatin1(kind);
    p.label = QString::fromUtf8(label);
    p.helperId = std::move(helper);
    p.personId = std::move(person);
    p.stale = stale;
    return p;
}

VenueHelper helper(const char* id, const char* first, const char* last, bool authorised = true)
{
    VenueHelper h;
    h.id = QString::fromLatin1(id);
    h.firstName = QString::fromUtf8(first);
    h.lastName = QString::fromUtf8(last);
    h.authorizedToday = authorised;
    return h;
}

QStringList ids(const VenueStatusList& list)
{
    QStringList out;
    for (const VenueStatusEntry& e : list)
        out << e.id;
    return out;
}

TEST(PassStatusList, WithoutKioskPassesOneKioskTileStaysOff)
{
    const VenueStatusList list = buildVenueStatusList({}, {});
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].id, u"kiosk"_s);
    EXPECT_EQ(list[0].kind, PassHolderKind::kiosk);
    EXPECT_EQ(list[0].presence, PassHolderPresence::off);

    // Real kiosk passes replace the placeholder tile: each tile has its pass's id, and the stale
    // second pass shows as noSignal.
    const VenueStatusList two
        = buildVenueStatusList({}, { pass("k1", "kiosk", ""), pass("k2", "kiosk", "", {}, {}, true) });
    EXPECT_EQ(ids(two), (QStringList { "k1", "k2" }));
    EXPECT_EQ(two[1].presence, PassHolderPresence::noSignal);
}

TEST(PassStatusList, GroupsPassesByHolder)
{
    const QList<VenueHelper> helpers { helper("h1", "Ola", "Zielińska") };
    const VenueStatusList list = buildVenueStatusList(helpers,
        { pass("p1", "helper", "Ola", u"h1"_s), pass("p2", "helper", "Ola tel 2", u"h1"_s, {}, true),
            pass("p3", "helper", "Stary Pomocnik", u"gone"_s), pass("p4", "helper", " Bez Id "),
            pass("p5", "helper", "bez id"), pass("p6", "staff", " Jan Kowalski "),
            pass("p7", "staff", "jan kowalski"), pass("p8", "staff", "Ewa", {}, u"person-1"_s),
            pass("p9", "staff", "Ewa 2", {}, u"person-1"_s) });
    // value() gives 0 for an id that has no tile, so a wrong group id fails below. A group goes by
    // the id of its first pass, hence p4 and p6, not p5 or p7.
    QHash<QString, int> passesOf;
    for (const VenueStatusEntry& e : list)
        passesOf.insert(e.id, int(e.passes.size()));
    EXPECT_EQ(passesOf.value(u"h1"_s), 2) << "a helper's passes join its tile";
    EXPECT_EQ(passesOf.value(u"p3"_s), 1) << "an unknown helper id gets a tile of its own";
    EXPECT_EQ(passesOf.value(u"p4"_s), 2) << "without an id, labels group without case and blanks";
    EXPECT_EQ(passesOf.value(u"p6"_s), 2);
    EXPECT_EQ(passesOf.value(u"p8"_s), 2) << "staff group by person";
    // Nine passes make five tiles (h1, p3, p4, p6, p8); the kiosk placeholder is the sixth.
    EXPECT_EQ(list.size(), 6);
    const VenueStatusEntry& ola
        = *std::find_if(list.begin(), list.end(), [](const auto& e) { return e.id == u"h1"_s; });
    EXPECT_EQ(ola.name, u"Ola Zielińska"_s);
    EXPECT_EQ(ola.presence, PassHolderPresence::working) << "one reporting pass is enough";
}

TEST(PassStatusList, SortsByPresenceThenSurnameWithKiosksLast)
{
    // h3 gets no pass below, yet still has a tile: it is off and so comes last.
    const QList<VenueHelper> helpers { helper("h1", "Adam", "Zawada"), helper("h2", "Zofia", "Adamska"),
        helper("h3", "Off", "Person") };
    // Presence is compared first, so the reporting kiosk k1 follows the working people but still
    // precedes the stale e. Staff have only a label, whose last word counts as the surname: "Marek
    // Bąk" sorts under B, before "Cezary".
    const VenueStatusList list = buildVenueStatusList(helpers,
        { pass("k1", "kiosk", ""), pass("a", "helper", "Adam", u"h1"_s),
            pass("b", "helper", "Zofia", u"h2"_s), pass("c", "staff", "Marek Bąk"),
            pass("d", "staff", "Cezary"), pass("e", "staff", "Stale Jan", {}, {}, true) });
    // Working: Adamska, Bąk ("bąk marek bąk"), Cezary, Zawada, then the kiosk; then no signal; then off.
    EXPECT_EQ(ids(list), (QStringList { "h2", "c", "d", "h1", "k1", "e", "h3" }));
}

TEST(PassStatusList, TodaysPlanAddsMissingPeopleOnce)
{
    ScheduleStaffRow planned;
    planned.personId = u"person-9"_s;
    planned.firstName = u"Nowy"_s;
    planned.lastName = u"Instruktor"_s;
    planned.shifts = { ScheduleShift { u"s1"_s, u"08:00"_s, u"12:00"_s, {}, {} } };
    ScheduleStaffRow present = planned;
    present.personId = u"person-1"_s;
    ScheduleStaffRow helperRow = planned;
    // Without a person id the row is keyed by its helper id, which is how h1 gets among the plan's
    // keys.
    helperRow.personId.reset();
    helperRow.helperId = u"h1"_s;
    ScheduleStaffRow noShift = planned;
    noShift.personId = u"person-5"_s;
    noShift.shifts.clear();
    const std::optional<VenuePlanByPerson> plan = planByPersonOf({ planned, present, helperRow, noShift });
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->keys(), (QStringList { "h1", "person-1", "person-9" }));
    // Rows without shifts are left out, and when none remain there is no plan at all, not an empty
    // one.
    EXPECT_FALSE(planByPersonOf({ noShift }));

    const VenueStatusList base = buildVenueStatusList(
        { helper("h1", "Ola", "Zielińska") }, { pass("p8", "staff", "Ewa", {}, u"person-1"_s) });
    const VenueStatusList list = addPlannedPeople(base, plan);
    // The base has three tiles: h1, p8 and the kiosk. h1 is matched by helper id and p8 by its
    // pass's person-1, so only person-9 is added.
    EXPECT_EQ(list.size(), base.size() + 1);
    const auto added
        = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.id == u"person-9"_s; });
    ASSERT_NE(added, list.end());
    EXPECT_EQ(added->kind, PassHolderKind::staff);
    EXPECT_EQ(added->presence, PassHolderPresence::off);
    EXPECT_TRUE(isPlannedAndOff(*added, plan));
    const auto ola = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.id == u"h1"_s; });
    EXPECT_TRUE(isPlannedAndOff(*ola, plan));
    const auto kiosk
        = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.id == u"kiosk"_s; });
    // The kiosk is off as well, but no plan entry names it.
    EXPECT_FALSE(isPlannedAndOff(*kiosk, plan));
    EXPECT_EQ(addPlannedPeople(base, std::nullopt), base);
}

} // namespace
