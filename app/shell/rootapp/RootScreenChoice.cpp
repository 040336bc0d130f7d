/*
 * Maps the inputs to a screen as a pure function, so equal inputs give the same screen. The
 * station branch is decided first and returns in each of its cases; otherwise the pass phase
 * decides, and only with the pass gone do the account state and the sign-in request count.
 */
#include "shell/rootapp/RootScreenChoice.h"

using namespace Qt::StringLiterals;

RootScreen chooseRootScreen(const RootScreenInputs& inputs)
{
    // Asking for the start screen only leaves this branch: a signed-out user with
    // startScreenRequested set still gets accountSignInWithChoices while accountSignInRequested is
    // true, and startScreen once it is false.
    const bool stationBranch
        = inputs.pass == PassPhase::gone && !inputs.stationAbsent && !inputs.requests.startScreenRequested;
    const bool secondFactor = inputs.auth == AuthStatus::secondFactorRequired;
    if (stationBranch) {
        if (secondFactor)
            return RootScreen::accountMfa;
        if (inputs.signedIn())
            return inputs.requests.stationPinSetupRequested ? RootScreen::staffPinSetup
                                                            : RootScreen::signedInHome;
        // Example: pass gone, station there, signed out and the station sign-in requested gives
        // accountSignInWithCancel; clearing the request gives stationHome.
        return inputs.requests.stationAccountSignInRequested ? RootScreen::accountSignInWithCancel
                                                             : RootScreen::stationHome;
    }
    switch (inputs.pass) {
    case PassPhase::loading:
        return RootScreen::waiting;
    case PassPhase::present:
        return RootScreen::passHome;
    case PassPhase::gone:
        break;
    }
    if (secondFactor)
        return RootScreen::accountMfa;
    if (inputs.signedIn())
        return RootScreen::signedInHome;
    return inputs.requests.accountSignInRequested ? RootScreen::accountSignInWithChoices
                                                  : RootScreen::startScreen;
}

QString rootScreenName(RootScreen screen)
{
    switch (screen) {
    case RootScreen::waiting:
        return u"RootWaitingView"_s;
    case RootScreen::passHome:
        return u"QuarnPassHome"_s;
    case RootScreen::startScreen:
        return u"QuarnStartScreen"_s;
    // Both sign-in variants share one name, so the name alone does not tell which actions the
    // screen carries.
    case RootScreen::accountSignInWithChoices:
    case RootScreen::accountSignInWithCancel:
        return u"AccountSignInScreen"_s;
    case RootScreen::accountMfa:
        return u"AccountMfaScreen"_s;
    case RootScreen::stationHome:
        return u"StationHome"_s;
    case RootScreen::staffPinSetup:
        return u"StaffPinSetupScreen"_s;
    case RootScreen::signedInHome:
        return u"SignedInHome"_s;
    }
    return {};
}
