// A computer becoming a station and its people getting their PINs, over FakeBackend through the
// real screens: the start screen and the registration, a staff member's own PIN set after signing
// in, and a helper's activation with the shift manager's code.

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "flows/RootFlowFixture.h"
#include "kit/venue/KitTextField.h"
#include "station/StationPinPad.h"
#include "support/FakeAuthService.h"

#include <QApplication>
#include <QDialog>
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

struct StationSetupFlow : RootFlowFixture {
    FakeAuthService auth { server };

    void SetUp() override
    {
        server.on(FakeAuthService::path(u"signup"_s), FakeReply::json(stationfx::authSession(u"anon-1"_s)));
        server.on(FakeAuthService::path(u"logout"_s), FakeReply::raw(204, ""));
        server.onRpc(u"set_my_language"_s, QJsonValue());
        server.onRpc(u"app_my_context"_s,
            QJsonObject { { u"first_name"_s, u"Anna"_s }, { u"last_name"_s, u"Nowak"_s } });
    }
    void click(const QString& key)
    {
        ASSERT_TRUE(waitFor(key)) << key.toStdString();
        QTest::mouseClick(shown(key), Qt::LeftButton);
    }
    static void type(QWidget* within, const QString& key, const QString& text)
    {
        auto* field = within->findChild<kit::KitTextField*>(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }
    static void enter(QWidget* within, const QString& key)
    {
        QTest::keyClick(within->findChild<kit::KitTextField*>(key)->lineEdit(), Qt::Key_Return);
    }
    // The e-mail and its code on the account sign-in screen.
    void signInOnScreen()
    {
        auth.codeSent();
        auth.codeAccepted(FakeAuthService::session(FakeAuthUser(), u"staff"_s));
        ASSERT_TRUE(waitFor(u"quarn_login_email"_s));
        QWidget* signIn = shown(u"AccountSignInScreen"_s);
        type(signIn, u"quarn_login_email"_s, u"anna.nowak@example.org"_s);
        enter(signIn, u"quarn_login_email"_s);
        ASSERT_TRUE(waitFor(u"quarn_login_code"_s));
        type(signIn, u"quarn_login_code"_s, u"123456"_s);
        enter(signIn, u"quarn_login_code"_s);
    }
    AuthStatus authStatus() { return scope->read(authStateControllerProvider)->state().status; }
    int calls(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }
};

} // namespace

TEST_F(StationSetupFlow, ANewComputerBecomesAStationWithTheCodeTypedOnTheStartScreen)
{
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, stationfx::station() } });
    server.onRpc(u"quarn_station_context"_s, stationfx::context());
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ stationfx::person(u"person-7"_s) }));
    startRoot();

    // The account sign-in comes first: its station code action opens the registration empty.
    click(u"quarn_login_station_code"_s);
    QDialog* fromSignIn = openDialog();
    ASSERT_TRUE(fromSignIn);
    EXPECT_EQ(fromSignIn->objectName(), u"station_register_dialog"_s);
    EXPECT_TRUE(fromSignIn->findChild<kit::KitTextField*>(u"station_register_code"_s)->text().isEmpty());
    QTest::mouseClick(fromSignIn->findChild<QPushButton*>(u"station_register_cancel"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));

    // Entering with a code leads to the start screen.
    click(u"quarn_login_use_code"_s);
    ASSERT_TRUE(waitFor(u"QuarnStartScreen"_s));
    QWidget* start = shown(u"QuarnStartScreen"_s);
    type(start, u"quarn_start_code"_s, u"ZELMOR-STATION:AB12CD34"_s);
    enter(start, u"quarn_start_code"_s);

    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), u"station_register_dialog"_s);
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_register_code"_s)->text(), u"AB12CD34"_s);
    type(dialog, u"station_register_label"_s, u"Desk 1"_s);
    enter(dialog, u"station_register_label"_s);

    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    EXPECT_TRUE(waitFor(u"station_person_person-7"_s));
    EXPECT_EQ(calls(u"quarn_redeem_code"_s), 0);
    const QJsonObject claim = server.lastRpc(u"quarn_station_claim"_s).json();
    EXPECT_EQ(claim.value(u"p_code"_s), u"AB12CD34"_s);
    EXPECT_EQ(claim.value(u"p_label"_s), u"Desk 1"_s);
    EXPECT_EQ(server.lastRpc(u"quarn_station_claim"_s).header("Authorization"), "Bearer access-1")
        << "claimed with the station's own session";
}

TEST_F(StationSetupFlow, AStaffMemberWithoutAPinSetsOneAndThePickerAsksForIt)
{
    makeStation();
    server.onRpc(
        u"quarn_station_people"_s, stationfx::people({ withoutPin(stationfx::person(u"person-7"_s)) }));
    server.onRpc(u"set_my_staff_pin"_s, QJsonValue());
    startRoot();

    // A tap on a person without a PIN leads to the account sign-in.
    click(u"station_person_person-7"_s);
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    signInOnScreen();

    // Signed in: the PIN set-up, and the PIN saved with its salt, hash and iterations.
    ASSERT_TRUE(waitFor(u"quarn_station_pin_setup"_s));
    QWidget* setup = shown(u"quarn_station_pin_setup"_s);
    type(setup, u"station_setup_pin"_s, u"482915"_s);
    type(setup, u"station_setup_again"_s, u"482915"_s);
    QJsonObject withPin = stationfx::person(u"person-7"_s);
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ withPin }));
    click(u"station_setup_save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"set_my_staff_pin"_s) == 1; }, 30s));
    const QJsonObject saved = server.lastRpc(u"set_my_staff_pin"_s).json();
    EXPECT_EQ(saved.value(u"p_iterations"_s).toInt(), 600000);
    EXPECT_EQ(QByteArray::fromBase64(saved.value(u"p_salt"_s).toString().toLatin1()).size(), 16);
    EXPECT_FALSE(saved.value(u"p_hash"_s).toString().isEmpty());
    EXPECT_EQ(server.lastRpc(u"set_my_staff_pin"_s).header("Authorization").left(7), "Bearer ");

    // The staff member is signed out and the picker opens the PIN pad for them.
    ASSERT_TRUE(waitUntil([&] { return authStatus() == AuthStatus::signedOut; }));
    ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() != nullptr; }, 10s));
    auto* pad = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->objectName(), u"station_pin_dialog"_s);
    EXPECT_TRUE(pad->findChild<StationPinPad*>());
    pad->reject();
}

TEST_F(StationSetupFlow, AHelperActivatesWithTheShiftManagersCodeAndTheirOwnPin)
{
    makeStation();
    QJsonObject helper { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
        { u"first_name"_s, u"Ola"_s }, { u"last_name"_s, u"Lis"_s }, { u"role"_s, u"helper"_s },
        { u"has_pin"_s, false } };
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ helper }));
    server.onRpc(u"quarn_station_helper_set_pin"_s, stationfx::ok());
    startRoot();

    click(u"station_person_h-1"_s);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), u"station_helper_dialog"_s);
    type(dialog, u"station_helper_code"_s, u"ab12-cd34"_s);
    enter(dialog, u"station_helper_code"_s);
    ASSERT_TRUE(waitUntil(
        [&] { return dialog->findChild<kit::KitTextField*>(u"station_helper_pin"_s)->isVisible(); }));

    helper.insert(u"has_pin"_s, true);
    helper.insert(u"salt"_s, u"AAECAwQFBgcICQoLDA0ODw=="_s);
    helper.insert(u"iterations"_s, 600000);
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ helper }));
    const int peopleCalls = calls(u"quarn_station_people"_s);
    type(dialog, u"station_helper_pin"_s, u"482915"_s);
    type(dialog, u"station_helper_again"_s, u"482915"_s);
    click(u"station_helper_save"_s);

    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_station_helper_set_pin"_s) == 1; }, 30s));
    const QJsonObject sent = server.lastRpc(u"quarn_station_helper_set_pin"_s).json();
    EXPECT_EQ(sent.value(u"p_helper"_s).toString(), u"h-1"_s);
    EXPECT_EQ(sent.value(u"p_code"_s).toString(), u"AB12CD34"_s);
    EXPECT_EQ(sent.value(u"p_iterations"_s).toInt(), 600000);
    EXPECT_TRUE(waitUntil([&] { return calls(u"quarn_station_people"_s) > peopleCalls; }));

    // Then the picker asks the helper for the new PIN.
    ASSERT_TRUE(waitUntil(
        [] {
            auto* open = QApplication::activeModalWidget();
            return open && open->objectName() == u"station_pin_dialog"_s;
        },
        10s));
    qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
}

TEST_F(StationSetupFlow, AManagerMakesThisComputerAStationFromTheRail)
{
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"first_name"_s, u"Anna"_s }, { u"last_name"_s, u"Nowak"_s },
            { u"organizations"_s,
                QJsonArray { QJsonObject { { u"org_id"_s, u"c-1"_s }, { u"name"_s, u"Range One"_s },
                    { u"kind"_s, u"club"_s } } } } });
    server.onRpc(u"lodan_venue_list"_s,
        QJsonObject { { u"rank"_s, 3 },
            { u"venues"_s,
                QJsonArray { QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Hall"_s } } } } });
    server.onRpc(u"lodan_venue_station_code_create"_s, QJsonObject { { u"code"_s, u"ZX81ZX81"_s } });
    server.onRpc(u"quarn_station_claim"_s, QJsonObject { { u"station"_s, stationfx::station() } });
    server.onRpc(u"quarn_station_context"_s, stationfx::context());
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ stationfx::person(u"person-7"_s) }));
    appRailSources = true;
    startRoot();
    signInOnScreen();
    click(u"quarn_nav_station_register"_s);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), u"station_register_dialog"_s);
    type(dialog, u"station_register_label"_s, u"Desk 2"_s);
    enter(dialog, u"station_register_label"_s);

    // The code made for the venue is claimed, then the manager is signed out: the station's picker.
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    EXPECT_EQ(server.lastRpc(u"lodan_venue_station_code_create"_s).json(),
        (QJsonObject {
            { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_label"_s, u"Desk 2"_s } }));
    EXPECT_EQ(server.lastRpc(u"quarn_station_claim"_s).json().value(u"p_code"_s), u"ZX81ZX81"_s);
    EXPECT_EQ(authStatus(), AuthStatus::signedOut);
}
