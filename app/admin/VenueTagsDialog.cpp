/*
 * Shows a venue's tags as rows in a modal dialog and opens an editor to add or change one. The
 * constructor lays out a fixed frame and starts loadTagsList, which stores the answer in m_list or
 * the failure in m_error and then calls rebuild. rebuild redraws m_body from those two fields, so
 * a change to either stays invisible until it runs. After a saved edit, openTagEditor sets the
 * shared m_changed flag and loads the list again; runVenueTagsDialog returns that flag's value.
 */
#include "admin/VenueTagsDialog.h"

#include "admin/AdminViewParts.h"
#include "admin/StaffCalls.h"
#include "admin/VenueTagEditDialog.h"
#include "book/TagColor.h"
#include "core/async/DetachedTask.h"
#include "core/scope/AppScope.h"
#include "kit/dialogs/CloseDialog.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanText.h"
#include "kit/widgets/ColorDot.h"
#include "l10n/LocalizationScope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kContentWidth = 460;

// Joins the parts that apply, in a fixed order. An active tag without a group gives just the bills
// text; an inactive one with a group gives three parts and two separators.
QString detailLine(const VenueLocalizations& texts, const VenueTag& tag)
{
    QStringList parts;
    if (tag.groupKey)
        parts.append(texts.group(*tag.groupKey));
    parts.append(texts.onBills(static_cast<int>(tag.uses)));
    if (!tag.active)
        parts.append(texts.inactiva());
    return parts.join(u" · "_s);
}

} // namespace

VenueTagsDialog::VenueTagsDialog(QWidget* context, QString orgId, QString venueId)
    : KitFittedAlertDialog(context, venueLocalizationsOf(context).tags(), QString(), kContentWidth)
    , m_orgId(std::move(orgId))
    , m_venueId(std::move(venueId))
{
    setObjectName(u"venue-tags-settings"_s);
    messageLabel()->hide();
    const VenueLocalizations& texts = venueLocalizationsOf(context);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(adminview::text(
        texts.labelsTheStaffTapsOnA(), 13, 400, kit::lodanColorsOf(context).textSecondary, page));
    // Sits outside m_body, so clearing the body in rebuild leaves the note standing while the list
    // reloads.
    column->addWidget(new kit::LodanActionNote(m_note, 0, page));
    auto* body = new QWidget(page);
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    column->addWidget(body);
    column->addStretch(1);
    addContent(adminview::dialogScroll(page, kContentWidth, u"venue-tags-scroll"_s, [this] {
        surface()->layout()->activate();
        placeSurface();
    }));

    auto* close = adminview::button(kit::kitCloseText(context), u"venue-tags-close"_s, u"flat"_s,
        [this] { done(kit::kDialogConfirmed); });
    actionRow()->addWidget(close);
    // With neither a list nor an error yet, this first pass shows the progress indicator until the
    // load started below calls rebuild again.
    rebuild();
    runDetached(loadTagsList(), u"venue_tags.list"_s);
}

VenueTagsDialog::~VenueTagsDialog()
{
    m_note->dispose();
}

QCoro::Task<void> VenueTagsDialog::loadTagsList()
{
    // The dialog can be destroyed while the fetch is waiting. self turns null then, so it has to
    // be checked after the await before any member is touched.
    QPointer<VenueTagsDialog> self(this);
    AppScope& scope = AppScope::of(this);
    const AdminVenue venue { m_orgId, m_venueId };
    std::optional<VenueTagsList> list;
    std::exception_ptr failure;
    try {
        list = co_await fetchTagsList(scope, venue);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (list) {
        m_list = std::move(list);
        m_error = nullptr;
    } else {
        // The list already shown stays; the error shows once no list is held.
        m_error = failure;
    }
    rebuild();
}

QCoro::Task<void> VenueTagsDialog::openTagEditor(std::optional<VenueTag> tag)
{
    if (!m_list)
        co_return;
    QPointer<VenueTagsDialog> self(this);
    const VenueTagsList list = *m_list;
    const bool saved = co_await runVenueTagEditDialog(this, m_orgId, m_venueId, tag, list);
    if (!saved || !self)
        co_return;
    *m_changed = true;
    // Shown before the reload, so the confirmation is up even while the fetch is slow or when it
    // fails.
    kit::showActionNote(m_note, kit::LodanMessageLevel::info, venueLocalizationsOf(this).tagSaved());
    co_await loadTagsList();
}

// Picks one of three views: progress with neither list nor error, an error box with a retry when
// there is only an error, otherwise the rows and the add button. The list is tested first, so a
// failed reload leaves the rows in place.
void VenueTagsDialog::rebuild()
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    adminview::clearLayout(m_body);
    QWidget* body = m_body->parentWidget();
    if (!m_list) {
        if (m_error) {
            m_body->addWidget(adminview::errorBox(
                m_error, u"venue-tags-error"_s, [this] { runDetached(loadTagsList(), u"venue_tags.list"_s); },
                body));
        } else {
            m_body->addWidget(adminview::progress(u"venue-tags-loading"_s, body));
        }
    } else {
        for (const VenueTag& tag : m_list->tags)
            m_body->addWidget(buildRow(tag, body));
        if (m_list->tags.isEmpty()) {
            auto* empty = adminview::mutedText(texts.noTagsYet(), 13, body);
            empty->setObjectName(u"venue-tags-empty"_s);
            m_body->addWidget(empty);
        }
        QPushButton* add = adminview::button(
            texts.addTag(), u"venue-tag-add"_s, QString(),
            [this] { runDetached(openTagEditor(std::nullopt), u"venue_tags.editor"_s); }, body);
        // A throwaway icon button, built just to borrow its glyph and icon size. It is a child of
        // the body, so it must be deleted before the loop below shows every direct child.
        const QPushButton* look = adminview::iconButton(
            kit::LodanGlyph::add, 18, kit::lodanColorsOf(this).textPrimary, {}, {}, {}, body);
        add->setIcon(look->icon());
        add->setIconSize(look->iconSize());
        delete look;
        // The limit itself already disables the button: with maxTags at 20, a count of 19 leaves
        // it usable and 20 does not.
        add->setEnabled(activeTagCount(*m_list) < m_list->maxTags);
        m_body->addWidget(add, 0, Qt::AlignLeading);
    }
    // Widgets created under an already visible parent stay hidden until shown, and a layout gives
    // hidden ones no room. Showing them first lets the activation and placing below count them in
    // the dialog's size.
    for (QWidget* child : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    surface()->layout()->activate();
    placeSurface();
}

QWidget* VenueTagsDialog::buildRow(const VenueTag& tag, QWidget* parent)
{
    const VenueLocalizations& texts = venueLocalizationsOf(this);
    const kit::LodanColors colors = kit::lodanColorsOf(this);
    auto* content = new QWidget(parent);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new kit::ColorDot(tagColor(this, tag.color), 12, content), 0, Qt::AlignVCenter);
    auto* texts_ = new QVBoxLayout;
    texts_->setSpacing(2);
    auto* name = new kit::LodanText(tag.name, kit::lodanTextStyle(this, 14, 700, colors.textPrimary),
        kit::LodanText::Mode::wrap, content);
    name->setObjectName(u"venue-tag-name-"_s + tag.id);
    name->setMaximumLines(2);
    texts_->addWidget(name);
    auto* detail = adminview::text(detailLine(texts, tag), 12, 400, colors.textSecondary, content);
    detail->setObjectName(u"venue-tag-detail-"_s + tag.id);
    texts_->addWidget(detail);
    row->addLayout(texts_, 1);
    // The click handler carries its own copy, because `tag` refers to an element of m_list and a
    // reload replaces that list.
    const VenueTag shown = tag;
    row->addWidget(
        adminview::iconButton(
            kit::LodanGlyph::edit, 18, colors.textSecondary, texts.editTag(), u"venue-tag-edit-"_s + tag.id,
            [this, shown] { runDetached(openTagEditor(shown), u"venue_tags.editor"_s); }, content),
        0, Qt::AlignVCenter);
    auto* card = kit::buildLodanCard(content, 12, parent);
    card->setObjectName(u"venue-tag-row-"_s + tag.id);
    return card;
}

QCoro::Task<bool> runVenueTagsDialog(QWidget* context, QString orgId, QString venueId)
{
    auto* dialog = new VenueTagsDialog(context, std::move(orgId), std::move(venueId));
    // Taken before the dialog runs, so the result can be read afterwards without touching the
    // dialog. The close code is ignored, as the close button confirms even when nothing was saved.
    const std::shared_ptr<bool> changed = dialog->changedFlag();
    co_await kit::runModalDialog(dialog);
    co_return *changed;
}
