// The catalogue's loads, the price item form and the save sequence of a price item, over FakeBackend.
#include "admin/CatalogCalls.h"
#include "admin/CatalogFixture.h"
#include "admin/PriceItemEdit.h"
#include "admin/PriceListRows.h"
#include "l10n/LocalizationScope.h"

using namespace Qt::StringLiterals;

namespace {

struct CatalogEditTest : CatalogFixture {
    // The texts come from the host's own scope, so expected messages are in the same language as
    // the code under test uses.
    const VenueLocalizations& texts() const { return venueLocalizationsOf(&host.root); }
};

// The sections are an extra to the catalogue: without them it still loads. Without the catalogue
// itself the load fails.
TEST_F(CatalogEditTest, TheSectionsComeWithTheCatalogueOnlyFromAUsableAnswer)
{
    struct Case {
        const char* name;
        std::optional<FakeReply> sections;
        QStringList expected;
    };
    // The first case drops the values that are not maps and keeps the server's order, s2 before
    // s1. The other four end in an empty list and throw nothing, the failed call included.
    const Case cases[] = {
        { "maps among other values, in order",
            FakeReply::json(json(R"({"sections": [{"id": "s2", "name": "Pistolet"}, 7, "x", null,
                                                   {"id": "s1", "name": "Karabin"}]})")),
            { u"s2"_s, u"s1"_s } },
        { "no sections key", FakeReply::json(QJsonObject {}), {} },
        { "sections not a list", FakeReply::json(json(R"({"sections": {"id": "s1"}})")), {} },
        { "not a map", FakeReply::json(QJsonArray { json(R"({"id": "s1"})") }), {} },
        { "a failed call", FakeReply::databaseError(u"forbidden"_s), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.onRpc(u"lodan_venue_sections"_s, *c.sections);
        const VenueCatalog loaded = runTask(loadCatalogWithSections(&host.root, u"org1"_s, u"venue1"_s));
        QStringList ids;
        for (const VenueCatalogItem& section : loaded.sections)
            ids << section.id;
        EXPECT_EQ(ids, c.expected);
        // With the sections emptied, the rest must equal the plain catalogue, so a bad sections
        // answer has not touched anything else.
        EXPECT_EQ(withSections(loaded, {}), catalog());
    }
    // Whole objects are compared, so an extra parameter would fail too: sections are asked for by
    // organisation alone, the catalogue also by venue.
    EXPECT_EQ(lastCall(u"lodan_venue_sections"_s), (QJsonObject { { u"p_org"_s, u"org1"_s } }));
    EXPECT_EQ(lastCall(u"lodan_venue_catalog"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } }));

    // Now the other way round: the sections answer well and the catalogue does not, and the error
    // reaches the caller.
    server.onRpc(u"lodan_venue_sections"_s, json(R"({"sections": []})"));
    server.onRpc(u"lodan_venue_catalog"_s, FakeReply::databaseError(u"forbidden"_s));
    EXPECT_THROW(runTask(loadCatalogWithSections(&host.root, u"org1"_s, u"venue1"_s)), std::exception);
}

TEST_F(CatalogEditTest, ANewItemStartsAsALaneAndTheKindDecidesUnitAndComponents)
{
    const VenueCatalog venue = catalog();
    PriceItemForm form = priceItemFormFor(std::nullopt, venue);
    // The ammunition type is filled in although a lane has no use for it, so that it stands ready
    // if the kind is changed.
    EXPECT_EQ(form,
        (PriceItemForm { .kind = u"lane"_s,
            .name = {},
            .price = {},
            .unit = u"per_hour"_s,
            .vatRate = u"23"_s,
            .laneKind = {},
            .customerKindId = {},
            .ammoTypeId = u"a1"_s,
            .groupId = {},
            .forMembers = false,
            .active = true,
            .components = {} }));
    // An empty catalogue has no first type to offer, so the field stays empty.
    EXPECT_FALSE(priceItemFormFor(std::nullopt, VenueCatalog {}).ammoTypeId);

    // The package's rows as they were saved: quantity, minutes and label.
    const PriceItemForm package = priceItemFormFor(priceItem(venue, u"p4"_s), venue);
    EXPECT_EQ(package.price, u"199,00"_s);
    EXPECT_EQ(package.ammoTypeId, u"a1"_s) << "the first type stands ready when the item has none";
    // The third field holds whatever the row's kind asks for, always as text: a quantity for
    // ammunition, minutes for the instructor, a label for other.
    const QList<PriceComponentEntry> rows { { u"ammo"_s, u"a1"_s, u"50"_s },
        { u"instructor"_s, std::nullopt, u"60"_s }, { u"other"_s, std::nullopt, u"Tarcze"_s } };
    EXPECT_EQ(package.components, rows);

    // From here on the changes build on each other: each call starts from the kind, unit and rows
    // that the last one left.
    form = package;
    changePriceItemKind(form, u"package"_s);
    EXPECT_EQ(form.components, rows) << "a package keeps every row";
    changePriceItemKind(form, u"lane"_s);
    EXPECT_EQ(form.components, rows.mid(0, 1)) << "only the ammunition stays with a lane";
    // The unit carried over from the package is one a lane can have as well, so it is kept and not
    // set back to the per_hour of a new item.
    EXPECT_EQ(form.unit, u"item"_s);
    changePriceItemKind(form, u"ammo"_s);
    EXPECT_EQ(form.unit, u"piece"_s);
    EXPECT_EQ(shownPriceUnit(form), u"piece"_s);
    changePriceItemKind(form, u"weapon"_s);
    EXPECT_EQ(form.unit, u"item"_s) << "piece is only for ammunition";
    // A unit that both kinds offer survives the change from weapon to target.
    form.unit = u"per_30min"_s;
    changePriceItemKind(form, u"target"_s);
    EXPECT_EQ(form.unit, u"per_30min"_s);
    // Setting the fields directly goes round changePriceItemKind, so the unit no longer fits the
    // kind and shownPriceUnit has to find one that does.
    form.unit = u"piece"_s;
    form.kind = u"other"_s;
    EXPECT_EQ(shownPriceUnit(form), u"item"_s) << "the select shows the kind's first unit";

    // Two groups are offered to any item; g2 is inactive and joins them when it is the item's own,
    // so that the current choice can still be shown.
    EXPECT_EQ(offeredPriceGroups(venue, std::nullopt).size(), 2);
    EXPECT_EQ(offeredPriceGroups(venue, u"g2"_s).size(), 3) << "an inactive group only for its own items";
}

// Checks run in a fixed order and the first one to fail gives the message; a form without errors
// yields the request.
TEST_F(CatalogEditTest, InputErrorsStopTheSaveAtTheFirstFailure)
{
    // The base form passes with spaces around the name and a single decimal in the price, so each
    // case below fails only through its own change.
    PriceItemForm valid = priceItemFormFor(std::nullopt, catalog());
    valid.name = u" Tor "_s;
    valid.price = u"12,5"_s;
    // All mistakes in component rows share this one message, whichever field is at fault.
    const QString component = texts().fillInEveryPackageItemWith();
    // Each call changes a fresh copy, so the cases stay independent of one another.
    const auto with = [&](auto change) {
        PriceItemForm form = valid;
        change(form);
        return form;
    };
    const auto ammoRow = [](const char* qty) {
        return PriceComponentEntry { u"ammo"_s, u"a1"_s, QString::fromUtf8(qty) };
    };
    struct Case {
        const char* name;
        PriceItemForm form;
        std::optional<QString> error;
    };
    // Limits are tested on both sides: a quantity of 100000 passes and 100001 does not, 30 rows
    // pass and 31 do not. Spaces around a quantity are accepted, a plus sign is not.
    const Case cases[] = {
        { "valid", valid, std::nullopt },
        { "blank name", with([](PriceItemForm& f) {
             f.name = u"  "_s;
             // The price is wrong as well, yet the message about the name is expected: this is
             // what shows the order of the checks.
             f.price = u"x"_s;
         }),
            texts().enterAName() },
        { "price not an amount", with([](PriceItemForm& f) { f.price = u"12,345"_s; }),
            texts().enterThePriceAsANumber() },
        { "ammunition without a type", with([](PriceItemForm& f) {
             f.kind = u"ammo"_s;
             f.ammoTypeId.reset();
         }),
            texts().chooseTheAmmunitionType() },
        { "quantity 100000", with([&](PriceItemForm& f) { f.components = { ammoRow(" 100000 ") }; }),
            std::nullopt },
        { "quantity 100001", with([&](PriceItemForm& f) { f.components = { ammoRow("100001") }; }),
            component },
        { "quantity 0", with([&](PriceItemForm& f) { f.components = { ammoRow("0") }; }), component },
        { "empty quantity", with([&](PriceItemForm& f) { f.components = { ammoRow("") }; }), component },
        { "quantity with a sign", with([&](PriceItemForm& f) { f.components = { ammoRow("+5") }; }),
            component },
        { "ammunition row without a type", with([](PriceItemForm& f) {
             // The quantity is fine here; the missing type alone is enough to refuse the row.
             f.components = { { u"ammo"_s, std::nullopt, u"5"_s } };
         }),
            component },
        { "blank label", with([](PriceItemForm& f) {
             f.kind = u"package"_s;
             f.components = { { u"other"_s, std::nullopt, u" "_s } };
         }),
            component },
        { "minutes without an upper bound", with([](PriceItemForm& f) {
             f.kind = u"package"_s;
             // The upper limit of 100000 belongs to quantities; minutes may go beyond it.
             f.components = { { u"time"_s, std::nullopt, u"999999"_s } };
         }),
            std::nullopt },
        { "31 components",
            with([&](PriceItemForm& f) { f.components = QList<PriceComponentEntry>(31, ammoRow("1")); }),
            component },
        { "30 components",
            with([&](PriceItemForm& f) { f.components = QList<PriceComponentEntry>(30, ammoRow("1")); }),
            std::nullopt },
        { "rows of a kind without components are not read", with([&](PriceItemForm& f) {
             // The quantity of 0 would be refused for a lane. A competition fee has no components,
             // so a row left over from another kind must not block the save.
             f.kind = u"competition_fee"_s;
             f.components = { ammoRow("0") };
         }),
            std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is either the message to show or the request to send, never both.
        const auto result = priceItemRequest(texts(), c.form, 1);
        // A request where an error was expected is compared as "(no error)", so the failure names
        // what went wrong and doesn't stop on the wrong alternative.
        if (c.error)
            EXPECT_EQ(
                std::get_if<QString>(&result) ? *std::get_if<QString>(&result) : u"(no error)"_s, *c.error);
        else
            EXPECT_TRUE(std::holds_alternative<PriceItemRequest>(result));
    }
}

TEST_F(CatalogEditTest, TheItemSentCarriesOnlyWhatItsKindHas)
{
    PriceItemForm form = priceItemFormFor(priceItem(catalog(), u"p4"_s), catalog());
    form.name = u" Pakiet start "_s;
    // If the form were refused, std::get would throw and fail the test here.
    const auto request = std::get<PriceItemRequest>(priceItemRequest(texts(), form, 7));
    // The form's "199,00" goes out as 19900 cents and the quantity as a number. Lane and customer
    // kind are sent as null, but the ammunition type that was only preselected is left out, since
    // a package has none of its own.
    EXPECT_EQ(request.item, json(R"({"kind": "package", "name": "Pakiet start", "unit": "item",
        "unit_price_cents": 19900, "vat_rate": "np", "lane_kind": null, "customer_kind_id": null, "sort": 7,
        "active": true, "components": [{"component_kind": "ammo", "ammo_type_id": "a1", "qty": 50},
                                        {"component_kind": "instructor", "minutes": 60},
                                        {"component_kind": "other", "label": "Tarcze"}]})"));

    // The kind is set directly, so the package's rows are still in the form; the request has to
    // leave them out by itself.
    form.kind = u"ammo"_s;
    form.forMembers = true;
    form.laneKind = u"whole"_s;
    const auto ammo = std::get<PriceItemRequest>(priceItemRequest(texts(), form, 7));
    EXPECT_FALSE(ammo.item.contains(u"components"_s));
    EXPECT_EQ(ammo.item.value(u"ammo_type_id"_s), u"a1"_s);
    EXPECT_EQ(ammo.item.value(u"lane_kind"_s), u"whole"_s);
    EXPECT_FALSE(ammo.forMembers) << "ammunition is never a members' price";

    // The members flag is still on from above. For a fee it goes through, which shows that it was
    // the ammunition kind that held it back.
    form.kind = u"competition_fee"_s;
    const auto fee = std::get<PriceItemRequest>(priceItemRequest(texts(), form, 7));
    EXPECT_FALSE(fee.item.contains(u"components"_s));
    EXPECT_FALSE(fee.item.contains(u"ammo_type_id"_s));
    EXPECT_TRUE(fee.forMembers);
}

// Each step is sent only when it changes something the server is known to hold, and the order
// depends on whether the flag goes on or off.
TEST_F(CatalogEditTest, TheMembersFlagGoesOffBeforeTheSaveAndComesOnAfterTheGroup)
{
    // A new item has no id until this reply brings one, so its group and members calls can't come
    // before the save.
    server.onRpc(u"lodan_venue_price_save"_s, json(R"({"id": "new1"})"));
    server.onRpc(u"lodan_venue_price_item_group_set"_s, QJsonValue());
    server.onRpc(u"lodan_venue_price_item_members_set"_s, QJsonValue());
    const QJsonObject item { { u"kind"_s, u"lane"_s } };
    // Returns the calls of one save in the order they arrived. Older requests are cleared first,
    // and each run starts from a fresh state made of the edited item, or of nothing for a new one.
    const auto run = [&](std::optional<VenuePriceItem> edited, PriceItemRequest request) {
        server.clearRequests();
        runTask(savePriceItemSteps(scope, u"org1"_s, u"venue1"_s,
            std::make_shared<PriceItemServerState>(priceItemServerStateOf(edited)), std::move(request)));
        QList<QJsonObject> log;
        for (const FakeRequest& r : server.requests()) {
            QJsonObject sent = r.json();
            // Keeps what follows the last slash of the path, the function's name, next to the
            // parameters, so that one list shows both order and content.
            sent.insert(u"fn"_s, r.path.section(u'/', -1));
            log.append(sent);
        }
        return log;
    };
    const QJsonObject base { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } };
    // Builds an expected entry in the same shape as the log: the given parameters, the
    // organisation and venue, and the function's name.
    const auto call = [&](const char* fn, QJsonObject more) {
        for (auto it = base.begin(); it != base.end(); ++it)
            more.insert(it.key(), it.value());
        more.insert(u"fn"_s, QString::fromLatin1(fn));
        return more;
    };

    // An ammunition item that had the members flag loses it first.
    VenuePriceItem bullets = priceItem(catalog(), u"p2"_s);
    // The item has no group and the request asks for none, so two calls are all there is.
    bullets.forMembers = true;
    EXPECT_EQ(run(bullets, { item, std::nullopt, false }),
        (QList<QJsonObject> {
            call("lodan_venue_price_item_members_set", { { u"p_item"_s, u"p2"_s }, { u"p_on"_s, false } }),
            call("lodan_venue_price_save", { { u"p_id"_s, u"p2"_s }, { u"p_item"_s, item } }) }));

    // A new item with a group and the switch on: save, group, members.
    EXPECT_EQ(run(std::nullopt, { item, u"g1"_s, true }),
        (QList<QJsonObject> { call("lodan_venue_price_save", { { u"p_item"_s, item } }),
            call("lodan_venue_price_item_group_set",
                { { u"p_item"_s, u"new1"_s }, { u"p_group"_s, u"g1"_s } }),
            call("lodan_venue_price_item_members_set",
                { { u"p_item"_s, u"new1"_s }, { u"p_on"_s, true } }) }));

    // An item that keeps its group and flag is only saved; taking the group away sends no p_group.
    const VenuePriceItem lane = priceItem(catalog(), u"p1"_s);
    // Saving an existing item may answer with nothing: the id is already known and the later call
    // still uses p1.
    server.onRpc(u"lodan_venue_price_save"_s, QJsonValue());
    EXPECT_EQ(run(lane, { item, u"g1"_s, true }),
        (QList<QJsonObject> {
            call("lodan_venue_price_save", { { u"p_id"_s, u"p1"_s }, { u"p_item"_s, item } }) }));
    EXPECT_EQ(run(lane, { item, std::nullopt, true }),
        (QList<QJsonObject> {
            call("lodan_venue_price_save", { { u"p_id"_s, u"p1"_s }, { u"p_item"_s, item } }),
            call("lodan_venue_price_item_group_set", { { u"p_item"_s, u"p1"_s } }) }));
}

// Three attempts share one state: the first stops at the group, the second at the members flag,
// the third goes through.
TEST_F(CatalogEditTest, ARetryAfterAFailedGroupCallChangesTheItemTheFirstSaveCreated)
{
    server.onRpc(u"lodan_venue_price_save"_s, json(R"({"id": "new1"})"));
    // The single reply is used up by the first call; after that the lasting one set below it
    // answers.
    server.onceRpc(u"lodan_venue_price_item_group_set"_s, FakeReply::databaseError(u"boom"_s));
    server.onRpc(u"lodan_venue_price_item_group_set"_s, QJsonValue());
    server.onceRpc(u"lodan_venue_price_item_members_set"_s, FakeReply::databaseError(u"boom"_s));
    server.onRpc(u"lodan_venue_price_item_members_set"_s, QJsonValue());
    // Empty, as for a new item. The save steps write into it what has gone through, and this is
    // what lets a retry carry on where the last attempt stopped.
    const auto server_ = std::make_shared<PriceItemServerState>();
    const PriceItemRequest request { QJsonObject { { u"kind"_s, u"lane"_s } }, u"g1"_s, true };

    EXPECT_THROW(
        runTask(savePriceItemSteps(scope, u"org1"_s, u"venue1"_s, server_, request)), std::exception);
    // The id is kept although the attempt failed as a whole. Without it the retry would create a
    // second item.
    EXPECT_EQ(server_->id, u"new1"_s);
    EXPECT_THROW(runTask(savePriceItemSteps(scope, u"org1"_s, u"venue1"_s, server_, request)), std::exception)
        << "the members call fails once too";
    runTask(savePriceItemSteps(scope, u"org1"_s, u"venue1"_s, server_, request));

    // The item itself is saved again on every attempt; the first time without an id, then as a
    // change to new1.
    const QList<QJsonObject> saves = sent(u"lodan_venue_price_save"_s);
    ASSERT_EQ(saves.size(), 3);
    EXPECT_FALSE(saves[0].contains(u"p_id"_s));
    EXPECT_EQ(saves[1].value(u"p_id"_s), u"new1"_s);
    EXPECT_EQ(saves[2].value(u"p_id"_s), u"new1"_s);
    EXPECT_EQ(sent(u"lodan_venue_price_item_group_set"_s).size(), 2)
        << "the group is set once it went through";
    // One failed and one successful call: the first attempt never got this far.
    EXPECT_EQ(sent(u"lodan_venue_price_item_members_set"_s).size(), 2);
}

TEST_F(CatalogEditTest, ThePriceListSortsByKindThenSortAndDescribesEachItem)
{
    const VenueCatalog venue = catalog();
    QStringList order;
    for (const VenuePriceItem& item : sortedPriceRows(venue.priceItems))
        order << item.id;
    // Both p3 and p1 are lanes, so between them the sort number decides; ammunition and the
    // package come after by kind.
    EXPECT_EQ(order, (QStringList { u"p5"_s, u"p3"_s, u"p1"_s, u"p2"_s, u"p4"_s }));

    const QString members = texts().priceForClubMembers();
    // This item fills nearly every part. A part without a value is left out together with its
    // separator, as the shorter lines below show.
    EXPECT_EQ(priceDetailLine(texts(), venue, priceItem(venue, u"p1"_s)),
        u"Lane · per hour · VAT 23% · Training lane · Junior · "_s + members + u" · Group: Weekend"_s);
    // A group id that the catalogue doesn't know is shown as a question mark, so the item is still
    // seen to have a group. Being inactive comes last.
    EXPECT_EQ(priceDetailLine(texts(), venue, priceItem(venue, u"p3"_s)),
        u"Lane · per item · VAT 8% · Group: ? · Inactive"_s);
    EXPECT_EQ(
        priceDetailLine(texts(), venue, priceItem(venue, u"p2"_s)), u"Ammunition · per item · VAT exempt"_s);
    // A customer kind that can't be found adds an empty part, so the line ends with a separator,
    // whereas an unknown group gets its question mark.
    VenuePriceItem unknownCustomer = priceItem(venue, u"p4"_s);
    unknownCustomer.customerKindId = u"c9"_s;
    EXPECT_EQ(priceDetailLine(texts(), venue, unknownCustomer),
        u"Package · per item · VAT not subject to VAT · "_s);
}

} // namespace
