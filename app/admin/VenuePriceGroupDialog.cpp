/*
 * Edits one price group in a small form whose widgets write each change straight into members.
 * Submitting the name goes through startSave(), which runs savePriceGroup() detached; that
 * coroutine checks the name, builds the parameters from the members and hands the catalog call to
 * finishSave(). Whether a group was passed in decides the title, the sort value and whether an id
 * is sent.
 */
#include "admin/VenuePriceGroupDialog.h"

#include "admin/CatalogCalls.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSwitchRow.h"
#include "l10n/LocalizationScope.h"

#include <QJsonObject>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kGroupNameLimit = 40;

} // namespace

// The title reads `group` before it is moved into m_group, and m_name and m_active then read
// m_group, so these members must stay declared after it.
VenuePriceGroupDialog::VenuePriceGroupDialog(QWidget* context, QString orgId, QString venueId,
    const VenueCatalog& catalog, std::optional<VenuePriceGroup> group)
    : AdminEditorDialog(context,
        group ? venueLocalizationsOf(context).edit() : venueLocalizationsOf(context).addGroup(), 420, 10,
        { u"venue-price-group-dialog"_s, u"venue-price-group-save"_s, u"venue-price-group-error"_s })
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_groupCount(catalog.priceGroups.size())
    , m_group(std::move(group))
    , m_name(m_group ? m_group->name : QString())
    , m_active(m_group ? m_group->active : true)
{
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    kit::KitTextFieldOptions options;
    options.key = u"venue-price-group-name"_s;
    options.autofocus = true;
    options.onChanged = [this](const QString& text) { m_name = text; };
    options.onSubmitted = [this](const QString&) { startSave(); };
    auto* name = kit::buildKitTextField(texts.name(), kGroupNameLimit, options);
    name->setText(m_name);
    fields()->addWidget(name);
    auto* active = new kit::LodanSwitchRow(
        texts.aktywna(), std::nullopt, m_active, [this](bool on) { m_active = on; });
    active->setObjectName(u"venue-price-group-active"_s);
    fields()->addWidget(active);
    refit();
}

void VenuePriceGroupDialog::startSave()
{
    runDetached(savePriceGroup(), u"venue_prices.save_group"_s);
}

QCoro::Task<void> VenuePriceGroupDialog::savePriceGroup()
{
    if (formSave()->refusesStart())
        co_return;
    // Trimmed only here, so a name of spaces counts as empty and stops with an error before any
    // call is made.
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        showError(venueLocalizationsOf(this).enterAName());
        co_return;
    }
    // An edited group keeps its sort value; a new one gets the group count plus one, so 4 when the
    // catalog holds three.
    QJsonObject parameters { { u"p_name"_s, name },
        { u"p_sort"_s, m_group ? m_group->sort : m_groupCount + 1 }, { u"p_active"_s, m_active } };
    if (m_group)
        parameters.insert(u"p_id"_s, m_group->id);
    QCoro::Task<void> save = saveCatalogRecord(
        AppScope::of(this), m_orgId, m_venueId, u"lodan_venue_price_group_save"_s, parameters);
    QCoro::Task<void> finish = finishSave(std::move(save), !m_group);
    co_await std::move(finish);
}
