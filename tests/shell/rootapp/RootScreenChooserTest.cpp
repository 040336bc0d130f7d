/*
 * Drives RootScreenChooser through its wiring and checks which screen it shows and which callbacks
 * it starts. The fixture holds the watched state: the chooser asks for it through wiring.inputs,
 * so an edit takes effect only at the next refresh(), while changes to the shared request
 * controller are followed without one. Callbacks write their names to a log, which shows both that
 * they ran and in what order. Sign-out caused by an entrance pass starts after the build, so those
 * tests turn the event loop before they look.
 */
#include "shell/rootapp/RootScreenChooser.h"

#include "core/errors/ErrorReporter.h"
#include "l10n/LocalizationScope.h"
#include "shell/rootapp/RootRequests.h"
#include "support/WaitUntil.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qt::StringLiterals;

// The watched states, changed by the test as the holders would change them.
class ChooserFixture : public ::testing::Test {
protected:
    ChooserFixture()
    {
        // Owned by root, like the chooser, and in place before a chooser builds its first screen.
        new LocalizationScope(QLocale(u"en"_s), LocalizationScope::allCatalogues(), &root);
        root.resize(800, 600);
        root.show();
    }

    RootScreenChooser* makeChooser()
    {
        RootScreenWiring wiring;
        // Hands out the state as it is at the moment of asking.
        wiring.inputs = [this] { return state; };
        wiring.signOut = [this]() -> QCoro::Task<void> {
            log << u"signOut"_s;
            state.auth = AuthStatus::signedOut;
            // The member is assigned only after the constructor has returned, so this callback
            // relies on sign-out not starting while the chooser is being built.
            chooser->refresh();
            co_return;
        };
        wiring.refreshStation = [this]() -> QCoro::Task<void> {
            log << u"refreshStation"_s;
            co_return;
        };
        wiring.openStationRegisterDialog = [this](QWidget*) { log << u"openStationRegisterDialog"_s; };
        // Stand-ins for the kiosk's views, named like them.
        wiring.passViews = [](const QString& name, QWidget* parent) {
            auto* view = new QWidget(parent);
            view->setObjectName(name);
            return view;
        };
        chooser = new RootScreenChooser(wiring, requests, buildPlaceholderScreen, &root);
        chooser->resize(root.size());
        chooser->show();
        return chooser;
    }

    // Edits the state and then refreshes, as nothing else tells the chooser that the state has
    // changed.
    void change(const std::function<void(RootScreenInputs&)>& edit)
    {
        edit(state);
        chooser->refresh();
    }

    QString shown() const { return chooser->current() ? chooser->current()->objectName() : QString(); }
    // Gives null when the current widgets hold no such child, so tests assert the result before
    // they click it.
    template<typename T = QPushButton> T* find(const QString& key) const
    {
        return chooser->findChild<T*>(key);
    }

    QWidget root;
    RootScreenInputs state;
    std::shared_ptr<RootRequestController> requests = std::make_shared<RootRequestController>();
    RootScreenChooser* chooser = nullptr;
    QStringList log;
};

} // namespace

TEST_F(ChooserFixture, FreshStartShowsSignInChoicesAndUseCodeShowsStartScreen)
{
    state.pass = PassPhase::gone;
    makeChooser();
    EXPECT_EQ(shown(), u"AccountSignInScreen"_s);
    ASSERT_TRUE(find(u"quarn_login_station_code"_s));
    EXPECT_NE(find<QWidget>(u"quarn_login_lodan_hint"_s), nullptr);
    EXPECT_NE(find<QWidget>(u"quarn_login_open_lodan"_s), nullptr);
    QTest::mouseClick(find(u"quarn_login_station_code"_s), Qt::LeftButton);
    EXPECT_EQ(log, QStringList { u"openStationRegisterDialog"_s });

    QTest::mouseClick(find(u"quarn_login_use_code"_s), Qt::LeftButton);
    // The request is set from the start. The button clears it, and that alone moves the chooser on
    // to the start screen.
    EXPECT_FALSE(requests->state().accountSignInRequested);
    EXPECT_EQ(shown(), u"QuarnStartScreen"_s);
    EXPECT_EQ(chooser->current()->windowTitle(), u"QuarnStartScreen"_s);
}

TEST_F(ChooserFixture, SigningOutClearsTheStationRequests)
{
    state.pass = PassPhase::gone;
    state.stationAbsent = false;
    state.auth = AuthStatus::signedOut;
    makeChooser();
    EXPECT_EQ(shown(), u"StationHome"_s);
    // No refresh() here: the chooser follows the controller by itself. The request also stays set
    // although the user is signed out, since it is the change to signed out that clears it, not
    // the state.
    requests->setStationAccountSignInRequested(true);
    EXPECT_EQ(shown(), u"AccountSignInScreen"_s);
    // Cancel returns to the station.
    QTest::mouseClick(find(u"station_login_cancel"_s), Qt::LeftButton);
    EXPECT_EQ(shown(), u"StationHome"_s);

    requests->setStationAccountSignInRequested(true);
    requests->setStationPinSetupRequested(true);
    change([](RootScreenInputs& s) { s.auth = AuthStatus::signedIn; });
    EXPECT_EQ(shown(), u"StaffPinSetupScreen"_s);
    // Were the account request to survive this change, the sign-in screen would come up in place
    // of the station.
    change([](RootScreenInputs& s) { s.auth = AuthStatus::signedOut; });
    EXPECT_FALSE(requests->state().stationAccountSignInRequested);
    EXPECT_FALSE(requests->state().stationPinSetupRequested);
    EXPECT_EQ(shown(), u"StationHome"_s);
}

TEST_F(ChooserFixture, EndOfPassClosesDialogsOverTheHome)
{
    state.pass = PassPhase::present;
    state.passKind = PassKind::axis;
    makeChooser();
    EXPECT_EQ(shown(), u"QuarnPassHome"_s);
    // A child of root and not of the chooser, so replacing the home would not remove it; the
    // chooser has to close it.
    QDialog dialog(&root);
    dialog.show();
    ASSERT_TRUE(dialog.isVisible());
    // A refresh that keeps the pass leaves the dialog.
    chooser->refresh();
    EXPECT_TRUE(dialog.isVisible());
    change([](RootScreenInputs& s) {
        s.pass = PassPhase::gone;
        s.passKind.reset();
    });
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(shown(), u"AccountSignInScreen"_s);
}

TEST_F(ChooserFixture, EntrancePassSignsTheUserOutAfterTheBuild)
{
    state.pass = PassPhase::gone;
    state.auth = AuthStatus::signedIn;
    makeChooser();
    EXPECT_EQ(shown(), u"SignedInHome"_s);
    change([](RootScreenInputs& s) {
        s.pass = PassPhase::present;
        s.passKind = PassKind::entrance;
    });
    // Not during the build itself.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(shown(), u"QuarnPassHome"_s);
    ASSERT_NE(find<QWidget>(u"QuarnEntranceView"_s), nullptr);
    // A second refresh before the sign-out has started must not add another: the log below holds
    // exactly one entry.
    chooser->refresh();
    EXPECT_TRUE(waitUntil([&] { return !log.isEmpty(); }));
    EXPECT_EQ(log, QStringList { u"signOut"_s });
    EXPECT_EQ(state.auth, AuthStatus::signedOut);
}

TEST_F(ChooserFixture, AxisPassIsNotSignedOutAndPassKindChangeRebuildsTheHome)
{
    state.pass = PassPhase::present;
    state.passKind = PassKind::axis;
    state.auth = AuthStatus::signedIn;
    makeChooser();
    // Gives a sign-out that was put off until after the build the time to run; without this the
    // empty log would prove nothing.
    drainEvents();
    EXPECT_TRUE(log.isEmpty());
    ASSERT_NE(find<QWidget>(u"QuarnAxisView"_s), nullptr);
    // Both kinds show the same screen, QuarnPassHome, so the chooser has to compare the pass kind
    // as well or the axis view would stay.
    change([](RootScreenInputs& s) { s.passKind = PassKind::entrance; });
    EXPECT_TRUE(waitUntil([&] { return find<QWidget>(u"QuarnEntranceView"_s) != nullptr; }));
}

TEST_F(ChooserFixture, PinSetupDoneSignsOutClearsRequestsAndRefreshesTheStation)
{
    state.pass = PassPhase::gone;
    state.stationAbsent = false;
    state.auth = AuthStatus::signedIn;
    requests->setStationAccountSignInRequested(true);
    requests->setStationPinSetupRequested(true);
    RootScreenParts given;
    RootScreenWiring wiring;
    wiring.inputs = [this] { return state; };
    // Leaves the state signed in on purpose, unlike makeChooser. The requests can then be cleared
    // only by pinSetupDone itself, not by the change to signed out.
    wiring.signOut = [this]() -> QCoro::Task<void> {
        log << u"signOut"_s;
        co_return;
    };
    wiring.refreshStation = [this]() -> QCoro::Task<void> {
        // Records whether the pin request is still set at this moment, which proves that the
        // requests are cleared before the station is refreshed.
        log << (requests->state().stationPinSetupRequested ? u"refreshStation(pin requested)"_s
                                                           : u"refreshStation"_s);
        co_return;
    };
    chooser = new RootScreenChooser(
        wiring, requests,
        [&](RootScreen screen, const RootScreenParts& parts) {
            // Keeps the callbacks of the pin setup only; a later build of another screen leaves
            // them alone.
            if (screen == RootScreen::staffPinSetup)
                given = parts;
            return buildPlaceholderScreen(screen, parts);
        },
        &root);
    EXPECT_EQ(shown(), u"StaffPinSetupScreen"_s);
    ASSERT_TRUE(given.pinSetupDone && given.pinSetupCancel);
    // A copy, because pinSetupDone changes the requests, and a rebuild caused by that could assign
    // to given while one of its callbacks is still running.
    const RootScreenParts pinSetup = given;
    pinSetup.pinSetupDone();
    EXPECT_EQ(log, (QStringList { u"signOut"_s, u"refreshStation"_s }));
    EXPECT_FALSE(requests->state().stationAccountSignInRequested);
    log.clear();
    pinSetup.pinSetupCancel();
    // Cancelling signs out but does not refresh the station.
    EXPECT_EQ(log, QStringList { u"signOut"_s });
}

// A sign-out nobody waits for still has its failure seen (offline, a locked key store).
TEST_F(ChooserFixture, AFailedSignOutIsReportedWhereverItStarts)
{
    struct Case {
        const char* start;
        QString report;
    };
    for (const Case& c :
        { Case { "pin setup done", u"root_chooser.pin_setup_done: runtime_error: key store locked"_s },
            Case {
                "pin setup cancelled", u"root_chooser.pin_setup_cancel: runtime_error: key store locked"_s },
            Case { "entrance pass with a signed-in user",
                u"root_chooser.entrance_sign_out: runtime_error: key store locked"_s } }) {
        SCOPED_TRACE(c.start);
        // The expected report also selects the path: "entrance_sign_out" makes this the pass case,
        // without a station or a pin request.
        const bool entrance = c.report.contains(u"entrance"_s);
        state = RootScreenInputs();
        state.pass = PassPhase::gone;
        if (!entrance)
            state.stationAbsent = false;
        state.auth = AuthStatus::signedIn;
        requests->setStationPinSetupRequested(!entrance);
        RootScreenParts given;
        RootScreenWiring wiring;
        wiring.inputs = [this] { return state; };
        wiring.signOut = []() -> QCoro::Task<void> {
            // The co_return after the throw is never reached but makes the lambda a coroutine, so
            // the exception ends up in the task and is not thrown at the caller.
            throw std::runtime_error("key store locked");
            co_return;
        };
        // Null in the first case. Later it removes the previous chooser, which would otherwise
        // react to the shared requests as well.
        delete chooser;
        chooser = new RootScreenChooser(
            wiring, requests,
            [&](RootScreen screen, const RootScreenParts& parts) {
                if (screen == RootScreen::staffPinSetup)
                    given = parts;
                return buildPlaceholderScreen(screen, parts);
            },
            &root);
        // A new reporter for each case, so nothing kept from an earlier one can affect the exact
        // comparison below.
        appErrorReporter() = ErrorReporter();
        QStringList reports;
        appErrorReporter().setSink([&](const QString& line) { reports << line; });
        if (entrance) {
            change([](RootScreenInputs& s) {
                s.pass = PassPhase::present;
                s.passKind = PassKind::entrance;
            });
        } else {
            // Both callbacks must be there, as the next line calls one of them: cancel if the
            // report names it, otherwise done.
            ASSERT_TRUE(given.pinSetupDone && given.pinSetupCancel);
            (c.report.contains(u"cancel"_s) ? given.pinSetupCancel : given.pinSetupDone)();
        }
        EXPECT_TRUE(waitUntil([&] { return !reports.isEmpty(); }));
        // The sink refers to the local list, which ends with this turn of the loop.
        appErrorReporter().setSink({});
        // Exactly one line per failure: the place it started from, the kind of error and its
        // message.
        EXPECT_EQ(reports, QStringList { c.report });
    }
}
