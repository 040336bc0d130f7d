/*
 * Sets up the root view in a fixed order: text scope and provider scope first, then the optional
 * language sync, the chooser with its lock views, the activity ticker and last the theme. The
 * scopes sit on the hosting window rather than on this view, so publishScopes() moves them when
 * the view gets another parent, and the destructor withdraws them. Theme changes arrive through a
 * subscription and end in applyThemeMode(). The second half binds the chooser to the controllers
 * in the scope through lambdas that share ownership of them, so the wiring can be copied and used
 * without the scope object.
 */
#include "shell/rootapp/RootApp.h"

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "core/config/ConfigProviders.h"
#include "core/scope/AppScope.h"
#include "core/store/StoreProviders.h"
#include "kiosk/EndWorkAction.h"
#include "kiosk/QuarnAxisView.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/entrance/EntranceFlow.h"
#include "kiosk/entrance/QuarnEntranceView.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "l10n/LanguageCodes.h"
#include "l10n/LocalizationScope.h"
#include "shell/rootapp/ActivityTicker.h"
#include "shell/rootapp/ActivityWrapper.h"
#include "shell/rootapp/LanguageSyncScope.h"
#include "shell/rootapp/QuarnPassHome.h"
#include "shell/rootapp/RootRequests.h"
#include "shell/rootapp/ThemeModeProviders.h"
#include "shell/startup/ProgramLanguage.h"
#include "station/QuarnKioskHeader.h"
#include "station/StationLockPad.h"
#include "station/StationProviders.h"
#include "station/StationRegisterDialog.h"
#include "station/StationSessionController.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Judges by the palette's window colour, whose lightness runs from 0 to 255: a window of #202020
// has 32 and counts as dark, one of #f0f0f0 has 240 and counts as light.
bool systemPrefersDark()
{
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// The old look fades out over the new one.
void fadeOut(QWidget* over, int durationMs)
{
    // With nothing on screen there is no old look to keep, and the theme simply switches.
    if (!over->isVisible() || over->size().isEmpty())
        return;
    auto* shot = new QLabel(over);
    shot->setPixmap(over->grab());
    shot->setGeometry(over->rect());
    // The picture lies over the live view for the whole fade, so clicks have to pass through to
    // the widgets below.
    shot->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* effect = new QGraphicsOpacityEffect(shot);
    shot->setGraphicsEffect(effect);
    shot->show();
    shot->raise();
    auto* animation = new QPropertyAnimation(effect, "opacity", shot);
    animation->setDuration(durationMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Deleting the label also deletes the effect and the animation, which are its children.
    QObject::connect(animation, &QPropertyAnimation::finished, shot, &QObject::deleteLater);
    animation->start();
}

} // namespace

RootApp::RootApp(AppScope& scope, RootScreenWiring wiring, RootScreenFactory factory, QWidget* parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(u"RootApp"_s);
    setWindowTitle(u"Zelmor Quarn"_s);
    // The theme's window colour fills the whole view.
    setAutoFillBackground(true);
    m_localization = new LocalizationScope(programLocale(), LocalizationScope::allCatalogues(), this);
    publishScopes();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The language sync needs the main backend client, which exists once start-up has run.
    std::shared_ptr<BackendClient> backend;
    // If the read throws, backend stays null: no language is synced and the chooser goes into
    // window(), which is this view while it has no parent.
    try {
        backend = scope.read(backendClientProvider);
    } catch (const std::exception&) {
    }
    QWidget* host = window();
    if (backend) {
        m_languageSync = new LanguageSyncScope(backend, scope.read(preferencesProvider),
            normalizedLanguageCodeOf(m_localization->locale()), nullptr, this);
        layout->addWidget(m_languageSync);
        host = m_languageSync;
        connect(m_localization, &LocalizationScope::localeChanged, this,
            [this] { m_languageSync->setLanguageCode(normalizedLanguageCodeOf(m_localization->locale())); });
    }
    // The chooser builds its first screen in its constructor and looks up texts through its
    // parents, so the scopes must be published by now.
    m_chooser
        = new RootScreenChooser(std::move(wiring), scope.read(rootRequestProvider), std::move(factory), host);
    // The lock views lie over every screen.
    host->layout()->addWidget(new ActivityWrapper(scope, m_chooser, buildStationLockPad, host));

    // The locks follow the person at the computer for as long as the root view is shown.
    m_activity = std::make_unique<ActivityTicker>(scope);

    // The stored mode is applied without a fade, as there is no earlier theme to fade from; later
    // changes come through the subscription and are animated.
    applyThemeMode(scope.read(themeModeProvider), false);
    m_themeSubscription = scope.listen<AppThemeMode>(
        themeModeProvider, [this](const AppThemeMode& mode) { applyThemeMode(mode, true); });
}

RootApp::~RootApp()
{
    // The views go first, while the scopes they read are still published.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    m_themeSubscription.reset();
    // A separate host window can outlive this view, so the scope and the theme are taken off it.
    // The localization is a child of that window, not of this view, and has to be deleted by hand.
    if (m_scopeHost && m_scopeHost != this) {
        m_scope.detach(m_scopeHost);
        kit::publishTheme(m_scopeHost, {});
        delete m_localization;
    }
}

bool RootApp::event(QEvent* event)
{
    // Qt sends this event once the new parent is set, so window() already gives the new host.
    if (event->type() == QEvent::ParentChange)
        publishScopes();
    return QWidget::event(event);
}

void RootApp::publishScopes()
{
    QWidget* host = window();
    // A move within the same window changes nothing for the lookups.
    if (host == m_scopeHost)
        return;
    if (m_scopeHost && m_scopeHost != this) {
        m_scope.detach(m_scopeHost);
        kit::publishTheme(m_scopeHost, {});
    }
    m_scope.attach(host);
    // Making the localization a child of the host ties its life to that window, which is why
    // m_localization is a QPointer.
    m_localization->setParent(host);
    m_scopeHost = host;
    // During construction no theme is applied yet, and applyThemeMode() publishes it later. After
    // a move the new host needs the current theme at once, because no mode change will follow.
    if (host != this && m_themeApplied)
        kit::publishTheme(host, kit::themeOf(this));
}

void RootApp::applyThemeMode(AppThemeMode mode, bool animate)
{
    m_mode = mode;
    const bool dark = mode == AppThemeMode::System ? systemPrefersDark() : mode == AppThemeMode::Dark;
    // The mode is stored above even when the look stays the same: going from System to Dark on a
    // dark desktop updates themeMode() but neither fades nor rebuilds the theme.
    if (m_themeApplied && dark == m_dark)
        return;
    // This has to come before setWidgetTheme(), because fadeOut() takes a picture of the old look.
    if (animate && m_themeApplied)
        fadeOut(this, themeChangeMs);
    m_dark = dark;
    m_themeApplied = true;
    kit::setWidgetTheme(this, dark ? kit::buildQuarnDarkTheme() : kit::buildQuarnLightTheme());
    if (m_scopeHost && m_scopeHost != this)
        kit::publishTheme(m_scopeHost, kit::themeOf(this));
}

namespace {

// The header over the firing line follows the present pass (a refresh moves its end), with the
// pass home's end-work action, disabled while it runs.
QWidget* buildKioskHeader(const std::shared_ptr<QuarnPassController>& passes, QuarnPassHome* home)
{
    // Without a present pass or a home there is no header; the null travels back through passViews
    // and the home leaves the bar out.
    const std::optional<QuarnPass> pass = passes->presentPass();
    if (!pass || !home)
        return nullptr;
    auto* header = new QuarnKioskHeader(*pass, home->exitAction(), home);
    QObject::connect(home, &QuarnPassHome::busyChanged, header, [header, home](bool busy) {
        // The exit action is asked for again on each change, so a home without a leave action
        // keeps its button disabled after the busy state ends.
        header->endWorkButton()->setEnabled(!busy && home->exitAction() != nullptr);
    });
    // A raw pointer is captured because the controller's own connection would otherwise hold a
    // share in it and keep it alive. With the header as context the connection ends when the
    // header is deleted. Once the pass is gone, the header keeps the last one it had.
    QObject::connect(passes.get(), &QuarnPassController::stateChanged, header, [header, raw = passes.get()] {
        if (const std::optional<QuarnPass> present = raw->presentPass())
            header->setPass(*present);
    });
    return header;
}

} // namespace

RootScreenWiring appRootScreenWiring(AppScope& scope)
{
    const auto auth = scope.read(authStateControllerProvider);
    const auto pass = scope.read(quarnPassProvider);
    const auto station = scope.read(stationSessionProvider);
    RootScreenWiring wiring;
    // The requests are left at their defaults here; RootScreenChooser::refresh() fills them in
    // from its own controller.
    wiring.inputs = [auth, pass, station] {
        RootScreenInputs inputs;
        inputs.auth = auth->state().status;
        inputs.stationAbsent = std::holds_alternative<StationAbsent>(station->state());
        const QuarnPassState& passState = pass->state();
        if (std::holds_alternative<QuarnPassLoading>(passState)) {
            inputs.pass = PassPhase::loading;
        } else if (const auto* present = std::get_if<QuarnPassPresent>(&passState)) {
            inputs.pass = PassPhase::present;
            // Any mode other than entrance is treated as the axis kind.
            inputs.passKind = present->pass.mode == KioskMode::entrance ? PassKind::entrance : PassKind::axis;
            inputs.passIssue = present->issue;
        } else {
            inputs.pass = PassPhase::gone;
        }
        return inputs;
    };
    // The context object bounds the connections: when the chooser passed here is deleted,
    // changed() is no longer called.
    wiring.watch = [auth, pass, station](QObject* context, std::function<void()> changed) {
        QObject::connect(auth.get(), &AuthStateController::stateChanged, context, [changed] { changed(); });
        QObject::connect(pass.get(), &QuarnPassController::stateChanged, context, changed);
        QObject::connect(station.get(), &StationSessionController::stateChanged, context, changed);
    };
    wiring.signOut = [auth] { return auth->signOut(); };
    wiring.refreshStation = [station] { return station->refreshStation(); };
    wiring.refreshPass = [pass] { return pass->refreshPass(); };
    wiring.openStationRegisterDialog = [](QWidget* parent) { showStationRegisterDialog(parent); };
    wiring.passRefreshInterval = scope.read(passRefreshIntervalProvider);
    wiring.passViews = [pass](const QString& name, QWidget* parent) -> QWidget* {
        if (name == QStringLiteral("QuarnEntranceView"))
            return new QuarnEntranceView(parent);
        // The home calls this from its constructor body, where it is already a QuarnPassHome for
        // qobject_cast and its leave action is set, so the header gets a working exit action.
        if (name == QStringLiteral("QuarnPassBar"))
            if (QWidget* header = buildKioskHeader(pass, qobject_cast<QuarnPassHome*>(parent)))
                return header;
        if (name == QStringLiteral("QuarnAxisView"))
            return new QuarnAxisView(parent);
        return nullptr;
    };
    wiring.endAxisWork = [](QWidget* context) { return confirmLeaveQuarnMode(context); };
    return wiring;
}
