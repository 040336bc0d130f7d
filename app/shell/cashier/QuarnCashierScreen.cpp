/*
 * Turns the account's club list and the chosen club into the one view a cashier sees, from the
 * spinner to the venue shell. The screen puts a theme scope around the root, and the root takes
 * both sources from the app scope and listens to their changed signals. Each signal leads to
 * rebuild, which works out a state and an identity string and swaps the view when that string
 * differs from the last. The retry button and the picker act on the shared objects and leave the
 * view alone; it follows through the signals.
 */
#include "shell/cashier/QuarnCashierScreen.h"

#include "account/AccountOrganisations.h"
#include "account/ClubChoiceList.h"
#include "core/scope/AppScope.h"
#include "kit/theme/LodanThemeScope.h"
#include "kit/theme/ThemeContext.h"
#include "kit/widgets/DiscardWidget.h"
#include "kit/widgets/PlacedView.h"
#include "l10n/LocalizationScope.h"
#include "shell/cashier/QuarnCashierViews.h"
#include "shell/nav/CashierFrame.h"
#include "shell/venue/VenueShell.h"
#include "shell/venue/VenueShellTab.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The shell sits in a holder named after the club's id. A club without an id gives an empty orgId,
// in the request as well as in the name.
QWidget* buildQuarnCashierVenue(const AccountOrganisation& club, QWidget* parent)
{
    const QString orgId = club.orgId.value_or(QString());
    auto* holder = new QWidget(parent);
    holder->setObjectName(u"quarn_cashier_venue_"_s + orgId);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    VenueShellRequest spec;
    spec.orgId = orgId;
    spec.organisation = club.venueOrganisation();
    // Every tab is listed, so this request narrows nothing by itself.
    spec.allowedTabs = QSet<VenueShellTab>(allVenueShellTabs().begin(), allVenueShellTabs().end());
    spec.pageFrame = buildCashierFrame;
    // The frame gets no parent here, so its constructor takes over the child's. Without a model it
    // shows its fixed title.
    spec.errorFrame = [](QWidget* child) { return new CashierFrame(std::nullopt, child); };
    // Made before it has a place; the frame and its texts are built once it sits in the shell.
    spec.noTabs = [] {
        return new PlacedView([](QWidget* parent) {
            return new CashierFrame(
                std::nullopt, centredInFrame(buildCashierNoAccessView(parent), 520, parent), parent);
        });
    };
    layout->addWidget(buildVenueShell(spec, holder));
    return holder;
}

QuarnCashierRoot::QuarnCashierRoot(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_cashier_root"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AppScope& scope = AppScope::of(parent ? parent : this);
    // Read once and kept, unlike the list controller, which rebuild compares with the scope's on
    // each run.
    m_selected = scope.read(selectedOrganisationId);
    connect(m_selected.get(), &SelectedOrganisation::changed, this, &QuarnCashierRoot::rebuild);
    // bind runs rebuild at once, and that adds a view to layout(), so the layout and m_selected
    // must be in place by now.
    bind();
}

void QuarnCashierRoot::bind()
{
    m_organisations = AppScope::of(this).read(accountOrganisationsProvider);
    // A new context object destroys the old one and with it the connection to the previous
    // controller, so a replaced controller no longer triggers rebuild.
    m_bindings = std::make_unique<QObject>();
    connect(m_organisations.get(), &AccountOrganisationsController::changed, m_bindings.get(),
        [this] { rebuild(); });
    rebuild();
}

void QuarnCashierRoot::rebuild()
{
    // The provider is made anew when the app's server-call client changes.
    if (AppScope::of(this).read(accountOrganisationsProvider) != m_organisations) {
        // bind calls rebuild itself once it holds the new controller, so this pass has nothing
        // left to do.
        bind();
        return;
    }
    // The identity decides whether the view stays. A single club with id 7 named North gives
    // "club|7|North": a new name builds a new shell, while a change to its other fields keeps the
    // one on screen.
    const AccountOrganisationsState& list = m_organisations->state();
    CashierRootState state = CashierRootState::loading;
    QString identity = u"loading"_s;
    std::optional<AccountOrganisation> club;
    QList<AccountOrganisation> clubs;
    if (std::holds_alternative<AccountOrganisationsFailed>(list)) {
        state = CashierRootState::failed;
        identity = u"failed"_s;
    } else if (const auto* loaded = std::get_if<QList<AccountOrganisation>>(&list)) {
        clubs = *loaded;
        if (clubs.isEmpty()) {
            state = CashierRootState::noAccess;
            identity = u"noAccess"_s;
        } else if (clubs.size() == 1) {
            // A lone club is taken whatever m_selected holds, and the selection is not written.
            club = clubs.first();
        } else {
            // The first test keeps an unset choice from matching a club whose orgId is unset. A
            // choice that names none of the clubs leaves club empty and brings up the picker.
            for (const AccountOrganisation& candidate : clubs)
                if (m_selected->id() && candidate.orgId == m_selected->id())
                    club = candidate;
            if (!club) {
                state = CashierRootState::clubPicker;
                identity = u"picker"_s;
                // Clubs 1 North and 2 South give "picker|1=North|2=South", so a club that is
                // added, removed, renamed or moved in the list makes a new picker.
                for (const AccountOrganisation& candidate : clubs)
                    identity += u'|' + candidate.orgId.value_or(QString()) + u'=' + candidate.name;
            }
        }
        if (club) {
            state = CashierRootState::club;
            identity = u"club|"_s + club->orgId.value_or(QString()) + u'|' + club->name;
        }
    }
    // m_current turns null when its widget is destroyed elsewhere; the view is then built again
    // even for the same identity.
    if (identity == m_identity && m_current)
        return;

    QWidget* view = nullptr;
    switch (state) {
    case CashierRootState::loading:
        view = buildCashierLoadingView(this);
        break;
    case CashierRootState::failed: {
        auto* retry = new QPushButton(appLocalizationsOf(this).tryAgain());
        retry->setObjectName(u"quarn_cashier_retry"_s);
        retry->setProperty(kit::kKindProperty, u"primary"_s);
        retry->setMinimumHeight(44);
        // The lambda gets its own shared pointer, so the controller lives at least as long as the
        // connection.
        const std::shared_ptr<AccountOrganisationsController> organisations = m_organisations;
        connect(retry, &QPushButton::clicked, this, [organisations] { organisations->reload(); });
        auto* error
            = new QuarnCashierErrorView(appLocalizationsOf(this).couldNotLoadYourRangesCheck(), retry, this);
        view = new CashierFrame(
            std::nullopt, centredInFrame(error, QuarnCashierErrorView::maxWidth, this), this);
        break;
    }
    case CashierRootState::noAccess:
        view
            = new CashierFrame(std::nullopt, centredInFrame(buildCashierNoAccessView(this), 520, this), this);
        break;
    case CashierRootState::clubPicker: {
        const std::shared_ptr<SelectedOrganisation> selected = m_selected;
        auto* picker = new ClubChoiceList(
            clubs, [selected](const QString& orgId) { selected->set(orgId); }, this);
        view = new CashierFrame(std::nullopt, centredInFrame(picker, ClubChoiceList::maxWidth, this), this);
        break;
    }
    // This state is set only where club has a value, so it can be dereferenced here.
    case CashierRootState::club:
        view = buildQuarnCashierVenue(*club, this);
        break;
    }
    if (m_current)
        discardWidget(m_current);
    m_current = view;
    m_state = state;
    m_identity = identity;
    layout()->addWidget(view);
    view->show();
}

QuarnCashierScreen::QuarnCashierScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"quarn_cashier_screen"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scope comes first, so the root is built under the venue theme.
    auto* theme = new kit::LodanThemeScope(new QWidget, kit::LodanThemeVariant::ciemny, this);
    layout->addWidget(theme);
    QWidget* holder = theme->child();
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    // The root's constructor already builds its first view, so its parent has to be inside the
    // scope by then.
    m_root = new QuarnCashierRoot(holder);
    inner->addWidget(m_root);
}
