// A computer becoming a station and its people getting their PINs, in the program's window: the
// registration from the sign-in screen, from the start screen and from the rail, a staff member's
// own PIN set after signing in, and a helper's activation with the shift manager's code.

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "flows/StationProgramFixture.h"
#include "station/StationPinPad.h"

#include <QJsonArray>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QJsonObject withoutPin(QJsonObject person)
{
    person.insert(u"has_pin"_s, false);
    person.remove(u"salt"_s);
    person.remove(u"iterations"_s);
    return person;
}

QJsonObject helperWithoutPin()
{
    return QJsonObject { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
        { u"first_name"_s, u"Ola"_s }, { u"last_name"_s, u"Lis"_s }, { u"role"_s, u"helper"_s },
        { u"has_pin"_s, false } };
}

struct StationSetupFlow : StationProgramFixture {
    AuthStatus authStatus() const
    {
        return program->startup().scope()->read(authStateControllerProvider)->state().status;
    }
    // The e-mail and its code on the account sign-in screen.
    void signInOnScreen()
    {
        type(u"quarn_login_email"_s, u"anna.nowak@example.org"_s);
        enter(u"quarn_login_email"_s);
        ASSERT_TRUE(waitFor(u"quarn_login_code"_s));
        type(u"quarn_login_code"_s, u"123456"_s);
        enter(u"quarn_login_code"_s);
    }
    // The ways the registration dialog closes unsent: its cancel and Escape.
    void closeUnsent(const QString& opener)
    {
        for (const bool escape : { false, true }) {
            click(opener);
            QDialog* dialog = waitForDialog(u"station_register_dialog"_s);
            ASSERT_TRUE(dialog) << opener.toStdString();
            EXPECT_TRUE(dialog->isWindow());
            if (auto* code = dialog->findChild<kit::KitTextField*>(u"station_register_code"_s))
                EXPECT_TRUE(code->text().isEmpty());
            if (escape)
                pressKey(Qt::Key_Escape);
            else
                click(u"station_register_cancel"_s);
            ASSERT_TRUE(waitUntilNoDialog()) << opener.toStdString() << (escape ? " Escape" : " cancel");
        }
    }
    QPushButton* button(const QString& key) const { return shown<QPushButton>(key); }
};

} // namespace

TEST_F(StationSetupFlow, ANewComputerBecomesAStationWithTheCodeTypedOnTheStartScreen)
{
    server.onceRpc(u"quarn_station_claim"_s, FakeReply::json(stationfx::refusal(u"bad_code"_s)));
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, stationfx::station() } });
    server.onRpc(u"quarn_station_context"_s, stationfx::context());
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ stationfx::person(u"person-7"_s) }));
    startProgram();

    // The account sign-in comes first: its station code action opens the registration empty, and
    // the dialog closes unsent by cancel and Escape.
    closeUnsent(u"quarn_login_station_code"_s);

    // Entering with a code leads to the start screen.
    click(u"quarn_login_use_code"_s);
    ASSERT_TRUE(waitFor(u"QuarnStartScreen"_s));
    type(u"quarn_start_code"_s, u"ZELMOR-STATION:AB12CD34"_s);
    enter(u"quarn_start_code"_s);

    QDialog* dialog = waitForDialog(u"station_register_dialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_register_code"_s)->text(), u"AB12CD34"_s);
    type(u"station_register_label"_s, u"Desk 1"_s);
    enter(u"station_register_label"_s);

    // A refused code: the text in the dialog, which stays usable with what was typed.
    ASSERT_TRUE(noticeShows(u"station_register_error"_s, u"The code is not valid or has expired."_s));
    EXPECT_EQ(waitForDialog(u"station_register_dialog"_s), dialog);
    ASSERT_TRUE(waitUntil([&] { return button(u"station_register_go"_s)->isEnabled(); }));
    EXPECT_TRUE(button(u"station_register_cancel"_s)->isEnabled());
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_register_label"_s)->text(), u"Desk 1"_s);

    // Sent again: registered, and the station's picker shows its people.
    click(u"station_register_go"_s);
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitFor(u"station_person_person-7"_s));
    EXPECT_EQ(calls(u"quarn_redeem_code"_s), 0);
    EXPECT_EQ(calls(u"quarn_station_claim"_s), 2);
    const QJsonObject claim = server.lastRpc(u"quarn_station_claim"_s).json();
    EXPECT_EQ(claim.value(u"p_code"_s), u"AB12CD34"_s);
    EXPECT_EQ(claim.value(u"p_label"_s), u"Desk 1"_s);
    const QString stationToken = FakeAuthService::session(FakeAuthUser::anonymousStation(), u"station"_s)
                                     .value(u"access_token"_s)
                                     .toString();
    EXPECT_EQ(
        server.lastRpc(u"quarn_station_claim"_s).header("Authorization"), "Bearer " + stationToken.toLatin1())
        << "claimed with the station's own session";
    EXPECT_TRUE(keys->entries.contains(QString::fromLatin1(kStationSessionKey)));
}

// On the start screen the station code button and a typed station code's QR text each open the
// registration (the latter with the code in it), which closes unsent and the screen stays.
TEST_F(StationSetupFlow, TheStartScreensRegistrationClosesUnsent)
{
    startProgram();
    click(u"quarn_login_use_code"_s);
    ASSERT_TRUE(waitFor(u"QuarnStartScreen"_s));
    const struct {
        const char* opener;
        QString code;
    } openers[] = { { "button", QString() }, { "typed code", u"AB12CD34"_s } };
    for (const auto& opener : openers)
        for (const bool escape : { false, true }) {
            if (opener.code.isEmpty()) {
                click(u"quarn_start_station_code"_s);
            } else {
                type(u"quarn_start_code"_s, u"ZELMOR-STATION:"_s + opener.code);
                enter(u"quarn_start_code"_s);
            }
            QDialog* dialog = waitForDialog(u"station_register_dialog"_s);
            ASSERT_TRUE(dialog) << opener.opener;
            EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_register_code"_s)->text(), opener.code);
            if (escape)
                pressKey(Qt::Key_Escape);
            else
                click(u"station_register_cancel"_s);
            ASSERT_TRUE(waitUntilNoDialog()) << opener.opener << escape;
            EXPECT_TRUE(waitFor(u"QuarnStartScreen"_s));
        }
    EXPECT_EQ(calls(u"quarn_station_claim"_s), 0);
    EXPECT_EQ(calls(u"quarn_redeem_code"_s), 0);
}

TEST_F(StationSetupFlow, AStaffMemberWithoutAPinSetsOneAndThePickerAsksForIt)
{
    registeredStation({ withoutPin(stationfx::person(u"person-7"_s)) });
    server.onRpc(u"set_my_staff_pin"_s, QJsonValue());
    startProgram();

    // A tap on a person without a PIN leads to the account sign-in.
    click(u"station_person_person-7"_s);
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    signInOnScreen();

    // Signed in: the PIN set-up, and the PIN saved with its salt, hash and iterations.
    ASSERT_TRUE(waitFor(u"quarn_station_pin_setup"_s));
    type(u"station_setup_pin"_s, u"482915"_s);
    type(u"station_setup_again"_s, u"482915"_s);
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ stationfx::person(u"person-7"_s) }));
    click(u"station_setup_save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"set_my_staff_pin"_s) == 1; }, 30s));
    const QJsonObject saved = server.lastRpc(u"set_my_staff_pin"_s).json();
    EXPECT_EQ(saved.value(u"p_iterations"_s).toInt(), 600000);
    EXPECT_EQ(QByteArray::fromBase64(saved.value(u"p_salt"_s).toString().toLatin1()).size(), 16);
    EXPECT_FALSE(saved.value(u"p_hash"_s).toString().isEmpty());
    EXPECT_EQ(server.lastRpc(u"set_my_staff_pin"_s).header("Authorization").left(7), "Bearer ");

    // The staff member is signed out and the picker opens the PIN pad for them.
    ASSERT_TRUE(waitUntil([&] { return authStatus() == AuthStatus::signedOut; }));
    QDialog* pad = waitForDialog(u"station_pin_dialog"_s);
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->findChild<StationPinPad*>());
}

// The helper's activation closes unsent by its cancel and by Escape on either step, stays open with a
// refusal's text, and closes once the PIN is saved.
TEST_F(StationSetupFlow, AHelperActivatesWithTheShiftManagersCodeAndTheirOwnPin)
{
    QJsonObject helper = helperWithoutPin();
    registeredStation({ helper });
    server.onceRpc(u"quarn_station_helper_set_pin"_s, FakeReply::json(stationfx::refusal(u"bad_code"_s)));
    server.onRpc(u"quarn_station_helper_set_pin"_s, stationfx::ok());
    startProgram();

    for (const bool escape : { false, true })
        for (const bool pinStep : { false, true }) {
            clickHeld(u"station_person_h-1"_s);
            ASSERT_TRUE(waitForDialog(u"station_helper_dialog"_s));
            if (pinStep) {
                type(u"station_helper_code"_s, u"AB12CD34"_s);
                click(u"station_helper_next"_s);
                ASSERT_TRUE(waitFor(u"station_helper_pin"_s));
            }
            if (escape)
                pressKey(Qt::Key_Escape);
            else
                click(u"station_helper_cancel"_s);
            ASSERT_TRUE(waitUntilNoDialog()) << escape << pinStep;
        }
    EXPECT_EQ(calls(u"quarn_station_helper_set_pin"_s), 0);

    clickHeld(u"station_person_h-1"_s);
    ASSERT_TRUE(waitForDialog(u"station_helper_dialog"_s));
    type(u"station_helper_code"_s, u"ab12-cd34"_s);
    enter(u"station_helper_code"_s);
    ASSERT_TRUE(waitFor(u"station_helper_pin"_s));

    // A refused code: its text in the dialog, which goes back to the code.
    type(u"station_helper_pin"_s, u"482915"_s);
    type(u"station_helper_again"_s, u"482915"_s);
    click(u"station_helper_save"_s);
    ASSERT_TRUE(noticeShows(
        u"station_helper_error"_s, u"Wrong or expired code. Ask the shift manager for a new one."_s));
    ASSERT_TRUE(waitForDialog(u"station_helper_dialog"_s));
    ASSERT_TRUE(waitFor(u"station_helper_code"_s));
    enter(u"station_helper_code"_s);
    ASSERT_TRUE(waitFor(u"station_helper_pin"_s));

    helper.insert(u"has_pin"_s, true);
    helper.insert(u"salt"_s, u"AAECAwQFBgcICQoLDA0ODw=="_s);
    helper.insert(u"iterations"_s, 600000);
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ helper }));
    const int peopleCalls = calls(u"quarn_station_people"_s);
    type(u"station_helper_pin"_s, u"482915"_s);
    type(u"station_helper_again"_s, u"482915"_s);
    click(u"station_helper_save"_s);

    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_station_helper_set_pin"_s) == 2; }, 30s));
    const QJsonObject sent = server.lastRpc(u"quarn_station_helper_set_pin"_s).json();
    EXPECT_EQ(sent.value(u"p_helper"_s).toString(), u"h-1"_s);
    EXPECT_EQ(sent.value(u"p_code"_s).toString(), u"AB12CD34"_s);
    EXPECT_EQ(sent.value(u"p_iterations"_s).toInt(), 600000);
    EXPECT_TRUE(waitUntil([&] { return calls(u"quarn_station_people"_s) > peopleCalls; }));

    // Then the picker asks the helper for the new PIN.
    EXPECT_TRUE(waitForDialog(u"station_pin_dialog"_s));
}

TEST_F(StationSetupFlow, AManagerMakesThisComputerAStationFromTheRail)
{
    server.onRpc(u"lodan_venue_station_code_create"_s, QJsonObject { { u"code"_s, u"ZX81ZX81"_s } });
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, stationfx::station() } });
    server.onRpc(u"quarn_station_context"_s, stationfx::context());
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ stationfx::person(u"person-7"_s) }));
    startSignedIn();
    closeUnsent(u"quarn_nav_station_register"_s);
    EXPECT_EQ(calls(u"lodan_venue_station_code_create"_s), 0);

    click(u"quarn_nav_station_register"_s);
    ASSERT_TRUE(waitForDialog(u"station_register_dialog"_s));
    EXPECT_FALSE(shown(u"station_register_code"_s)) << "the staff form makes its own code";
    type(u"station_register_label"_s, u"Desk 2"_s);
    enter(u"station_register_label"_s);

    // The code made for the venue is claimed, then the manager is signed out: the station's picker.
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_station_code_create"_s).json(),
        (QJsonObject {
            { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_label"_s, u"Desk 2"_s } }));
    EXPECT_EQ(server.lastRpc(u"quarn_station_claim"_s).json().value(u"p_code"_s), u"ZX81ZX81"_s);
    EXPECT_EQ(authStatus(), AuthStatus::signedOut);
}
