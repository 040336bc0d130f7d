/*
 * Checks how a quick booking picks its default kind, how its text fields become a save payload,
 * and how they are handed over to the full form. One request serves both payload and prefill, with
 * the guest and persons texts changed in between.
 */
#include "schedule/QuickBooking.h"

#include "schedule/ScheduleDates.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

ScheduleDay dayWithKinds(const char* kinds)
{
    return readScheduleDay(QJsonDocument::fromJson(QByteArray(R"({"lanes": [{"id": "r", "kind": "regular"},
        {"id": "t", "kind": "training"}, {"id": "m", "kind": "room"}], "kinds": )")
        + kinds + "}")
                               .object());
}

} // namespace

TEST(QuickBookingTest, TheFirstKindThatFitsTheFirstLaneIsChosen)
{
    struct Case {
        const char* kinds;
        const char* lane;
        const char* chosen;
    };
    // On lane t (training), A takes just regular, so B is chosen. Two training kinds on room lane
    // m fit nothing, and the first one is still the answer. An empty lane_kinds list fits a lane
    // of another kind, an inactive kind is passed over, and with no active kind the id is empty.
    const Case cases[] = {
        { R"([{"id": "A", "lane_kinds": ["regular"]}, {"id": "B", "lane_kinds": ["training", "room"]}])", "t",
            "B" },
        { R"([{"id": "A", "lane_kinds": ["regular"]}, {"id": "B", "lane_kinds": ["training", "room"]}])", "r",
            "A" },
        { R"([{"id": "A", "lane_kinds": ["training"]}, {"id": "B", "lane_kinds": ["training"]}])", "m", "A" },
        { R"([{"id": "A", "lane_kinds": []}, {"id": "B", "lane_kinds": ["room"]}])", "m", "A" },
        { R"([{"id": "A", "active": false}, {"id": "B", "lane_kinds": ["room"]}])", "x", "B" },
        { R"([{"id": "A", "active": false}])", "r", "" },
    };
    for (const Case& c : cases) {
        NewBookingRequest request { u"2025-03-12"_s, { QString::fromLatin1(c.lane) }, 600, 660 };
        EXPECT_EQ(defaultQuickBookingKind(dayWithKinds(c.kinds), request), QString::fromLatin1(c.chosen))
            << c.kinds << " on " << c.lane;
    }
}

TEST(QuickBookingTest, SaveMapAndFullFormHandOver)
{
    const NewBookingRequest request { u"2025-03-12"_s, { u"l2"_s, u"l1"_s }, 600, 660 };
    QuickBookingFields fields { u"k1"_s, u"11:30"_s, u"  "_s, u"12"_s };
    // The start comes from minute 600, but the end comes from the typed 11:30 and not from minute
    // 660. The blank guest leaves no key, and the lanes keep the request's order, l2 first.
    EXPECT_EQ(quickBookingPayload(request, fields, 12),
        (QJsonObject { { u"day"_s, u"2025-03-12"_s }, { u"starts"_s, u"10:00"_s }, { u"ends"_s, u"11:30"_s },
            { u"kind_id"_s, u"k1"_s }, { u"lane_ids"_s, QJsonArray { u"l2"_s, u"l1"_s } },
            { u"persons"_s, 12 } }));
    for (const QString& bad : { u"0"_s, u""_s, u"a"_s, u"100"_s })
        EXPECT_EQ(quickBookingPersons(bad), std::nullopt) << bad.toStdString();
    EXPECT_EQ(quickBookingPersons(u" 12 "_s), 12);

    fields.persons = u"a"_s;
    fields.guest = u" Ola "_s;
    const BookingFormPrefill prefill = quickBookingPrefill(request, fields);
    EXPECT_EQ(prefill.day, QDate(2025, 3, 12));
    EXPECT_EQ(prefill.starts, u"10:00"_s);
    EXPECT_EQ(prefill.ends, u"11:30"_s);
    // The text "a" gives no count, so the form starts with one person.
    EXPECT_EQ(prefill.persons, 1);
    EXPECT_EQ(prefill.guestName, u"Ola"_s);
    // An unreadable day falls back to today.
    EXPECT_EQ(quickBookingPrefill({ u"?"_s, {}, 0, 60 }, fields).day, todayDate());
}
