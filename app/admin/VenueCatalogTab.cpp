/*
 * Loads the venue's catalogue and shows it as one section per item kind, with buttons that open
 * the item editor. The loader calls build with each catalogue it has loaded, and build makes the
 * whole widget tree from it. The add and edit buttons detach editCatalogItem, which waits for the
 * dialog and asks the loader to reload after a save, so a changed list appears through a new build
 * and no row is patched in place.
 */
#include "admin/VenueCatalogTab.h"

#include "admin/AdminViewParts.h"
#include "admin/CatalogCalls.h"
#include "admin/CatalogListParts.h"
#include "admin/VenueCatalogItemDialog.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct SectionTexts {
    QString title;
    QString subtitle;
};

// Ammunition leaves the switch and takes the final return, which also gives the function a value
// on every path. A kind added later without its own case would show the ammunition texts.
SectionTexts sectionTexts(const VenueLocalizations& texts, CatalogItemKind kind)
{
    switch (kind) {
    case CatalogItemKind::lane:
        return { texts.lanes(), texts.laneNamesAndKindsUsedOn() };
    case CatalogItemKind::customerKind:
        return { texts.customerKinds(), texts.forExampleAdultJuniorOrMember() };
    case CatalogItemKind::ammo:
        break;
    }
    return { texts.ammunitionTypes(), texts.eachTypeNeedsAPriceIn() };
}

} // namespace

VenueCatalogTab::VenueCatalogTab(QString orgId, QString venueId, QWidget* parent)
    : QWidget(parent)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both callbacks capture this tab, which is also the loader's parent. The first fetches with
    // the stored ids, the second turns the result into widgets.
    m_loader = new kit::LodanAsyncLoader<VenueCatalog>(
        [this] { return loadVenueCatalog(this, m_orgId, m_venueId); },
        [this](QWidget* parent, const VenueCatalog& catalog, std::function<void()>) {
            return build(parent, catalog);
        },
        this);
    m_loader->setObjectName(u"venue-catalog-loader"_s);
    layout->addWidget(m_loader);
}

QCoro::Task<void> VenueCatalogTab::editCatalogItem(CatalogItemKind kind, std::optional<VenueCatalogItem> item)
{
    const std::optional<VenueCatalog>& catalog = m_loader->data();
    // A new item is placed after the existing ones: with five lanes loaded the next gets 6, with
    // an empty list 1. Without loaded data it is 1 as well.
    const qint64 defaultSort = catalog ? catalogItemsOf(*catalog, kind).size() + 1 : 1;
    // The tab can be destroyed while the dialog is open, so it is reached through this pointer
    // once the wait ends.
    QPointer<VenueCatalogTab> self(this);
    auto* dialog = new VenueCatalogItemDialog(this, m_orgId, m_venueId, kind, std::move(item), defaultSort);
    const bool saved = co_await runEditorDialog(dialog);
    if (saved && self)
        self->m_loader->reload();
}

// Works on a catalogue it only borrows for the call; whatever a button needs later has to be
// copied into its handler.
QWidget* VenueCatalogTab::build(QWidget* parent, const VenueCatalog& catalog)
{
    const VenueLocalizations& texts = venueLocalizationsOf(parent);
    const kit::LodanColors& colors = kit::lodanColorsOf(parent);
    auto [scroll, column] = cataloglist::scrollingColumn(parent, u"venue-catalog-scroll"_s, 30);
    for (const CatalogItemKind kind : kCatalogItemKinds) {
        const QString key = catalogItemKindKey(kind);
        const QList<VenueCatalogItem>& items = catalogItemsOf(catalog, kind);
        auto* section = new QWidget;
        section->setObjectName(u"venue-section-"_s + key);
        auto* rows = new QVBoxLayout(section);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(8);
        const SectionTexts heading = sectionTexts(texts, kind);
        auto* add = adminview::button(texts.addAnItem(), u"venue-add-"_s + key, {},
            [this, kind] { runDetached(editCatalogItem(kind, std::nullopt), u"venue_catalog.edit"_s); });
        // The count in the header covers inactive items too, since they stay in the list.
        rows->addWidget(cataloglist::headerRow(
            new kit::LodanSectionHeader(heading.title, QVariant(items.size()), heading.subtitle), add));
        if (items.isEmpty())
            rows->addWidget(new kit::LodanEmptyState(kit::LodanGlyph::inbox, texts.nothingHereYet()));
        for (const VenueCatalogItem& item : items) {
            // An inactive item is marked twice, by the muted colour here and by a word beside the
            // edit button, so the state does not rest on colour alone.
            auto* line = adminview::text(catalogItemLine(texts, kind, item), 14, 600,
                item.active ? colors.textPrimary : colors.textMuted, nullptr);
            // Both values go into one arg call, which fills the places in a single pass; a percent
            // sign inside an id is then not taken for a place marker.
            line->setObjectName(u"venue-%1-line-%2"_s.arg(key, item.id));
            QList<QWidget*> trailing;
            if (!item.active)
                trailing << adminview::text(texts.inactif(), 13, 400, colors.textMuted, nullptr);
            // The item is captured by value because the loop reference points into the catalogue,
            // while the button can be pressed long after build has returned.
            trailing << adminview::button(texts.edit(), u"venue-edit-%1-%2"_s.arg(key, item.id), u"flat"_s,
                [this, kind, item] { runDetached(editCatalogItem(kind, item), u"venue_catalog.edit"_s); });
            rows->addWidget(cataloglist::card(u"venue-%1-%2"_s.arg(key, item.id), line, trailing));
        }
        column->addWidget(section);
    }
    // Takes up the spare height, so short lists stay at the top instead of spreading out.
    column->addStretch(1);
    return scroll;
}
