/*
 * Shows a venue's price list with its groups and opens the dialogs that edit them. A loader
 * fetches the catalog and passes it to build(), which makes the header, the group row and a card
 * for each item. The buttons start editPriceItem() or editPriceGroup() detached; each waits for
 * its dialog and, after a save, reloads through the loader. The view is therefore not patched in
 * place: a change shows once the catalog has been loaded again.
 */
#include "admin/VenuePriceTab.h"

#include "admin/AdminViewParts.h"
#include "admin/CatalogCalls.h"
#include "admin/CatalogListParts.h"
#include "admin/EditorFields.h"
#include "admin/PriceListRows.h"
#include "admin/VenuePriceGroupDialog.h"
#include "admin/VenuePriceItemDialog.h"
#include "kit/format/MoneyFormat.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanFlowLayout.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

VenuePriceTab::VenuePriceTab(QString orgId, QString venueId, QWidget* parent)
    : QWidget(parent)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_loader = new kit::LodanAsyncLoader<VenueCatalog>(
        [this] { return loadVenueCatalog(this, m_orgId, m_venueId); },
        [this](QWidget* parent, const VenueCatalog& catalog, std::function<void()>) {
            return build(parent, catalog);
        },
        this);
    m_loader->setObjectName(u"venue-price-loader"_s);
    layout->addWidget(m_loader);
}

QCoro::Task<void> VenuePriceTab::editPriceItem(std::optional<VenuePriceItem> item)
{
    // The dialog needs the loaded catalog, for its choices and for the sort value of a new item,
    // so without data the request is dropped.
    if (!m_loader->data())
        co_return;
    // The tab can be destroyed while the coroutine waits for the dialog. After the wait, members
    // are reached only through this pointer, once it has been checked.
    QPointer<VenuePriceTab> self(this);
    auto* dialog = new VenuePriceItemDialog(this, m_orgId, m_venueId, *m_loader->data(), std::move(item));
    const bool saved = co_await runEditorDialog(dialog);
    // A dialog closed without saving leaves the list as it is, with no new load.
    if (saved && self)
        self->m_loader->reload();
}

QCoro::Task<void> VenuePriceTab::editPriceGroup(std::optional<VenuePriceGroup> group)
{
    if (!m_loader->data())
        co_return;
    QPointer<VenuePriceTab> self(this);
    // Unlike the item dialog, which takes its own copy of the catalog, this one reads the group
    // count from it in its constructor and keeps no reference.
    auto* dialog = new VenuePriceGroupDialog(this, m_orgId, m_venueId, *m_loader->data(), std::move(group));
    const bool saved = co_await runEditorDialog(dialog);
    if (saved && self)
        self->m_loader->reload();
}

QWidget* VenuePriceTab::build(QWidget* parent, const VenueCatalog& catalog)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    const kit::LodanColors& colors = kit::lodanColorsOf(parent);
    auto [scroll, column] = cataloglist::scrollingColumn(parent, u"venue-price-scroll"_s, 8);
    // Without an item the same coroutine opens the dialog for a new one; the edit buttons below
    // pass theirs.
    auto* add = adminview::button(texts.addAnItem(), u"venue-price-add"_s, u"primary"_s,
        [this] { runDetached(editPriceItem(std::nullopt), u"venue_prices.edit_item"_s); });
    column->addWidget(
        cataloglist::headerRow(new kit::LodanSectionHeader(texts.priceList(),
                                   QVariant(catalog.priceItems.size()), texts.aPriceCanBeLimitedTo()),
            add));
    column->addWidget(groupRow(catalog));
    for (const VenuePriceItem& item : sortedPriceRows(catalog.priceItems)) {
        auto* main = new QWidget;
        auto* lines = new QVBoxLayout(main);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        // Inactive items stay in the list with a muted name, so they can still be opened and
        // switched on again.
        auto* name
            = adminview::text(item.name, 14, 600, item.active ? colors.textPrimary : colors.textMuted, main);
        name->setObjectName(u"venue-price-name-"_s + item.id);
        lines->addWidget(name);
        auto* detail
            = adminview::text(priceDetailLine(texts, catalog, item), 13, 400, colors.textSecondary, main);
        detail->setObjectName(u"venue-price-detail-"_s + item.id);
        lines->addWidget(detail);
        auto* price
            = adminview::text(formatCents(item.unitPriceCents), 14, 700, colors.textPrimary, nullptr, true);
        price->setObjectName(u"venue-price-amount-"_s + item.id);
        // The item is captured by copy, because the button outlives the loop and the sorted list
        // it runs over.
        auto* edit = adminview::button(texts.edit(), u"venue-price-edit-"_s + item.id, u"flat"_s,
            [this, item] { runDetached(editPriceItem(item), u"venue_prices.edit_item"_s); });
        column->addWidget(cataloglist::card(u"venue-price-row-"_s + item.id, main, { price, edit }));
    }
    // The group row above is shown even when there are no items, so groups can be set up before
    // the first price.
    if (catalog.priceItems.isEmpty()) {
        auto* empty = new kit::LodanEmptyState(
            kit::LodanGlyph::priceTag, texts.noPricesYet(), texts.addTheFirstItemToStart());
        empty->setObjectName(u"venue-price-empty"_s);
        column->addWidget(empty);
    }
    // Takes up the spare height, so that a short list stays at the top instead of spreading out.
    column->addStretch(1);
    return scroll;
}

// Lays out a button for each group, inactive ones included, and ends with the one that adds a
// group. The row has no parent until build() puts it in the column.
QWidget* VenuePriceTab::groupRow(const VenueCatalog& catalog)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors& colors = kit::lodanColorsOf(this);
    auto* row = new QWidget;
    row->setObjectName(u"venue-price-groups-row"_s);
    auto* flow = new kit::LodanFlowLayout(8, 6, row);
    flow->addWidget(adminview::text(texts.groups(), 13, 600, colors.textSecondary, row));
    for (const VenuePriceGroup& group : catalog.priceGroups) {
        // Both values are filled in with one arg() call, so a group name that itself contains "%2"
        // is shown as written.
        const QString label = group.active ? group.name : u"%1 (%2)"_s.arg(group.name, texts.inactif());
        // The group is copied into the callback, so the dialog opens with the values this button
        // was built from.
        auto* button = adminview::button(
            label, u"venue-price-group-edit-"_s + group.id, u"flat"_s,
            [this, group] { runDetached(editPriceGroup(group), u"venue_prices.edit_group"_s); }, row);
        button->setStyleSheet(u"QPushButton { color: %1; }"_s.arg(
            kit::cssColor(group.active ? colors.textPrimary : colors.textMuted)));
        flow->addWidget(button);
    }
    auto* addGroup = adminview::button(
        texts.addGroup(), u"venue-price-group-add"_s, u"flat"_s,
        [this] { runDetached(editPriceGroup(std::nullopt), u"venue_prices.edit_group"_s); }, row);
    addGroup->setIcon(editorfields::addIcon(this, 18));
    addGroup->setIconSize(QSize(18, 18));
    flow->addWidget(addGroup);
    return row;
}
