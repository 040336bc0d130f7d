/*
 * Carries a price item from the catalog into an editable form, checks the form and saves it in
 * steps. priceItemFormFor fills the form with texts as typed, changePriceItemKind keeps unit and
 * components in line with the kind, and priceItemRequest returns either a request or the message
 * to show. savePriceItemSteps sends the item, its group and its member setting as separate calls
 * and records each finished step in a shared PriceItemServerState, so that calling it again with
 * that state continues from there.
 */
#include "admin/PriceItemEdit.h"

#include "admin/CatalogCalls.h"
#include "core/json/JsonReaders.h"
#include "kit/format/MoneyText.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList priceUnitsFor(const QString& kind)
{
    if (kind == u"ammo")
        return { u"piece"_s };
    // The first unit is also the one shownPriceUnit falls back to, so its place in the list
    // matters.
    return { u"item"_s, u"per_30min"_s, u"per_hour"_s };
}

bool priceKindTakesComponents(const QString& kind)
{
    static const QStringList kinds { u"package"_s, u"weapon"_s, u"lane"_s, u"instructor"_s, u"target"_s,
        u"other"_s };
    return kinds.contains(kind);
}

QString componentKindLabel(const VenueLocalizations& texts, const QString& componentKind)
{
    if (componentKind == u"ammo")
        return texts.ammunition();
    if (componentKind == u"instructor")
        return texts.instructor();
    if (componentKind == u"time")
        return texts.laneTime();
    return texts.other();
}

namespace {

std::optional<QString> firstAmmoType(const VenueCatalog& catalog)
{
    if (catalog.ammoTypes.isEmpty())
        return std::nullopt;
    return catalog.ammoTypes.first().id;
}

PriceComponentEntry entryOf(const VenuePriceComponent& component)
{
    PriceComponentEntry entry { component.componentKind, component.ammoTypeId, {} };
    // The one text field holds a quantity, a label or minutes depending on the kind; componentOf
    // reads it back by the same rule.
    if (component.componentKind == u"ammo")
        entry.text = QString::number(component.qty);
    else if (component.componentKind == u"other")
        entry.text = component.label;
    else
        entry.text = QString::number(component.minutes);
    return entry;
}

// A whole number of at least 1, digits only.
std::optional<qint64> positiveWholeNumber(const QString& text)
{
    // Nine digits at most always fit the conversion. "007" gives 7, while "0", "-3", "1.5" and a
    // ten-digit number are refused.
    static const QRegularExpression digits(u"^\\d{1,9}$"_s);
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const qint64 value = text.toLongLong();
    if (value < 1)
        return std::nullopt;
    return value;
}

std::optional<QJsonObject> componentOf(const PriceComponentEntry& entry)
{
    const QString text = entry.text.trimmed();
    VenuePriceComponent component;
    component.componentKind = entry.kind;
    // Handled before the number check, because this kind takes free text and only has to be
    // non-empty.
    if (entry.kind == u"other") {
        if (text.isEmpty())
            return std::nullopt;
        component.label = text;
        return writePriceComponent(component);
    }
    const std::optional<qint64> number = positiveWholeNumber(text);
    if (!number)
        return std::nullopt;
    if (entry.kind == u"ammo") {
        // Ammunition needs a chosen type and a quantity within the limit; the minutes of the other
        // kinds are bounded only by the nine digits.
        if (!entry.ammoTypeId || *number > kMaxComponentQuantity)
            return std::nullopt;
        component.ammoTypeId = entry.ammoTypeId;
        component.qty = *number;
    } else {
        component.minutes = *number;
    }
    return writePriceComponent(component);
}

QJsonValue textOrNull(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

} // namespace

PriceItemForm priceItemFormFor(const std::optional<VenuePriceItem>& item, const VenueCatalog& catalog)
{
    PriceItemForm form;
    // Preselects the first ammunition type, also for an existing item that has none. It has no
    // effect on other kinds, since priceItemRequest writes the type for ammunition only.
    form.ammoTypeId = firstAmmoType(catalog);
    if (!item)
        return form;
    form.kind = item->kind;
    form.name = item->name;
    form.price = centsToFieldText(item->unitPriceCents);
    form.unit = item->unit;
    form.vatRate = item->vatRate;
    form.laneKind = item->laneKind;
    form.customerKindId = item->customerKindId;
    if (item->ammoTypeId)
        form.ammoTypeId = item->ammoTypeId;
    form.groupId = item->groupId;
    form.forMembers = item->forMembers;
    form.active = item->active;
    for (const VenuePriceComponent& component : item->components)
        form.components.append(entryOf(component));
    return form;
}

QString shownPriceUnit(const PriceItemForm& form)
{
    const QStringList units = priceUnitsFor(form.kind);
    // Leaves the form as it is: a "lane" form holding "piece" shows "item", yet its unit still
    // reads "piece".
    return units.contains(form.unit) ? form.unit : units.first();
}

void changePriceItemKind(PriceItemForm& form, const QString& kind)
{
    form.kind = kind;
    // "piece" belongs to ammunition alone, so it is set on the way in and replaced on the way out.
    // A unit such as "per_hour" survives a change from lane to weapon.
    if (kind == u"ammo")
        form.unit = u"piece"_s;
    else if (form.unit == u"piece")
        form.unit = u"item"_s;
    if (kind == u"package")
        return;
    // Outside a package only ammunition components remain: a package with ammunition and 30
    // minutes of lane time turned into a weapon loses the time, and turning it back does not
    // restore it.
    form.components.removeIf([](const PriceComponentEntry& entry) { return entry.kind != u"ammo"; });
}

PriceComponentEntry newAmmoComponent(const VenueCatalog& catalog)
{
    return { u"ammo"_s, firstAmmoType(catalog), {} };
}

QList<VenuePriceGroup> offeredPriceGroups(const VenueCatalog& catalog, const std::optional<QString>& groupId)
{
    QList<VenuePriceGroup> offered;
    for (const VenuePriceGroup& group : catalog.priceGroups) {
        // An inactive group is still offered while it is the chosen one, so that an item already
        // in it can show its group. Without a chosen group the comparison matches nothing.
        if (group.active || group.id == groupId)
            offered.append(group);
    }
    return offered;
}

std::variant<PriceItemRequest, QString> priceItemRequest(
    const VenueLocalizations& texts, const PriceItemForm& form, qint64 sort)
{
    const QString name = form.name.trimmed();
    const std::optional<qint64> cents = parseMoneyToCents(form.price);
    // The checks run in a fixed order and the first failure is returned, so the user sees one
    // message at a time.
    if (name.isEmpty())
        return texts.enterAName();
    if (!cents)
        return texts.enterThePriceAsANumber();
    const bool ammo = form.kind == u"ammo";
    if (ammo && !form.ammoTypeId)
        return texts.chooseTheAmmunitionType();
    QJsonArray components;
    // Components of a kind that takes none are neither checked nor sent, so leftovers in the form
    // cannot block saving.
    if (priceKindTakesComponents(form.kind)) {
        if (form.components.size() > kMaxPriceComponents)
            return texts.fillInEveryPackageItemWith();
        for (const PriceComponentEntry& entry : form.components) {
            const std::optional<QJsonObject> component = componentOf(entry);
            // A single incomplete component rejects the whole form instead of being dropped
            // silently.
            if (!component)
                return texts.fillInEveryPackageItemWith();
            components.append(*component);
        }
    }
    QJsonObject item { { u"kind"_s, form.kind }, { u"name"_s, name }, { u"unit"_s, form.unit },
        { u"unit_price_cents"_s, *cents }, { u"vat_rate"_s, form.vatRate },
        { u"lane_kind"_s, textOrNull(form.laneKind) },
        { u"customer_kind_id"_s, textOrNull(form.customerKindId) }, { u"sort"_s, sort },
        { u"active"_s, form.active } };
    if (ammo)
        item.insert(u"ammo_type_id"_s, textOrNull(form.ammoTypeId));
    // Sent even when the list is empty, which tells a kind without components from one whose
    // components were all removed.
    if (priceKindTakesComponents(form.kind))
        item.insert(u"components"_s, components);
    // Group and member setting travel beside the item because they are saved by calls of their
    // own. Ammunition always asks for no members, so changing a member item to ammunition switches
    // the setting off.
    return PriceItemRequest { item, form.groupId, form.forMembers && !ammo };
}

PriceItemServerState priceItemServerStateOf(const std::optional<VenuePriceItem>& item)
{
    if (!item)
        return {};
    return { item->id, item->groupId, item->forMembers };
}

namespace {

QCoro::Task<void> setMembers(
    AppScope& scope, const QString& orgId, const QString& venueId, const QString& itemId, bool on)
{
    const QJsonObject parameters { { u"p_item"_s, itemId }, { u"p_on"_s, on } };
    QCoro::Task<void> call
        = saveCatalogRecord(scope, orgId, venueId, u"lodan_venue_price_item_members_set"_s, parameters);
    co_await std::move(call);
}

} // namespace

// The strings and the request are taken by value because the coroutine outlives the call that
// starts it; the scope is a reference and must stay alive until the end. If a call throws, the
// later steps do not run and the state keeps what was done before.
QCoro::Task<void> savePriceItemSteps(AppScope& scope, QString orgId, QString venueId,
    std::shared_ptr<PriceItemServerState> server, PriceItemRequest request)
{
    // Switching members off comes before the item is saved, switching them on after it, when the
    // id is known. An item that becomes ammunition has therefore left the member setting before
    // its new kind is sent.
    if (server->id && server->forMembers && !request.forMembers) {
        QCoro::Task<void> off = setMembers(scope, orgId, venueId, *server->id, false);
        co_await std::move(off);
        server->forMembers = false;
    }
    const QJsonObject parameters { { u"p_id"_s, textOrNull(server->id) }, { u"p_item"_s, request.item } };
    QCoro::Task<QJsonValue> save
        = callCatalogWrite(scope, orgId, venueId, u"lodan_venue_price_save"_s, parameters);
    const QJsonValue reply = co_await std::move(save);
    // A new item is sent with a null id and gets its id from the reply. Storing it at once means
    // that a repeat after a failed group call sends that id instead of null again.
    if (const std::optional<QString> id = jsonTextOrNull(jsonMapOrEmpty(reply).value(u"id")))
        server->id = id;
    if (!server->id)
        co_return;
    const QString id = *server->id;
    // Also runs when the group was cleared, in which case a null group is sent; an unchanged group
    // costs no call.
    if (request.groupId != server->groupId) {
        const QJsonObject group { { u"p_item"_s, id }, { u"p_group"_s, textOrNull(request.groupId) } };
        QCoro::Task<void> call
            = saveCatalogRecord(scope, orgId, venueId, u"lodan_venue_price_item_group_set"_s, group);
        co_await std::move(call);
        server->groupId = request.groupId;
    }
    if (request.forMembers && !server->forMembers) {
        QCoro::Task<void> on = setMembers(scope, orgId, venueId, id, true);
        co_await std::move(on);
        server->forMembers = true;
    }
}
