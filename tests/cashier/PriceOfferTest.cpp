/*
 * Checks how catalog prices are divided into those that fit a visit and the others, and how both
 * lists are narrowed for display. priceOffer makes the division from the lane, the customer kind
 * and membership. shownPrices then applies a price group and a search text and cuts the lists to
 * length. offeredPriceGroups and effectivePriceGroup decide which group may be chosen. The tests
 * mostly describe their catalogs as short Item rows, which catalogOf turns into real price items.
 */
#include "cashier/PriceOffer.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Rows are filled by position, so a field added in the middle would shift the values of existing
// rows. A null pointer means that the item has no such restriction or group.
struct Item {
    const char* id;
    const char* kind;
    const char* name;
    const char* laneKind = nullptr;
    const char* customerKind = nullptr;
    bool forMembers = false;
    const char* group = nullptr;
    qint64 sort = 0;
    bool active = true;
};

// Null becomes no value, whereas an empty text would become a present but empty string.
std::optional<QString> opt(const char* text)
{
    return text ? std::optional(QString::fromUtf8(text)) : std::nullopt;
}

VenueCatalog catalogOf(std::initializer_list<Item> items)
{
    VenueCatalog catalog;
    // The single lane is of kind pistol, so items bound to "rifle" do not fit when L1 is chosen.
    catalog.lanes = {
        { .id = u"L1"_s, .name = u"Lane 1"_s, .kind = u"pistol"_s, .caliber = {}, .sort = 0, .active = true }
    };
    for (const Item& i : items) {
        VenuePriceItem item;
        item.id = QString::fromUtf8(i.id);
        item.kind = QString::fromUtf8(i.kind);
        item.name = QString::fromUtf8(i.name);
        item.laneKind = opt(i.laneKind);
        item.customerKindId = opt(i.customerKind);
        item.forMembers = i.forMembers;
        item.groupId = opt(i.group);
        item.sort = i.sort;
        item.active = i.active;
        catalog.priceItems.append(item);
    }
    return catalog;
}

QStringList ids(const QList<VenuePriceItem>& items)
{
    QStringList out;
    for (const VenuePriceItem& item : items)
        out << item.id;
    return out;
}

TEST(PriceOffer, FittingListKeepsTheMostSpecificItemPerKindAndName)
{
    // Names are compared without case, so general, member and rifle share one key. ammo and off
    // appear in no list: the first is of a kind not offered here, the second is inactive. The
    // unknown kind of odd does not exclude it.
    const VenueCatalog catalog = catalogOf({
        { "general", "lane", "Lane hour" },
        { "member", "lane", "lane HOUR", nullptr, nullptr, true },
        { "rifle", "lane", "Lane hour", "rifle" },
        { "riflePlain", "lane", "Rifle hour", "rifle" },
        { "junior", "instructor", "Coach", nullptr, "junior" },
        { "coach", "instructor", "Coach" },
        { "ammo", "ammo", "9 mm" },
        { "off", "target", "Target", nullptr, nullptr, false, nullptr, 0, false },
        { "t2", "target", "Target B", nullptr, nullptr, false, nullptr, 2 },
        { "t1", "target", "target a", nullptr, nullptr, false, nullptr, 2 },
        { "odd", "souvenir", "Pin" },
    });

    const PriceOffer member = priceOffer(catalog, { u"L1"_s, u"junior"_s, true });
    // The member and junior items displace general and coach because they are more specific, and
    // they lead the list. t1 comes before t2 although both have sort 2, as the name decides
    // without regard to case.
    EXPECT_EQ(ids(member.fitting), (QStringList { u"member"_s, u"junior"_s, u"odd"_s, u"t1"_s, u"t2"_s }));
    // A misfitting item whose kind and name a fitting item already has is not shown at all.
    EXPECT_EQ(ids(member.other), (QStringList { u"riflePlain"_s }));

    const PriceOffer guest = priceOffer(catalog, { u"L1"_s, std::nullopt, false });
    // For a guest, general and coach take the places of the restricted items, which are not listed
    // among the others because their keys are taken.
    EXPECT_EQ(ids(guest.fitting), (QStringList { u"odd"_s, u"general"_s, u"coach"_s, u"t1"_s, u"t2"_s }));
    EXPECT_EQ(ids(guest.other), (QStringList { u"riflePlain"_s }));

    // Without a lane every lane-bound item is among the others; two of one key both stay there.
    const PriceOffer noLane
        = priceOffer(catalogOf({ { "r1", "lane", "Rifle", "rifle" },
                         { "r2", "lane", "rifle", "rifle", nullptr, false, nullptr, 1 } }),
            { std::nullopt, std::nullopt, false });
    EXPECT_TRUE(noLane.fitting.isEmpty());
    EXPECT_EQ(ids(noLane.other), (QStringList { u"r1"_s, u"r2"_s }));
}

TEST(PriceOffer, GroupsOfferedOnlyWithListableItemsAndAStaleChoiceMeansAll)
{
    VenueCatalog catalog = catalogOf({
        { "a", "lane", "Lane", nullptr, nullptr, false, "g-lanes" },
        { "m", "lane", "Members lane", nullptr, nullptr, true, "g-members" },
        { "x", "ammo", "9 mm", nullptr, nullptr, false, "g-ammo" },
        { "y", "target", "Old", nullptr, nullptr, false, "g-old", 0, false },
        { "z", "target", "Closed group", nullptr, nullptr, false, "g-closed" },
    });
    catalog.priceGroups = { { u"g-ammo"_s, u"Ammo"_s, 0, true }, { u"g-members"_s, u"Members"_s, 0, true },
        { u"g-lanes"_s, u"Lanes"_s, 0, true }, { u"g-old"_s, u"Old"_s, 0, true },
        { u"g-closed"_s, u"Closed"_s, 0, false } };
    QStringList groups;
    for (const VenuePriceGroup& g : offeredPriceGroups(catalog))
        groups << g.id;
    // The other three groups drop out: g-ammo holds just ammunition, the item of g-old is
    // inactive, and g-closed is itself inactive. The result follows the order of the groups, not
    // that of the items.
    EXPECT_EQ(groups, (QStringList { u"g-members"_s, u"g-lanes"_s }));

    EXPECT_EQ(effectivePriceGroup(catalog, u"g-lanes"_s), u"g-lanes"_s);
    // A group that is not offered falls back to no group, so a remembered choice cannot leave the
    // list filtered by something the user can't see.
    EXPECT_EQ(effectivePriceGroup(catalog, u"g-ammo"_s), std::nullopt);
    EXPECT_EQ(effectivePriceGroup(catalog, std::nullopt), std::nullopt);

    // A member-only group is offered to a guest too, and shows nothing for them.
    const PriceOffer guest = priceOffer(catalog, { u"L1"_s, std::nullopt, false });
    const PriceOffer shown = shownPrices(guest, u"g-members"_s, {});
    // "Members lane" shares its name with no other item, so a taken key is not what hides it. A
    // member-only item is left out for a guest instead of going to the others.
    EXPECT_TRUE(shown.fitting.isEmpty() && shown.other.isEmpty());
}

TEST(PriceOffer, ShownListsAreFilteredThenCutSeparately)
{
    VenueCatalog catalog;
    catalog.lanes
        = { { .id = u"L1"_s, .name = {}, .kind = u"pistol"_s, .caliber = {}, .sort = 0, .active = true } };
    // Makes 50 pairs of a fitting and a misfitting item. The two-digit numbers make the order by
    // name equal the order by number, so the expected cut falls at a known id.
    for (int i = 0; i < 50; ++i) {
        VenuePriceItem fits;
        fits.id = u"f%1"_s.arg(i, 2, 10, QChar(u'0'));
        fits.kind = u"target"_s;
        fits.name = u"Target %1"_s.arg(i, 2, 10, QChar(u'0'));
        catalog.priceItems.append(fits);
        VenuePriceItem misfit = fits;
        misfit.id = u"o%1"_s.arg(i, 2, 10, QChar(u'0'));
        misfit.name = u"Rifle target %1"_s.arg(i, 2, 10, QChar(u'0'));
        misfit.laneKind = u"rifle"_s;
        catalog.priceItems.append(misfit);
    }
    const PriceOffer offer = priceOffer(catalog, { u"L1"_s, std::nullopt, false });
    // The search text is trimmed and its case ignored, so it matches all 100 names. Each list then
    // keeps its first 40, here f00 to f39; a common limit would leave fewer of the others.
    const PriceOffer shown = shownPrices(offer, std::nullopt, u"  TARGET "_s);
    ASSERT_EQ(shown.fitting.size(), 40);
    EXPECT_EQ(shown.fitting.last().id, u"f39"_s);
    ASSERT_EQ(shown.other.size(), 40);
    EXPECT_EQ(shown.other.first().id, u"o00"_s);

    // Matches inside the name and keeps the inner space. The ten hits, 40 to 49, lie beyond the
    // first 40 items, so filtering has to come before cutting.
    const PriceOffer narrow = shownPrices(offer, std::nullopt, u"get 4"_s);
    EXPECT_EQ(ids(narrow.fitting),
        (QStringList { u"f40"_s, u"f41"_s, u"f42"_s, u"f43"_s, u"f44"_s, u"f45"_s, u"f46"_s, u"f47"_s,
            u"f48"_s, u"f49"_s }));

    // Lower case only, no folding of diacritics.
    const VenueCatalog names = catalogOf({ { "lab", "target", "Lab target" }, { "abc", "target", "ABC" },
        { "zab", "target", "Ząb" }, { "ac", "target", "A-b-c" } });
    const PriceOffer byName = priceOffer(names, { std::nullopt, std::nullopt, false });
    // "A-b-c" is not found either, because punctuation is not skipped.
    EXPECT_EQ(ids(shownPrices(byName, std::nullopt, u"ab"_s).fitting), (QStringList { u"abc"_s, u"lab"_s }));
}

} // namespace
