/*
 * Carries a catalogue item into the editor and back: catalogItemFormFor fills the form from a
 * record, and catalogItemWrite turns the form into a function name with its parameters. The kind
 * selects the list, the name limit, the extra text of a list line and the function to call. The
 * functions keep no state and check no limits, so a form has to be validated before it is written.
 */
#include "admin/CatalogItemEdit.h"

using namespace Qt::StringLiterals;

QString catalogItemKindKey(CatalogItemKind kind)
{
    switch (kind) {
    case CatalogItemKind::lane:
        return u"lane"_s;
    case CatalogItemKind::customerKind:
        return u"customerKind"_s;
    case CatalogItemKind::ammo:
        return u"ammo"_s;
    }
    // Reached only with a value outside the enumerators.
    return {};
}

const QList<VenueCatalogItem>& catalogItemsOf(const VenueCatalog& catalog, CatalogItemKind kind)
{
    switch (kind) {
    case CatalogItemKind::lane:
        return catalog.lanes;
    case CatalogItemKind::customerKind:
        return catalog.customerKinds;
    // Ammunition leaves the switch for the final return, so every path yields a reference into the
    // catalog, which must outlive its use.
    case CatalogItemKind::ammo:
        break;
    }
    return catalog.ammoTypes;
}

int catalogItemNameLimit(CatalogItemKind kind)
{
    return kind == CatalogItemKind::ammo ? 60 : 40;
}

QString laneKindLabel(const VenueLocalizations& texts, const QString& kind)
{
    if (kind == u"training")
        return texts.trainingLane();
    if (kind == u"whole")
        return texts.wholeZorar();
    if (kind == u"room")
        return texts.raum();
    return texts.regularLane();
}

CatalogItemForm catalogItemFormFor(const std::optional<VenueCatalogItem>& item)
{
    CatalogItemForm form;
    if (!item)
        return form;
    form.name = item->name;
    form.caliber = item->caliber;
    // An item without a kind keeps the form's default, "regular".
    if (!item->kind.isEmpty())
        form.laneKind = item->kind;
    form.active = item->active;
    return form;
}

QString catalogItemLine(const VenueLocalizations& texts, CatalogItemKind kind, const VenueCatalogItem& item)
{
    QStringList parts { item.name };
    if (kind == CatalogItemKind::lane)
        parts << laneKindLabel(texts, item.kind);
    // An ammunition type "A" with caliber "9 mm" reads "A · 9 mm"; without a caliber it is just
    // "A", with no trailing dot.
    if (kind == CatalogItemKind::ammo && !item.caliber.isEmpty())
        parts << item.caliber;
    return parts.join(u" · "_s);
}

CatalogItemWrite catalogItemWrite(CatalogItemKind kind, const std::optional<VenueCatalogItem>& item,
    const CatalogItemForm& form, qint64 defaultSort)
{
    QJsonObject parameters;
    // A new item has no p_id entry at all, rather than an empty one.
    if (item)
        parameters.insert(u"p_id"_s, item->id);
    parameters.insert(u"p_name"_s, form.name.trimmed());
    // The form holds no sort value, so an edited item keeps its place by sending its own.
    parameters.insert(u"p_sort"_s, item ? item->sort : defaultSort);
    parameters.insert(u"p_active"_s, form.active);
    switch (kind) {
    case CatalogItemKind::lane:
        parameters.insert(u"p_kind"_s, form.laneKind);
        return { u"lodan_venue_lane_save"_s, parameters };
    case CatalogItemKind::customerKind:
        return { u"lodan_venue_customer_kind_save"_s, parameters };
    case CatalogItemKind::ammo:
        break;
    }
    // An emptied caliber is put in as an empty string, not left out.
    parameters.insert(u"p_caliber"_s, form.caliber.trimmed());
    return { u"lodan_venue_ammo_type_save"_s, parameters };
}
