/*
 * Edits one price list item through a form state, m_form, that outlives the widgets showing it.
 * Field callbacks write into m_form, and changes that alter which rows exist then call rebuild(),
 * which clears the fields and builds them again from it. Calls from a widget that rebuild()
 * replaces are queued with a zero timer, so they run after that widget's own handler has returned.
 * Saving turns m_form into a request or an error text, then runs the save steps with the server
 * state kept in m_server.
 */
#include "admin/VenuePriceItemDialog.h"

#include "admin/AdminViewParts.h"
#include "admin/CatalogItemEdit.h"
#include "admin/EditorFields.h"
#include "book/BillLabels.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSwitchRow.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Options = QList<kit::LodanSelectOption<QString>>;

Options ammoTypeOptions(const VenueCatalog& catalog, bool withCaliber)
{
    Options options;
    for (const VenueCatalogItem& type : catalog.ammoTypes) {
        // The caliber is added only when asked for and known: a type "Standard" with caliber "9
        // mm" reads "Standard (9 mm)", and one without a caliber keeps its bare name.
        const QString label
            = withCaliber && !type.caliber.isEmpty() ? u"%1 (%2)"_s.arg(type.name, type.caliber) : type.name;
        options.append({ type.id, label });
    }
    return options;
}

// Stacks a label over its select. The box starts without a parent, so the caller must add it to a
// layout, which takes it over.
QWidget* column(QWidget* first, QWidget* second)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

// m_sort, m_form and m_server are computed from m_item and m_catalog after the arguments were
// moved there, so those two must stay declared first. An existing item keeps its sort value; a new
// one goes after the rest, so 13 in a catalog of twelve.
VenuePriceItemDialog::VenuePriceItemDialog(QWidget* context, QString orgId, QString venueId,
    VenueCatalog catalog, std::optional<VenuePriceItem> item)
    : AdminEditorDialog(context,
        item ? venueLocalizationsOf(context).edit() : venueLocalizationsOf(context).addAnItem(), 480, 10,
        { u"venue-price-dialog"_s, u"venue-price-save"_s, u"venue-price-error"_s })
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_catalog(std::move(catalog))
    , m_item(std::move(item))
    , m_sort(m_item ? m_item->sort : m_catalog.priceItems.size() + 1)
    , m_form(priceItemFormFor(m_item, m_catalog))
    , m_server(std::make_shared<PriceItemServerState>(priceItemServerStateOf(m_item)))
{
    rebuild();
}

void VenuePriceItemDialog::startSave()
{
    runDetached(savePriceItem(), u"venue_prices.save_item"_s);
}

QCoro::Task<void> VenuePriceItemDialog::savePriceItem()
{
    if (formSave()->refusesStart())
        co_return;
    // Holds either a finished request or the text of what is wrong with the form. In the second
    // case the text is shown and the coroutine ends before any save step is started.
    std::variant<PriceItemRequest, QString> request
        = priceItemRequest(venueLocalizationsOf(this), m_form, m_sort);
    if (const QString* error = std::get_if<QString>(&request)) {
        showError(*error);
        co_return;
    }
    // Until the server gave the new item its id, the save creates it.
    const bool creates = !m_server->id;
    // m_server is handed over as a shared pointer, so an id stored in it by one attempt is seen by
    // `creates` on the next, and the state lives on for as long as the steps hold it.
    QCoro::Task<void> save = savePriceItemSteps(
        AppScope::of(this), m_orgId, m_venueId, m_server, std::get<PriceItemRequest>(std::move(request)));
    QCoro::Task<void> finish = finishSave(std::move(save), creates);
    co_await std::move(finish);
}

// The form must change before the rebuild, since the new kind decides which rows, units and
// components are built.
void VenuePriceItemDialog::changeKind(const QString& kind)
{
    changePriceItemKind(m_form, kind);
    rebuild();
}

void VenuePriceItemDialog::addComponent()
{
    // The add button is disabled at the limit, but its call is queued, so the count is checked
    // again when the call runs.
    if (m_form.components.size() >= kMaxPriceComponents)
        return;
    m_form.components.append(newAmmoComponent(m_catalog));
    rebuild();
}

void VenuePriceItemDialog::removeComponent(int index)
{
    // The index dates from when the row was built. If two removals of a single row were queued,
    // the second finds index 0 in an empty list and returns.
    if (index < 0 || index >= m_form.components.size())
        return;
    m_form.components.removeAt(index);
    rebuild();
}

// Builds every field from m_form, so typed text survives only because the callbacks have already
// stored it there. Call it after changing m_form, and not directly from a callback of a field it
// replaces.
void VenuePriceItemDialog::rebuild()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    adminview::clearLayout(fields());
    const QString& kind = m_form.kind;

    Options kinds;
    for (const QString& value : kPriceItemKinds)
        kinds.append({ value, priceKindLabel(texts, value) });
    // The select is replaced by the rebuild it starts: the change waits until its menu has closed.
    fields()->addWidget(editorfields::labelled(texts.kind(),
        editorfields::textSelect(
            u"venue-price-kind"_s, texts.kind(), kind, kinds, [this](const QString& value) {
                // `value` is copied because the reference passed in need not last until the timer
                // fires. With the dialog as the timer's context, the call is dropped if the dialog
                // is destroyed first.
                QTimer::singleShot(0, this, [this, value] { changeKind(value); });
            })));

    kit::KitTextFieldOptions nameOptions;
    nameOptions.key = u"venue-price-name"_s;
    nameOptions.onChanged = [this](const QString& text) { m_form.name = text; };
    nameOptions.onSubmitted = [this](const QString&) { startSave(); };
    auto* name = kit::buildKitTextField(texts.name(), kPriceNameLimit, nameOptions);
    name->setText(m_form.name);
    fields()->addWidget(name);

    // An unset type is passed to the select as an empty string. The list has no none entry, so a
    // pick is stored as it comes, without the empty check the conditions use.
    if (kind == u"ammo") {
        fields()->addWidget(editorfields::labelled(texts.ammunitionType(),
            editorfields::textSelect(
                u"venue-price-ammo"_s, texts.ammunitionType(), m_form.ammoTypeId.value_or(QString()),
                ammoTypeOptions(m_catalog, true), [this](const QString& value) { m_form.ammoTypeId = value; },
                true, texts.ammunitionType())));
    }
    buildPriceRow(texts);
    buildConditions(texts);
    // Both branches share one builder; the flag adds a kind select to each row and changes the
    // texts and the add button's key. Other kinds get no component rows.
    if (kind == u"package")
        buildComponents(texts, true);
    else if (priceKindTakesComponents(kind))
        buildComponents(texts, false);
    // For ammunition the switch is left out, and m_form.forMembers keeps the value it had.
    if (kind != u"ammo") {
        auto* members
            = new kit::LodanSwitchRow(texts.priceForClubMembers(), texts.aMemberAccordingToTheClub(),
                m_form.forMembers, [this](bool on) { m_form.forMembers = on; });
        members->setObjectName(u"venue-price-members"_s);
        fields()->addWidget(members);
    }
    auto* active = new kit::LodanSwitchRow(
        texts.active(), std::nullopt, m_form.active, [this](bool on) { m_form.active = on; });
    active->setObjectName(u"venue-price-active"_s);
    fields()->addWidget(active);
    refit();
}

// The price stays text in m_form while it is typed; priceItemRequest() gets the form only on
// saving, so a half-typed amount disturbs nothing here.
void VenuePriceItemDialog::buildPriceRow(const VenueLocalizations& texts)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    kit::KitTextFieldOptions priceOptions;
    priceOptions.key = u"venue-price-value"_s;
    priceOptions.keyboard = kit::KitKeyboardKind::decimalNumber;
    priceOptions.onChanged = [this](const QString& text) { m_form.price = text; };
    priceOptions.onSubmitted = [this](const QString&) { startSave(); };
    auto* price = kit::buildKitTextField(texts.pricePln(), kPriceTextLimit, priceOptions);
    price->setText(m_form.price);
    layout->addWidget(price, 1, Qt::AlignBottom);

    Options units;
    for (const QString& unit : priceUnitsFor(m_form.kind))
        units.append({ unit, priceUnitLabel(texts, unit) });
    // The shown unit comes from shownPriceUnit(), and showing it does not change the form:
    // m_form.unit is written here only when the user picks one.
    layout->addWidget(column(editorfields::sectionLabel(texts.unit()),
                          editorfields::textSelect(
                              u"venue-price-unit"_s, texts.unit(), shownPriceUnit(m_form), units,
                              [this](const QString& value) { m_form.unit = value; }, false)),
        0, Qt::AlignBottom);
    Options rates;
    for (const QString& rate : kVatRates)
        rates.append({ rate, vatRateLabel(texts, rate) });
    layout->addWidget(column(editorfields::sectionLabel(texts.vatRate()),
                          editorfields::textSelect(
                              u"venue-price-vat"_s, texts.vatRate(), m_form.vatRate, rates,
                              [this](const QString& value) { m_form.vatRate = value; }, false)),
        0, Qt::AlignBottom);
    fields()->addWidget(row);
}

void VenuePriceItemDialog::buildConditions(const VenueLocalizations& texts)
{
    fields()->addWidget(editorfields::sectionLabel(texts.appliesTo()));
    auto* row = new QWidget;
    auto* flow = new kit::LodanFlowLayout(12, 8, row);
    // "" is the none option of each select.
    const auto orNone
        = [](const QString& value) { return value.isEmpty() ? std::nullopt : std::optional<QString>(value); };
    Options laneKinds { { QString(), texts.anyLane() } };
    for (const QString& laneKind : kPriceLaneKinds)
        laneKinds.append({ laneKind, laneKindLabel(texts, laneKind) });
    // `orNone` is captured by copy because the callback runs after this function has returned.
    // Picking any lane passes "" and stores std::nullopt; picking a lane kind stores that kind.
    flow->addWidget(editorfields::textSelect(
        u"venue-price-lanekind"_s, texts.laneKind(), m_form.laneKind.value_or(QString()), laneKinds,
        [this, orNone](const QString& value) { m_form.laneKind = orNone(value); }, false, texts.anyLane()));
    Options customers { { QString(), texts.anyCustomer() } };
    for (const VenueCatalogItem& customer : m_catalog.customerKinds)
        customers.append({ customer.id, customer.name });
    flow->addWidget(editorfields::textSelect(
        u"venue-price-customer"_s, texts.customerKind(), m_form.customerKindId.value_or(QString()), customers,
        [this, orNone](const QString& value) { m_form.customerKindId = orNone(value); }, false));
    // An item that already has a group keeps the select even if the catalog lists no groups, so
    // that the limit can still be seen and taken off.
    if (!m_catalog.priceGroups.isEmpty() || m_form.groupId) {
        Options groups { { QString(), texts.noGroup() } };
        for (const VenuePriceGroup& group : offeredPriceGroups(m_catalog, m_form.groupId))
            groups.append({ group.id, texts.group(group.name) });
        flow->addWidget(editorfields::textSelect(
            u"venue-price-group"_s, texts.group2(), m_form.groupId.value_or(QString()), groups,
            [this, orNone](const QString& value) { m_form.groupId = orNone(value); }, false));
    }
    fields()->addWidget(row);
}

void VenuePriceItemDialog::buildComponents(const VenueLocalizations& texts, bool package)
{
    fields()->addWidget(
        editorfields::sectionLabel(package ? texts.packageContents() : texts.ammunitionComponent()));
    // A row is known by its position alone, in its object names and in its callbacks, so adding or
    // removing an entry has to be followed by a rebuild that numbers the rows afresh.
    for (int i = 0; i < m_form.components.size(); ++i)
        fields()->addWidget(buildPriceComponentRow(texts, i, package));
    const bool room = m_form.components.size() < kMaxPriceComponents;
    // addComponent() rebuilds the fields and so replaces this very button; the timer lets the
    // click finish first.
    auto* add = adminview::button(package ? texts.add() : texts.addAmmunition(),
        package ? u"venue-component-add"_s : u"venue-ammo-component-add"_s, u"flat"_s,
        [this] { QTimer::singleShot(0, this, [this] { addComponent(); }); });
    add->setIcon(editorfields::addIcon(this, 18));
    // Outside a package a row can only be ammunition, so there must be a type to choose. In a
    // package the row's kind can be changed, so an empty type list does not block adding.
    add->setEnabled(room && (package || !m_catalog.ammoTypes.isEmpty()));
    fields()->addWidget(add, 0, Qt::AlignLeading);
}

QWidget* VenuePriceItemDialog::buildPriceComponentRow(
    const VenueLocalizations& texts, int index, bool package)
{
    // This reference serves only while the row is built. The callbacks capture the index instead,
    // since a later append or removal can move the entries.
    const PriceComponentEntry& entry = m_form.components[index];
    auto* row = new QWidget;
    row->setObjectName(u"venue-component-%1"_s.arg(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (package) {
        Options kinds;
        for (const QString& kind : kPackageComponentKinds)
            kinds.append({ kind, componentKindLabel(texts, kind) });
        layout->addWidget(
            editorfields::textSelect(
                u"venue-component-kind-%1"_s.arg(index), texts.packageContents(), entry.kind, kinds,
                [this, index](const QString& value) {
                    // The rebuild replaces the select that reported the change, hence the timer.
                    // The row may have been removed by the time it fires, so the index is checked
                    // inside the queued call.
                    QTimer::singleShot(0, this, [this, index, value] {
                        if (index >= m_form.components.size())
                            return;
                        m_form.components[index].kind = value;
                        // The text means a quantity, a name or minutes depending on the kind. Left
                        // in place, 50 rounds of ammunition would turn into 50 minutes.
                        m_form.components[index].text.clear();
                        rebuild();
                    });
                },
                false, std::nullopt, true),
            0, Qt::AlignBottom);
    }
    if (entry.kind == u"ammo") {
        layout->addWidget(editorfields::textSelect(
                              u"venue-component-ammo-%1"_s.arg(index), texts.ammunitionType(),
                              entry.ammoTypeId.value_or(QString()), ammoTypeOptions(m_catalog, false),
                              [this, index](const QString& value) {
                                  // No rebuild is needed: the type changes no other field, so the
                                  // select can stay open to further picks.
                                  if (index < m_form.components.size())
                                      m_form.components[index].ammoTypeId = value;
                              },
                              false, texts.ammunitionType()),
            0, Qt::AlignBottom);
    }
    // "other" takes a free name, with the text keyboard and its own length limit; the remaining
    // kinds take a number, labelled as a quantity for "ammo" and as minutes otherwise.
    const bool other = entry.kind == u"other";
    kit::KitTextFieldOptions options;
    options.key = u"venue-component-value-%1"_s.arg(index);
    options.keyboard = other ? kit::KitKeyboardKind::text : kit::KitKeyboardKind::number;
    options.onChanged = [this, index](const QString& text) {
        if (index < m_form.components.size())
            m_form.components[index].text = text;
    };
    const QString label = entry.kind == u"ammo" ? texts.quantityShort()
        : other                                 ? texts.name()
                                                : texts.minutes();
    auto* value
        = kit::buildKitTextField(label, other ? kComponentLabelLimit : kComponentNumberLimit, options);
    value->setText(entry.text);
    layout->addWidget(value, 1, Qt::AlignBottom);
    // Removing a row rebuilds the list with this button in it, so the call waits until the click
    // has been handled.
    layout->addWidget(
        editorfields::removeButton(u"venue-component-remove-%1"_s.arg(index), texts.remove(),
            [this, index] { QTimer::singleShot(0, this, [this, index] { removeComponent(index); }); }),
        0, Qt::AlignBottom);
    return row;
}
