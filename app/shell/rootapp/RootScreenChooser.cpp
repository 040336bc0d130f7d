/*
 * Keeps one screen in view and replaces it when the watched states call for another. Each change
 * leads to refresh(), which reads the inputs, compares them with the last ones for side effects,
 * picks the screen through chooseRootScreen() and calls build() only if the present view no longer
 * fits. Buttons on the screens do not switch views themselves: they change request flags or start
 * a sign-out, and the resulting signal brings the next refresh. Coroutines run detached from the
 * widgets.
 */
#include "shell/rootapp/RootScreenChooser.h"

#include "account/QuarnLoginHint.h"
#include "core/async/DetachedTask.h"
#include "core/errors/ErrorReporter.h"
#include "kit/dialogs/ModalRun.h"
#include "kit/kiosk/QuarnBrand.h"
#include "l10n/LocalizationScope.h"
#include "shell/rootapp/PlaceholderScreen.h"
#include "shell/rootapp/QuarnPassHome.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QWidget* buildPlaceholderScreen(RootScreen screen, const RootScreenParts& parts)
{
    return new PlaceholderScreen(
        rootScreenName(screen), parts.signInActions ? parts.signInActions(false) : nullptr);
}

RootScreenChooser::RootScreenChooser(RootScreenWiring wiring, std::shared_ptr<RootRequestController> requests,
    RootScreenFactory factory, QWidget* parent)
    : QWidget(parent)
    , m_wiring(std::move(wiring))
    , m_requests(std::move(requests))
    , m_factory(std::move(factory))
{
    setObjectName(u"RootScreenChooser"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(m_requests.get(), &RootRequestController::changed, this, &RootScreenChooser::refresh);
    if (m_wiring.watch)
        m_wiring.watch(this, [this] { refresh(); });
    // Shows the first screen; m_last is still empty, so the steps that compare with earlier inputs
    // are skipped.
    refresh();
}

void RootScreenChooser::refresh()
{
    // A side effect below changes a watched state; its own refresh comes after this one.
    if (m_refreshing) {
        // The queued call runs from the event loop, after m_refreshing is reset, and reads the
        // inputs afresh, so the change that caused it is not lost.
        QMetaObject::invokeMethod(this, &RootScreenChooser::refresh, Qt::QueuedConnection);
        return;
    }
    m_refreshing = true;
    RootScreenInputs inputs = m_wiring.inputs();
    // A copy, because m_last is overwritten below while the old values are still needed for the
    // pass home comparison.
    const std::optional<RootScreenInputs> last = m_last;

    // Signing out clears what a station's staff member asked for.
    if (last && last->auth != AuthStatus::signedOut && inputs.auth == AuthStatus::signedOut)
        m_requests->clearStationRequests();
    // A pass that ends closes every page and dialog over the home.
    if (last && last->pass != inputs.pass && inputs.pass != PassPhase::present)
        closePagesAboveHome();
    // So does one that another pass replaces.
    if (last && last->pass == PassPhase::present && inputs.pass == PassPhase::present
        && last->passIssue != inputs.passIssue)
        closePagesAboveHome();
    // Read only after the clearing above, so that a sign-out and its cleared requests lead to one
    // choice and not to a screen for outdated flags.
    inputs.requests = m_requests->state();
    m_last = inputs;

    const RootScreen next = chooseRootScreen(inputs);
    // A refreshed pass keeps its home; a new one, even of the same kind, gets a home of its own.
    const bool samePassHome = next == RootScreen::passHome && last && last->passKind == inputs.passKind
        && last->passIssue == inputs.passIssue;
    // Example: a present pass that goes from passIssue 4 to 5 keeps the screen value passHome but
    // still gets a new view, while a refresh that stays at 4 keeps the old one with its timer and
    // busy state.
    if (!m_current || next != m_screen || (next == RootScreen::passHome && !samePassHome)) {
        QWidget* view = build(inputs);
        // The old screen goes out of sight at once; it is deleted once the event loop is back.
        if (m_current) {
            m_current->hide();
            // Deferred because the refresh may come from a signal of a button inside that very
            // screen.
            m_current->deleteLater();
        }
        m_current = view;
        m_screen = next;
        layout()->addWidget(view);
        // A widget added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        view->show();
    }

    // An entrance kiosk never keeps a signed-in user; the sign-out waits until this build is done.
    if (inputs.pass == PassPhase::present && inputs.passKind == PassKind::entrance
        && inputs.auth == AuthStatus::signedIn && !m_signOutScheduled && m_wiring.signOut) {
        // The flag lets further refreshes before the timer fires pass without queueing a second
        // sign-out.
        m_signOutScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_signOutScheduled = false;
            runDetached(m_wiring.signOut(), u"root_chooser.entrance_sign_out"_s);
        });
    }
    m_refreshing = false;
}

QWidget* RootScreenChooser::build(const RootScreenInputs& inputs)
{
    const RootScreen screen = chooseRootScreen(inputs);
    if (screen == RootScreen::waiting) {
        auto* page = new QWidget(this);
        page->setObjectName(rootScreenName(screen));
        page->setAccessibleName(appLocalizationsOf(this).loading());
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(kit::buildQuarnSpinner());
        return page;
    }
    if (screen == RootScreen::passHome) {
        const PassKind kind = inputs.passKind.value_or(PassKind::entrance);
        // An axis pass leaves through endAxisWork when the wiring has it; an entrance pass, or a
        // wiring without it, uses leavePass, which may be empty and then gives the home no exit
        // action.
        QuarnPassHome::Action leave = m_wiring.leavePass;
        if (kind == PassKind::axis && m_wiring.endAxisWork)
            leave = [this] { return m_wiring.endAxisWork(this); };
        return new QuarnPassHome(kind, m_wiring.refreshPass, std::move(leave), m_wiring.passViews,
            m_wiring.passRefreshInterval, this);
    }

    // Only the parts that belong to the chosen screen are filled; a factory has to test the others
    // for null before it calls them.
    RootScreenParts parts;
    if (screen == RootScreen::accountSignInWithChoices)
        parts.signInActions = [this](bool busy) { return buildSignInChoices(busy); };
    if (screen == RootScreen::accountSignInWithCancel)
        parts.signInActions = [this](bool busy) { return buildStationSignInCancel(busy); };
    if (screen == RootScreen::accountMfa)
        parts.signOut = [this] {
            if (m_wiring.signOut)
                runDetached(m_wiring.signOut(), u"root_chooser.sign_out"_s);
        };
    if (screen == RootScreen::staffPinSetup) {
        parts.pinSetupDone
            = [this] { runDetached(signOutAndResetStation(), u"root_chooser.pin_setup_done"_s); };
        // Cancelling needs no explicit clearing: the change to signed out makes refresh() clear
        // the station requests.
        parts.pinSetupCancel = [this] {
            if (m_wiring.signOut)
                runDetached(m_wiring.signOut(), u"root_chooser.pin_setup_cancel"_s);
        };
    }
    QWidget* view = m_factory(screen, parts);
    // Whatever parent the factory gave, the chooser takes ownership. Reparenting also hides the
    // widget, and refresh() shows it afterwards.
    view->setParent(this);
    return view;
}

QWidget* RootScreenChooser::buildSignInChoices(bool busy)
{
    const AppLocalizations& texts = appLocalizationsOf(this);
    // Made under the chooser, so its parts find their texts; the screen takes it over.
    auto* column = new QWidget(this);
    column->setFixedWidth(360);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* useCode = new QPushButton(texts.iHaveACodeFromThe(), column);
    useCode->setObjectName(u"quarn_login_use_code"_s);
    useCode->setEnabled(!busy);
    // Clearing the flag makes the chooser refresh, and with no pass and no station branch in play
    // the start screen replaces this sign-in.
    connect(useCode, &QPushButton::clicked, this, [this] { m_requests->setAccountSignInRequested(false); });
    layout->addWidget(useCode);
    if (stationModeSupported) {
        auto* stationCode = new QPushButton(texts.iHaveAStationCode(), column);
        stationCode->setObjectName(u"quarn_login_station_code"_s);
        // Without a dialog in the wiring the button stays disabled, which also keeps the click
        // handler from calling an empty function.
        stationCode->setEnabled(!busy && m_wiring.openStationRegisterDialog != nullptr);
        connect(stationCode, &QPushButton::clicked, this,
            [this] { m_wiring.openStationRegisterDialog(window()); });
        layout->addWidget(stationCode);
    }
    layout->addSpacing(16);
    auto* hint = new QuarnLoginHint(column);
    if (busy)
        hint->setEnabled(false);
    layout->addWidget(hint);
    return column;
}

QWidget* RootScreenChooser::buildStationSignInCancel(bool busy)
{
    // Made without a parent, so the screen that receives the button has to adopt it.
    auto* cancel = new QPushButton(venueLocalizationsOf(this).anuliuoti());
    cancel->setObjectName(u"station_login_cancel"_s);
    cancel->setEnabled(!busy);
    // With the requests cleared, a signed-out user on a station falls back to stationHome.
    connect(cancel, &QPushButton::clicked, this, [this] { m_requests->clearStationRequests(); });
    return cancel;
}

void RootScreenChooser::closePagesAboveHome()
{
    kit::closeWindowsAbove(window());
}

QCoro::Task<void> RootScreenChooser::signOutAndResetStation()
{
    // Copies: the chooser may be gone when the sign-out returns.
    const RootScreenWiring wiring = m_wiring;
    const std::shared_ptr<RootRequestController> requests = m_requests;
    if (wiring.signOut)
        co_await wiring.signOut();
    // The requests are cleared after the sign-out on purpose: with the user still signed in,
    // dropping stationPinSetupRequested would bring up signedInHome for a moment. If the sign-out
    // throws, neither this step nor the station refresh runs.
    requests->clearStationRequests();
    if (wiring.refreshStation)
        co_await wiring.refreshStation();
}
