/*
 * Checks chooseRootScreen as a plain function from inputs to a screen, with one table for the
 * kiosk side and one for the station side. A pass that is present or loading decides first, then a
 * pending second factor; after that the sign-in state, the station and the request flags count.
 * The first table compares screen names, the second the enum values.
 */
#include "shell/rootapp/RootScreenChoice.h"

#include <gtest/gtest.h>

namespace {

// The pass kind is set only while a pass is present, always to axis. Leaving out requests gives
// the default flags, which are not the same as four times false: signed out with no station, the
// defaults lead to AccountSignInScreen and flags(false, false, false, false) to QuarnStartScreen.
RootScreenInputs inputs(PassPhase pass, AuthStatus auth, bool stationAbsent, RootRequestFlags requests = {})
{
    RootScreenInputs in;
    in.pass = pass;
    in.passKind = pass == PassPhase::present ? std::optional(PassKind::axis) : std::nullopt;
    in.auth = auth;
    in.stationAbsent = stationAbsent;
    in.requests = requests;
    return in;
}

// Fills the flags by position, so the parameters have to keep the order of the members of
// RootRequestFlags.
RootRequestFlags flags(bool account, bool startScreen, bool stationAccount, bool pinSetup)
{
    return { account, startScreen, stationAccount, pinSetup };
}

} // namespace

TEST(RootScreenChoice, KioskBranch)
{
    using P = PassPhase;
    using A = AuthStatus;
    struct Case {
        RootScreenInputs in;
        const char* screen;
    };
    const Case cases[] = {
        { inputs(P::loading, A::signedIn, true), "RootWaitingView" },
        { inputs(P::present, A::signedOut, true), "QuarnPassHome" },
        { inputs(P::gone, A::signedIn, true), "SignedInHome" },
        // A fresh start: the account sign-in comes first.
        { inputs(P::gone, A::signedOut, true), "AccountSignInScreen" },
        { inputs(P::gone, A::signedOut, true, flags(false, false, false, false)), "QuarnStartScreen" },
        // Waiting for a second factor is not signed in: the second-factor screen, whatever was asked.
        { inputs(P::gone, A::secondFactorRequired, true, flags(false, false, false, false)),
            "AccountMfaScreen" },
        { inputs(P::gone, A::secondFactorRequired, true), "AccountMfaScreen" },
        { inputs(P::present, A::secondFactorRequired, true), "QuarnPassHome" },
        // A station computer with a pass, or still loading one, stays on the kiosk side.
        { inputs(P::present, A::signedOut, false), "QuarnPassHome" },
        { inputs(P::loading, A::signedOut, false), "RootWaitingView" },
        // A station computer whose user asked for the start screen.
        { inputs(P::gone, A::signedOut, false, flags(false, true, false, false)), "QuarnStartScreen" },
        { inputs(P::gone, A::signedIn, false, flags(true, true, false, true)), "SignedInHome" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rootScreenName(chooseRootScreen(c.in)), QLatin1String(c.screen)) << c.screen;
    // The name does not tell which form of the sign-in was chosen, so the enum value is checked
    // too: the one with choices, not the one with cancel.
    EXPECT_EQ(chooseRootScreen(inputs(P::gone, A::signedOut, true)), RootScreen::accountSignInWithChoices);
}

TEST(RootScreenChoice, StationBranch)
{
    using P = PassPhase;
    using A = AuthStatus;
    struct Case {
        RootScreenInputs in;
        RootScreen screen;
    };
    // Pin setup needs a signed-in user: with the pin flag set, signedIn gives staffPinSetup, but
    // signedOut without the station account request gives stationHome. A pending second factor
    // wins over both requests.
    const Case cases[] = {
        { inputs(P::gone, A::signedIn, false, flags(true, false, true, true)), RootScreen::staffPinSetup },
        { inputs(P::gone, A::signedIn, false, flags(true, false, true, false)), RootScreen::signedInHome },
        { inputs(P::gone, A::signedOut, false, flags(true, false, true, false)),
            RootScreen::accountSignInWithCancel },
        { inputs(P::gone, A::signedOut, false, flags(true, false, false, true)), RootScreen::stationHome },
        { inputs(P::gone, A::signedOut, false), RootScreen::stationHome },
        { inputs(P::gone, A::secondFactorRequired, false, flags(true, false, true, true)),
            RootScreen::accountMfa },
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseRootScreen(c.in), c.screen) << rootScreenName(c.screen).toStdString();
}
