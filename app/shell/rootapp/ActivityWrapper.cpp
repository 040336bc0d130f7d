/*
 * Decides which lock view, if any, covers the application, and swaps it when the sign-in, the
 * station session, the cash desk lock or the kiosk pass changes. These changes all lead to
 * rebuild, which asks coverNow for the wanted cover and acts only when it differs from the one
 * shown. The provider overrides connect the ticker's hooks and the lock's question about the
 * computer to the real controllers.
 */
#include "shell/rootapp/ActivityWrapper.h"

#include "account/AuthProviders.h"
#include "account/lock/CashierLockController.h"
#include "account/lock/CashierLockProviders.h"
#include "account/lock/CashierLockScreen.h"
#include "account/lock/StationComputerFlag.h"
#include "kiosk/QuarnPassController.h"
#include "kit/theme/LodanThemeScope.h"
#include "shell/rootapp/ActivityTicker.h"
#include "shell/rootapp/PlaceholderScreen.h"
#include "station/StationProviders.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStackedLayout>
#include <QTimer>

#include <variant>

std::vector<ProviderOverride> cashierLockHookOverrides()
{
    std::vector<ProviderOverride> overrides;
    overrides.push_back(cashierActivityProvider.overrideWith([](ProviderRef& ref) -> std::function<void()> {
        // The scope is kept by address and the lock is looked up on each call, so the scope must
        // outlive the returned function.
        AppScope* scope = &ref.scope();
        return [scope] { scope->read(cashierLockProvider)->recordCashierActivity(); };
    }));
    overrides.push_back(checkCashierIdleProvider.overrideWith([](ProviderRef& ref) -> std::function<void()> {
        AppScope* scope = &ref.scope();
        return [scope] { scope->read(cashierLockProvider)->checkCashierIdle(); };
    }));
    // The lock's "is this a station computer?": whether the station session has a station.
    overrides.push_back(stationComputerFlagProvider.overrideWith([](ProviderRef& ref) {
        const std::shared_ptr<StationSessionController> station = ref.read(stationSessionProvider);
        std::weak_ptr<StationSessionController> session = station;
        // A locked station still counts as a station, since only StationAbsent answers no. The
        // weak pointer keeps the flag from holding the session alive; a session that is gone also
        // answers no.
        auto flag = std::make_shared<StationComputerFlag>([session] {
            const std::shared_ptr<StationSessionController> live = session.lock();
            return live && !std::holds_alternative<StationAbsent>(live->state());
        });
        QObject::connect(station.get(), &StationSessionController::stateChanged, flag.get(),
            &StationComputerFlag::changed);
        return flag;
    }));
    return overrides;
}

ActivityWrapper::ActivityWrapper(
    AppScope& scope, QWidget* app, StationLockFactory stationLock, QWidget* parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_app(app)
    , m_stationLock(std::move(stationLock))
{
    setObjectName(QStringLiteral("quarn_activity_wrapper"));
    if (!m_stationLock)
        m_stationLock = [](AppScope&) { return new PlaceholderScreen(QStringLiteral("station_lock_pad")); };
    m_layers = new QStackedLayout(this);
    // StackAll keeps the lower layer visible, so the application is not hidden when a lock view
    // goes on top.
    m_layers->setStackingMode(QStackedLayout::StackAll);
    m_layers->setContentsMargins(0, 0, 0, 0);
    m_layers->addWidget(m_app);

    // The new value is ignored because coverNow reads all the states afresh.
    const auto changed = [this](const auto&) { rebuild(); };
    m_subscriptions.push_back(scope.listen<CashierLockState>(cashierLockStateProvider, changed));
    m_subscriptions.push_back(scope.listen<AuthState>(authStateProvider, changed));
    connect(scope.read(stationSessionProvider).get(), &StationSessionController::stateChanged, this,
        &ActivityWrapper::rebuild);
    connect(scope.read(quarnPassProvider).get(), &QuarnPassController::stateChanged, this,
        &ActivityWrapper::rebuild);
    // Picks up a lock that was already in force before the subscriptions were made.
    rebuild();
}

ActivityWrapper::~ActivityWrapper() = default;

// The station's cover needs nobody signed in and the cash desk's needs somebody, so the two cannot
// compete. Signed in with the desk locked and a pass present gives none; when the pass goes, its
// state change brings the cash desk's cover.
ActivityWrapper::Cover ActivityWrapper::coverNow() const
{
    const bool signedIn = m_scope.read(authStateProvider).status == AuthStatus::signedIn;
    if (!signedIn && std::holds_alternative<StationLocked>(m_scope.read(stationSessionProvider)->state()))
        return Cover::station;
    // A kiosk pass present suspends the cash desk lock.
    const bool passPresent
        = std::holds_alternative<QuarnPassPresent>(m_scope.read(quarnPassProvider)->state());
    if (signedIn && m_scope.read(cashierLockStateProvider).locked && !passPresent)
        return Cover::cashier;
    return Cover::none;
}

void ActivityWrapper::rebuild()
{
    const Cover cover = coverNow();
    // Keeps the present lock view, and whatever was entered in it, when a change does not alter
    // the cover.
    if (cover == m_cover)
        return;
    const bool wasCovered = m_cover != Cover::none;
    m_cover = cover;
    if (m_lockView) {
        m_layers->removeWidget(m_lockView);
        // Deletion is deferred because this may be running inside one of the view's own handlers.
        m_lockView->deleteLater();
        m_lockView = nullptr;
    }
    if (cover == Cover::none) {
        // Must come before the focus is given back, as a disabled widget cannot take it.
        m_app->setEnabled(true);
        // Once the lock view has gone, which hands the focus on as it goes.
        QTimer::singleShot(0, this, [focus = m_focusBeforeLock] {
            if (focus && focus->isVisible())
                focus->setFocus(Qt::OtherFocusReason);
        });
        m_focusBeforeLock = nullptr;
        return;
    }
    // Saved only when going from uncovered to covered: on a direct change from one lock to the
    // other, the focus may be in the old lock view. It must also be read before the application is
    // disabled, which takes the focus away from it.
    if (!wasCovered)
        m_focusBeforeLock = QApplication::focusWidget();
    m_app->setEnabled(false);
    if (cover == Cover::station) {
        m_lockView = m_stationLock(m_scope);
        // The factory is given no parent, so the wrapper takes ownership here. Changing the parent
        // hides a widget, which is one reason for the show() below.
        m_lockView->setParent(this);
    } else {
        // Made inside the window first, so it finds the program's texts and theme.
        auto* screen = new CashierLockScreen(
            m_scope.read(cashierLockProvider), m_scope.read(authStateControllerProvider), this);
        m_lockView = new kit::LodanThemeScope(screen, kit::LodanThemeVariant::ciemny, this);
    }
    m_layers->addWidget(m_lockView);
    m_layers->setCurrentWidget(m_lockView);
    m_lockView->show();
    m_lockView->raise();
}
