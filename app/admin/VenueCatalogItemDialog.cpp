/*
 * Builds the editor form for one catalogue item and saves what was entered. The constructor fills
 * m_form from the item, or for a new one from no item, and each field writes its changes straight
 * back into m_form, so saving reads the form and not the widgets. Enter in a text field leads to
 * startSave, which detaches saveCatalogItem; that checks the name, builds the write and hands the
 * started call to finishSave.
 */
#include "admin/VenueCatalogItemDialog.h"

#include "admin/CatalogCalls.h"
#include "admin/EditorFields.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSelect.h"
#include "kit/venue/LodanSwitchRow.h"
#include "l10n/LocalizationScope.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The order of initialisation matters: the base class looks at `item` for the title before it is
// moved into m_item, and m_form is built from m_item because the parameter is spent by then.
// m_item must therefore stay declared ahead of m_form.
VenueCatalogItemDialog::VenueCatalogItemDialog(QWidget* context, QString orgId, QString venueId,
    CatalogItemKind kind, std::optional<VenueCatalogItem> item, qint64 defaultSort)
    : AdminEditorDialog(context,
        item ? venueLocalizationsOf(context).edit() : venueLocalizationsOf(context).addAnItem(), 400, 12,
        { u"venue-named-dialog"_s, u"venue-named-save"_s, u"venue-named-error"_s })
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
    , m_kind(kind)
    , m_item(std::move(item))
    , m_defaultSort(defaultSort)
    , m_form(catalogItemFormFor(m_item))
{
    const VenueLocalizations& texts = venueLocalizationsOf(context);
    kit::KitTextFieldOptions nameOptions;
    nameOptions.key = u"venue-named-name"_s;
    nameOptions.autofocus = true;
    nameOptions.onChanged = [this](const QString& text) { m_form.name = text; };
    nameOptions.onSubmitted = [this](const QString&) { startSave(); };
    auto* name = kit::buildKitTextField(texts.name(), catalogItemNameLimit(kind), nameOptions);
    name->setText(m_form.name);
    fields()->addWidget(name);

    // Lanes alone get a kind selector and ammunition alone a calibre field; a customer kind shows
    // just the name and the active switch.
    if (kind == CatalogItemKind::lane) {
        QList<kit::LodanSelectOption<QString>> options;
        for (const QString& laneKind : kLaneKinds)
            options.append({ laneKind, laneKindLabel(texts, laneKind) });
        auto* select = new kit::LodanSelect<QString>(m_form.laneKind, options,
            [this](const QString& value) { m_form.laneKind = value; },
            { .label = texts.laneKind(),
                .expand = true,
                .placeholder = {},
                .enabled = true,
                .compact = false });
        select->setObjectName(u"venue-named-kind"_s);
        fields()->addWidget(editorfields::labelled(texts.laneKind(), select));
    }
    if (kind == CatalogItemKind::ammo) {
        kit::KitTextFieldOptions caliberOptions;
        caliberOptions.key = u"venue-named-caliber"_s;
        caliberOptions.onChanged = [this](const QString& text) { m_form.caliber = text; };
        caliberOptions.onSubmitted = [this](const QString&) { startSave(); };
        auto* caliber = kit::buildKitTextField(texts.calibre(), kCaliberLimit, caliberOptions);
        caliber->setText(m_form.caliber);
        fields()->addWidget(caliber);
    }
    auto* active = new kit::LodanSwitchRow(
        texts.active(), std::nullopt, m_form.active, [this](bool on) { m_form.active = on; });
    active->setObjectName(u"venue-named-active"_s);
    fields()->addWidget(active);
    // Comes last, once the fields for this kind are all in the layout.
    refit();
}

void VenueCatalogItemDialog::startSave()
{
    runDetached(saveCatalogItem(), u"venue_catalog.save_item"_s);
}

QCoro::Task<void> VenueCatalogItemDialog::saveCatalogItem()
{
    // Enter in a field gets here without passing through a save button, so the form itself has to
    // turn away a start it cannot take.
    if (formSave()->refusesStart())
        co_return;
    // A name of spaces alone counts as empty. The trimmed text serves this test only; m_form.name
    // goes on to the write as typed.
    if (m_form.name.trimmed().isEmpty()) {
        showError(venueLocalizationsOf(this).enterAName());
        co_return;
    }
    const CatalogItemWrite write = catalogItemWrite(m_kind, m_item, m_form, m_defaultSort);
    QCoro::Task<void> save
        = saveCatalogRecord(AppScope::of(this), m_orgId, m_venueId, write.function, write.parameters);
    // The flag is true when an item is being added and false when an existing one is changed.
    QCoro::Task<void> finish = finishSave(std::move(save), !m_item);
    co_await std::move(finish);
}
