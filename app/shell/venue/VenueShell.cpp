/*
 * Turns the venue list of one organisation into the widget on screen. Store changes and the select
 * calls all end in rebuild(), which reads the list state, picks tab and venue, and describes the
 * content by an identity string; show() then swaps the widgets and records top, content, identity
 * and model together. For a loaded list, an unchanged identity keeps the content widget, and at
 * most its frame is made again. Selections are stored as asked for and fitted to the list on each
 * rebuild, so they outlast loading and failures.
 */
#include "shell/venue/VenueShell.h"

#include "core/scope/AppScope.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/widgets/DiscardWidget.h"
#include "l10n/LocalizationScope.h"
#include "l10n/VenueErrorText.h"
#include "shell/venue/VenueNotices.h"
#include "shell/venue/VenueTabPages.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

} // namespace

VenueShell::VenueShell(VenueShellRequest spec, std::shared_ptr<VenueListStore> store, QWidget* parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_store(std::move(store))
{
    setObjectName(u"venue-shell-"_s + m_spec.orgId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(m_store.get(), &VenueListStore::changed, this, [this](const QString& orgId) {
        if (orgId == m_spec.orgId)
            rebuild();
    });
    rebuild();
}

void VenueShell::selectTab(int index)
{
    // Kept unchecked; rebuild() limits only its local copy. With 8 stored and four tabs offered,
    // index 3 is shown, and 8 counts again once nine tabs are back.
    m_selectedIndex = index;
    rebuild();
}

void VenueShell::selectVenue(const QString& venueId)
{
    m_selectedVenueId = venueId;
    rebuild();
}

void VenueShell::openSettings()
{
    // The index counts within the offered tabs: with only pool and settings offered, settings is
    // 1, not 8.
    m_selectedIndex = static_cast<int>(m_tabs.indexOf(VenueShellTab::settings));
    rebuild();
}

QWidget* VenueShell::framedError(QWidget* child)
{
    if (m_spec.errorFrame)
        return m_spec.errorFrame(child);
    return child;
}

void VenueShell::rebuild()
{
    const VenueListState& state = m_store->state(m_spec.orgId);
    const VenueLocalizations& texts = venueLocalizationsOf(this);

    if (std::holds_alternative<VenueListLoading>(state)) {
        if (m_identity == u"loading"_s)
            return;
        QWidget* content = m_spec.loadingView ? m_spec.loadingView() : kit::buildQuarnSpinner();
        // Frames find the scope and theme through what they frame.
        if (!content->parentWidget())
            content->setParent(this);
        show(m_spec.loadingView ? content : framedError(content), content, u"loading"_s, std::nullopt);
        return;
    }
    // Unlike loading, a failure is drawn again each time, so the alert carries the text of the
    // latest error.
    if (const auto* failed = std::get_if<VenueListFailed>(&state)) {
        auto* retry = new QPushButton(texts.retry());
        retry->setObjectName(u"venue-list-retry"_s);
        const QString orgId = m_spec.orgId;
        connect(retry, &QPushButton::clicked, this, [this, orgId] { m_store->reload(orgId); });
        kit::LodanAlertBox::Params params;
        params.level = kit::LodanMessageLevel::error;
        params.message = readVenueErrorText(this, failed->error);
        params.action = retry;
        auto* alert = new kit::LodanAlertBox(std::move(params));
        alert->setObjectName(u"venue-list-error"_s);
        auto* padded = new QWidget(this);
        auto* layout = new QVBoxLayout(padded);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(alert);
        layout->addStretch(1);
        show(framedError(padded), padded, u"failed"_s, std::nullopt);
        return;
    }

    const VenueList& list = std::get<VenueList>(state);
    m_tabs = venueTabsForRank(list.rank, m_spec.allowedTabs);
    if (m_tabs.isEmpty()) {
        if (m_identity == u"noTabs"_s)
            return;
        QWidget* view = m_spec.noTabs ? m_spec.noTabs() : new QWidget;
        show(view, view, u"noTabs"_s, std::nullopt);
        return;
    }

    QList<VenueRecord> candidates;
    for (const VenueRecord& venue : list.venues)
        if (!m_spec.fixedVenueId || venue.venueId == *m_spec.fixedVenueId)
            candidates.append(venue);
    std::optional<VenueRecord> venue;
    for (const VenueRecord& candidate : candidates)
        if (m_selectedVenueId && candidate.venueId == *m_selectedVenueId) {
            venue = candidate;
            break;
        }
    // No choice was made, or the chosen venue has left the list. A fixed venue that is missing
    // gives no venue at all instead of falling back to another.
    if (!venue)
        venue = m_spec.fixedVenueId
            ? (candidates.isEmpty() ? std::nullopt : std::optional(candidates.first()))
            : defaultVenue(candidates);
    const int index = std::clamp(m_selectedIndex, 0, static_cast<int>(m_tabs.size()) - 1);
    const VenueShellTab tab = m_tabs.at(index);
    const bool hasSettings = m_tabs.contains(VenueShellTab::settings);

    VenueShellModel model;
    model.venueName = venue ? std::optional(venue->name) : std::nullopt;
    model.tabs = m_tabs;
    for (VenueShellTab offered : m_tabs)
        model.labels.append(venueTabLabel(texts, offered));
    model.selectedIndex = index;
    model.candidates = candidates;
    model.selectedVenueId = venue ? std::optional(venue->venueId) : std::nullopt;
    // The frame may keep these actions longer than the shell lives; the guarded pointer then turns
    // them into no-ops.
    QPointer<VenueShell> self(this);
    model.selectTab = [self](int i) {
        if (self)
            self->selectTab(i);
    };
    model.selectVenue = [self](const QString& id) {
        if (self)
            self->selectVenue(id);
    };

    // What the content is; the same identity keeps the same widget.
    QString identity;
    // The disabled identity leaves out the tab, so moving from pool to schedule keeps the same
    // notice. Settings is exempt so that it stays reachable while the program is off. A page's
    // identity includes the venue's name because some pages are built with it, and a rename must
    // build them again.
    if (!venue)
        identity = u"noVenue"_s;
    else if (venue->programNotSetUp())
        identity = u"enable|"_s + venue->venueId;
    else if (!venue->enabled && tab != VenueShellTab::settings)
        identity = u"disabled|%1|%2"_s.arg(venue->venueId).arg(hasSettings);
    else
        identity = u"page|%1|%2|%3|%4|%5"_s.arg(venueShellTabName(tab), venue->venueId)
                       .arg(list.rank)
                       .arg(hasSettings)
                       .arg(venue->name);
    // The actions left out of sameView() need no renewal, as the old ones reach the same shell.
    if (identity == m_identity && m_model && m_model->sameView(model))
        return;

    QWidget* content = nullptr;
    // Only the description changed, for instance the name of another candidate, so the page moves
    // into a new frame with its state.
    if (identity == m_identity && m_content) {
        content = m_content;
    } else if (!venue) {
        content = buildNoVenueView(this);
    } else if (venue->programNotSetUp()) {
        content = buildVenueEnableView(*venue, this);
    } else if (!venue->enabled && tab != VenueShellTab::settings) {
        content = buildVenueDisabledNotice(
            hasSettings && list.rank > 2,
            [self] {
                if (self)
                    self->openSettings();
            },
            this);
    } else {
        VenueTabPageContext context;
        context.tab = tab;
        context.orgId = m_spec.orgId;
        context.organisation = m_spec.organisation;
        context.venue = *venue;
        context.rank = list.rank;
        context.tabs = m_tabs;
        context.openSettings = [self] {
            if (self)
                self->openSettings();
        };
        // The hook holds the store and the identifier, not the shell, so a page can still call it
        // after the shell is gone.
        const std::shared_ptr<VenueListStore> store = m_store;
        const QString orgId = m_spec.orgId;
        context.reloadVenueList = [store, orgId] { return store->refresh(orgId); };
        content = buildVenueTabPage(context, this);
    }
    QWidget* top = m_spec.pageFrame ? m_spec.pageFrame(model, content) : content;
    show(top, content, identity, model);
}

void VenueShell::show(QWidget* top, QWidget* content, QString identity, std::optional<VenueShellModel> model)
{
    // The content may be kept into the new frame: take it out of the old one first.
    if (m_top && m_top != top) {
        if (content != m_top && m_top->isAncestorOf(content))
            content->setParent(nullptr);
        discardWidget(m_top);
    }
    // A frame that placed the content in a layout has already become its ancestor; content still
    // without a parent would otherwise have no owner.
    if (top != content && content->parentWidget() == nullptr)
        content->setParent(top);
    m_top = top;
    m_content = content;
    m_identity = std::move(identity);
    m_model = std::move(model);
    // An unframed page that is kept comes through here again as the same top and must not be added
    // twice.
    if (layout()->indexOf(top) < 0)
        layout()->addWidget(top);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    top->show();
}

QWidget* buildVenueShell(VenueShellRequest spec, QWidget* parent)
{
    return new VenueShell(std::move(spec), AppScope::of(parent).read(venueListProvider), parent);
}
