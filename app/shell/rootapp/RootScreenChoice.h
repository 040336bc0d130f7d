#pragma once

#include "account/AuthState.h"
#include "shell/rootapp/RootRequests.h"

#include <QString>

#include <optional>

enum class PassPhase { loading, present, gone };
enum class PassKind { entrance, axis };

// What the first-screen chooser decides on.
struct RootScreenInputs {
    PassPhase pass = PassPhase::loading;
    // Of a present pass.
    std::optional<PassKind> passKind;
    // Which pass is present: a new pass of the same kind gets a new number, a refresh keeps it.
    quint64 passIssue = 0;
    AuthStatus auth = AuthStatus::signedOut;
    bool stationAbsent = true;
    RootRequestFlags requests;

    bool signedIn() const { return auth == AuthStatus::signedIn; }
};

enum class RootScreen {
    waiting,
    passHome,
    startScreen,
    accountSignInWithChoices,
    accountSignInWithCancel,
    accountMfa,
    stationHome,
    staffPinSetup,
    signedInHome,
};

// Every combination of inputs has a screen. A computer with a station shows the station's views
// unless a pass is there (or still loading) or the start screen was asked for.
RootScreen chooseRootScreen(const RootScreenInputs& inputs);

// The screen's name, as its view is named.
QString rootScreenName(RootScreen screen);
