#pragma once

#include "shell/rootapp/RootScreenChoice.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class RootRequestController;

// What the chooser is wired to: the watched states and the actions of their holders.
struct RootScreenWiring {
    // The current pass, sign-in and station states; the request flags come from the controller.
    std::function<RootScreenInputs()> inputs;
    // Calls back on every change of a watched state, for as long as the context lives.
    std::function<void(QObject* context, std::function<void()> changed)> watch;
    std::function<QCoro::Task<void>()> signOut;
    std::function<QCoro::Task<void>()> refreshStation;
    std::function<void(QWidget* parent)> openStationRegisterDialog;
    // The pass home's refresh (every 60 s while shown) and exit.
    std::function<QCoro::Task<void>()> refreshPass;
    std::function<QCoro::Task<void>()> leavePass;
    std::optional<std::chrono::milliseconds> passRefreshInterval = std::chrono::seconds(60);
    // The views the pass home shows (the entrance, the firing line); none without it.
    std::function<QWidget*(const QString& name, QWidget* parent)> passViews;
    // The firing line's end of work; leavePass without it.
    std::function<QCoro::Task<void>(QWidget* context)> endAxisWork;
};

// What the chooser hands the screen it shows.
struct RootScreenParts {
    // The extra actions of the account sign-in; null for other screens.
    std::function<QWidget*(bool busy)> signInActions;
    // The second-factor screen's log-out.
    std::function<void()> signOut;
    // The PIN set-up's done and cancel.
    std::function<void()> pinSetupDone;
    std::function<void()> pinSetupCancel;
};

// Builds the screens that other parts of the application own; until they exist, a placeholder named
// like the screen.
using RootScreenFactory = std::function<QWidget*(RootScreen screen, const RootScreenParts& parts)>;
QWidget* buildPlaceholderScreen(RootScreen screen, const RootScreenParts& parts);

// The home of the root view: shows the one screen the watched states call for, rebuilt whenever one
// of them changes (call refresh).
class RootScreenChooser : public QWidget {
    Q_OBJECT

public:
    RootScreenChooser(RootScreenWiring wiring, std::shared_ptr<RootRequestController> requests,
        RootScreenFactory factory = buildPlaceholderScreen, QWidget* parent = nullptr);

    RootScreen screen() const { return m_screen; }
    QWidget* current() const { return m_current; }

public Q_SLOTS:
    void refresh();

private:
    QWidget* build(const RootScreenInputs& inputs);
    QWidget* buildSignInChoices(bool busy);
    QWidget* buildStationSignInCancel(bool busy);
    void closePagesAboveHome();
    QCoro::Task<void> signOutAndResetStation();

    RootScreenWiring m_wiring;
    std::shared_ptr<RootRequestController> m_requests;
    RootScreenFactory m_factory;
    std::optional<RootScreenInputs> m_last;
    RootScreen m_screen = RootScreen::waiting;
    QPointer<QWidget> m_current;
    bool m_refreshing = false;
    bool m_signOutScheduled = false;
};
