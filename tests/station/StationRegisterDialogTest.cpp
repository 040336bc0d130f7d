/*
 * Checks the dialog that registers a computer as a station, once with a code already at hand and
 * once for signed-in staff, whose code the server makes on the spot. The dialog tests start from a
 * scope without a station and with standing replies for sign-up, claim and the data loaded
 * afterwards; a test scripts single replies over these to bring on a refusal. Opening the dialog
 * gives a task that is held while the test works the widgets and awaited at the end, where it
 * yields true for a claimed station. Refusals are read from the dialog's notice, the outcome from
 * the station and sign-in states. The last test checks the error texts without a dialog.
 */
#include "station/StationRegisterDialog.h"

#include "account/AuthProviders.h"
#include "account/AuthService.h"
#include "account/AuthStateController.h"
#include "core/rpc/StationServerError.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/venue/KitTextField.h"
#include "shell/ShellFixture.h"
#include "support/FakeAuthService.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A computer that is no station yet; the station's anonymous sign-up and its claim answer.
struct StationRegisterTest : ShellFixture {
    // Built on the server of the base class, which exists before the members of this struct.
    FakeAuthService auth { server };

    void SetUp() override
    {
        // The standing replies go in before start(), so a request made while the scope comes up
        // already finds its answer.
        server.on(FakeAuthService::path(u"signup"_s), FakeReply::json(stationfx::authSession(u"anon-1"_s)));
        // A 204 is a success without a body, hence the empty raw reply.
        server.on(FakeAuthService::path(u"logout"_s), FakeReply::raw(204, ""));
        server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, stationfx::station() } });
        server.onRpc(u"quarn_station_context"_s, stationfx::context());
        server.onRpc(u"quarn_station_people"_s, stationfx::people());
        server.onRpc(u"app_my_context"_s, QJsonObject { { u"first_name"_s, u"Anna"_s } });
        start();
        // Scripted station replies alone do not make a station; the tests rely on this starting
        // state.
        ASSERT_TRUE(std::holds_alternative<StationAbsent>(station()->state()));
        host->show();
    }

    // Null when no dialog is open or the open one is of another type, so callers assert on it
    // first.
    StationRegisterDialog* dialog() { return qobject_cast<StationRegisterDialog*>(openDialog()); }
    // Counts requests by their path, whatever the server answered, so refused calls are included.
    int calls(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }
    AuthStatus authStatus() { return scope->read(authStateControllerProvider)->state().status; }
    void signIn()
    {
        // The token reply has to be there before the sign-in asks for it.
        auth.tokenGranted(FakeAuthService::session(FakeAuthUser(), u"staff"_s));
        runTask(scope->read(authServiceProvider)->signInWithPassword(u"anna.nowak@example.org"_s, u"pw"_s));
        // The sign-in state is waited for separately, as it may follow only after the sign-in task
        // has finished.
        ASSERT_TRUE(waitUntil([&] { return authStatus() == AuthStatus::signedIn; }));
    }
    static void type(QWidget* dialog, const QString& key, const QString& text)
    {
        auto* field = dialog->findChild<kit::KitTextField*>(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }
    // Empty for a missing or hidden notice. Several texts are joined with a blank; a single one
    // comes back unchanged and can be compared for equality.
    static QString error(QWidget* dialog)
    {
        auto* notice = dialog->findChild<kit::ZelmorNotice*>(u"station_register_error"_s);
        return notice && notice->isVisibleTo(dialog) ? notice->texts().join(u' ') : QString();
    }
    // Presses register and waits until the step is over.
    static void go(StationRegisterDialog* dialog)
    {
        // A successful claim may destroy the dialog during the wait. The guarded pointer then
        // turns null and ends the wait, where a plain pointer would be read after deletion.
        QPointer<StationRegisterDialog> open(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"station_register_go"_s), Qt::LeftButton);
        // A press that starts no work, as with a blank name, ends the wait at the first check.
        waitUntil([&] { return !open || !open->isBusy(); }, 10s);
    }
};

} // namespace

TEST_F(StationRegisterTest, ACodeIsClaimedUnderTheTypedNameAndARefusalKeepsTheDialogOpen)
{
    // The coroutine runs up to its first suspension when called, so the dialog is already open on
    // the next line. The task is kept and awaited once the claim has gone through.
    QCoro::Task<bool> opened = openStationRegisterDialog(&host->root, u"AB12CD34"_s);
    StationRegisterDialog* open = dialog();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->objectName(), u"station_register_dialog"_s);
    EXPECT_EQ(open->findChild<kit::KitTextField*>(u"station_register_code"_s)->text(), u"AB12CD34"_s);
    auto* label = open->findChild<kit::KitTextField*>(u"station_register_label"_s);
    // Focus can arrive through the event loop, so it is waited for and not read once.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == label->lineEdit(); }))
        << "a given code leaves the name to type";

    // A name of blanks sends nothing and says nothing.
    type(open, u"station_register_label"_s, u"   "_s);
    go(open);
    EXPECT_EQ(calls(u"quarn_station_claim"_s), 0);
    EXPECT_TRUE(error(open).isEmpty());

    // Refuses one claim only; the next one gets the standing reply from SetUp, so the second try
    // needs no new script.
    server.onceRpc(u"quarn_station_claim"_s, FakeReply::json(stationfx::refusal(u"label_taken"_s)));
    type(open, u"station_register_label"_s, u"Desk 1"_s);
    go(open);
    EXPECT_TRUE(open->isVisible());
    // The name is refused by the server and not by the form, so it stays in the field for the user
    // to change.
    EXPECT_EQ(error(open), appLocalizationsOf(open).aStationWithThisNameAlready());
    EXPECT_EQ(label->text(), u"Desk 1"_s);
    EXPECT_TRUE(std::holds_alternative<StationAbsent>(station()->state()));

    // Enter in the name registers; the computer is a station choosing a person.
    QTest::keyClick(label->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(runTask(std::move(opened)));
    // The last claim is the accepted one; it shows that the code survived the refusal along with
    // the name.
    EXPECT_EQ(server.lastRpc(u"quarn_station_claim"_s).json().value(u"p_code"_s), u"AB12CD34"_s);
    EXPECT_EQ(server.lastRpc(u"quarn_station_claim"_s).json().value(u"p_label"_s), u"Desk 1"_s);
    // The task may finish before the station has loaded its people, so the picker state is waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<StationPickPerson>(station()->state()); }));
}

TEST_F(StationRegisterTest, StaffGetACodeMadeForTheVenueAndAreSignedOutOnlyOnceItIsClaimed)
{
    // Signed in before the dialog opens, so the later checks can tell whether the staff session
    // was ended.
    signIn();
    QCoro::Task<bool> opened = openStaffStationRegisterDialog(&host->root, u"org-a"_s, u"ven-1"_s);
    StationRegisterDialog* open = dialog();
    ASSERT_TRUE(open);
    // No code field here: the code comes from the server's reply, not from the user.
    EXPECT_FALSE(open->findChild<kit::KitTextField*>(u"station_register_code"_s));
    const AppLocalizations& t = appLocalizationsOf(open);

    // A reply without a code claims nothing.
    server.onRpc(u"lodan_venue_station_code_create"_s, QJsonObject { { u"code"_s, u""_s } });
    // The outer blanks are typed on purpose; the request checked below carries the trimmed name,
    // Desk 2.
    type(open, u"station_register_label"_s, u"  Desk 2 "_s);
    go(open);
    EXPECT_EQ(error(open), t.stationRegistrationFailed());
    EXPECT_EQ(calls(u"quarn_station_claim"_s), 0);
    EXPECT_EQ(server.lastRpc(u"lodan_venue_station_code_create"_s).json(),
        (QJsonObject {
            { u"p_org"_s, u"org-a"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_label"_s, u"Desk 2"_s } }));

    // A refused claim leaves the staff member signed in.
    server.onRpc(u"lodan_venue_station_code_create"_s,
        QJsonObject { { u"code"_s, u"ZX81ZX81"_s }, { u"qr"_s, u"ZELMOR-STATION:ZX81ZX81"_s } });
    server.onceRpc(u"quarn_station_claim"_s, FakeReply::json(stationfx::refusal(u"wrong_platform"_s)));
    // The name was left in place by the failed try, so pressing the button again is enough.
    go(open);
    EXPECT_EQ(error(open), t.thisCodeIsForAnotherKind());
    EXPECT_EQ(authStatus(), AuthStatus::signedIn);

    // Pressed without go(), since awaiting the opened task already marks the end of this step.
    QTest::mouseClick(open->findChild<QPushButton*>(u"station_register_go"_s), Qt::LeftButton);
    EXPECT_TRUE(runTask(std::move(opened)));
    EXPECT_EQ(server.lastRpc(u"quarn_station_claim"_s).json().value(u"p_code"_s), u"ZX81ZX81"_s);
    // The counterpart of the refused claim above: sign-out comes only with the accepted one, and
    // is waited for because it may end after the task.
    EXPECT_TRUE(waitUntil([&] { return authStatus() == AuthStatus::signedOut; }));
    EXPECT_FALSE(std::holds_alternative<StationAbsent>(station()->state()));
}

TEST(StationRegisterErrorText, OfflineAndUnexpectedKindsHaveTheDialogsOwnTexts)
{
    QWidget context;
    // Owned by the widget as its child and found through it, so the texts below come from the
    // English catalogue.
    new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &context);
    const AppLocalizations& t = appLocalizationsOf(&context);
    using K = StationErrorKind;
    // An unusable name and an unexpected failure share the general text; the other kinds listed
    // each have their own.
    const std::pair<K, QString> cases[] = {
        { K::offline, t.stationRegistrationOffline() },
        { K::badLabel, t.stationRegistrationFailed() },
        { K::other, t.stationRegistrationFailed() },
        { K::labelTaken, t.aStationWithThisNameAlready() },
        { K::alreadyStation, t.thisComputerAlreadyHasAStation() },
        { K::badCode, t.theCodeIsNotValidOr() },
    };
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(stationRegisterErrorText(&context, StationServerError(kind)), text)
            << stationErrorKindName(kind).toStdString();
}
