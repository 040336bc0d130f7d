// What a screen reader meets beyond the cash desk's own pages: the second factor and the clubs
// after signing in, the kiosk's entrance and firing line, a station's picker, PIN, helper
// activation, cash desk and lock pad, and the administration's editors opened from their buttons.
// Each screen and dialog is read where a user reaches it in the program's window.
#include "flows/AccessibilityWalk.h"
#include "flows/AdminEditors.h"
#include "flows/EntranceFixture.h"
#include "flows/FiringLineReplies.h"
#include "flows/StationProgramFixture.h"
#include "kiosk/AxisProviders.h"
#include "shell/rootapp/ActivityTicker.h"
#include "station/StationPinPad.h"

#include <QJsonArray>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The dialog on top once it is open; read, then closed by Escape.
template<class Fixture> void walkDialog(Fixture& f, AccessibilityWalk& w, const QString& screen)
{
    QDialog* dialog = f.waitForDialog();
    ASSERT_TRUE(dialog) << screen.toStdString();
    w.walk(screen, dialog);
    f.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(f.waitUntilNoDialog()) << screen.toStdString() << " did not close";
    QApplication::setActiveWindow(&f.window());
}

struct SignInWalk : StationProgramFixture, AccessibilityWalk {
    FakeAuthUser user;

    static QJsonObject club(const QString& id, const QString& name)
    {
        return { { u"org_id"_s, id }, { u"name"_s, name }, { u"kind"_s, u"club"_s },
            { u"is_demo"_s, false } };
    }
    void typeOn(const QString& key, const QString& text)
    {
        auto* field = waitFor<kit::KitTextField>(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
};

// The second factor, first being set up with its QR code, then confirmed, and the clubs after it.
TEST_F(SignInWalk, TheSecondFactorAndTheClubsReadAsTheyWork)
{
    server.onRpc(u"app_my_context"_s,
        QJsonObject { { u"organizations"_s,
            QJsonArray { club(u"c-1"_s, u"Range One"_s), club(u"c-2"_s, u"Range Two"_s) } } });
    // Both clubs withhold their venues until the session proves a second factor.
    server.onRpc(u"lodan_venue_list"_s, FakeReply::databaseError(u"mfa_required"_s, 403));
    auth.currentUser(user);
    auth.factorEnrolled(u"f-new"_s, u"otpauth://totp/Z:a?secret=JBSWY3DPEHPK3PXP"_s, u"JBSWY3DPEHPK3PXP"_s);
    auth.codeSent();
    auth.codeAccepted(FakeAuthService::session(user, u"s1"_s));
    startProgram();
    typeOn(u"quarn_login_email"_s, u"anna.nowak@example.org"_s);
    typeOn(u"quarn_login_code"_s, u"123456"_s);
    ASSERT_TRUE(waitFor(u"quarn_mfa_qr"_s));
    ASSERT_TRUE(waitFor(u"quarn_mfa_confirm"_s));
    walk(u"second factor set up"_s, &window());

    // A wrong code twice: the error and the way to start over.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        auth.challengeIssued(u"f-new"_s, u"ch-%1"_s.arg(attempt));
        auth.factorRefused(u"f-new"_s, 422, u"mfa_verification_failed"_s);
        typeOn(u"quarn_mfa_code"_s, u"000000"_s);
        ASSERT_TRUE(waitFor(u"quarn_mfa_error"_s));
        ASSERT_TRUE(waitUntil([&] {
            auto* code = shown<kit::KitTextField>(u"quarn_mfa_code"_s);
            return code && code->lineEdit()->isEnabled();
        }));
    }
    ASSERT_TRUE(waitFor(u"quarn_mfa_restart"_s));
    walk(u"second factor refused"_s, &window());

    server.onRpc(u"lodan_venue_list"_s,
        QJsonObject { { u"rank"_s, 3 },
            { u"venues"_s,
                QJsonArray { QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Hall"_s } } } } });
    auth.challengeIssued(u"f-new"_s, u"ch-3"_s);
    auth.factorVerified(u"f-new"_s, FakeAuthService::session(user, u"s2"_s, u"aal2"_s));
    typeOn(u"quarn_mfa_code"_s, u"123456"_s);
    ASSERT_TRUE(waitFor(u"quarn_club_c-2"_s));
    walk(u"clubs"_s, &window());
}

// A factor confirmed before: only its code is asked for.
TEST_F(SignInWalk, AConfirmedSecondFactorReadsAsItWorks)
{
    user.factors = QJsonArray { FakeAuthService::factor(u"f-1"_s, u"totp"_s, u"verified"_s) };
    auth.currentUser(user);
    auth.codeSent();
    auth.codeAccepted(FakeAuthService::session(user, u"s1"_s, u"aal1"_s));
    startProgram();
    typeOn(u"quarn_login_email"_s, u"anna.nowak@example.org"_s);
    typeOn(u"quarn_login_code"_s, u"123456"_s);
    ASSERT_TRUE(waitFor(u"AccountMfaScreen"_s));
    ASSERT_TRUE(waitUntil([&] {
        auto* confirm = shown<QPushButton>(u"quarn_mfa_confirm"_s);
        return confirm && confirm->isEnabled();
    }));
    ASSERT_FALSE(shown(u"quarn_mfa_qr"_s));
    walk(u"second factor confirmed before"_s, &window());
}

struct EntranceWalk : EntranceFixture, AccessibilityWalk { };

// The staff's scanner, with the camera and without one, and the form's pickers: the birth date's
// calendar and the sheet of a long list of sections.
TEST_F(EntranceWalk, TheScannerAndTheFormsPickersReadAsTheyWork)
{
    QJsonArray sections;
    for (int i = 1; i <= 7; ++i)
        sections.append(QJsonObject { { u"id"_s, u"s%1"_s.arg(i) }, { u"name"_s, u"Sekcja %1"_s.arg(i) } });
    start(entrancePass({ u"birth_date"_s }));
    server.onRpc(u"quarn_sections"_s, QJsonObject { { u"ok"_s, true }, { u"sections"_s, sections } });

    QWidget* logo = find(u"quarn_entrance_logo"_s);
    ASSERT_TRUE(logo);
    QTest::mouseDClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_TRUE(shows(u"CameraScannerPage"_s));
    ASSERT_TRUE(waitUntil([&] { return camera && camera->isActive(); }));
    QWidget* scanner = waitFor(u"CameraScannerPage"_s);
    walk(u"entrance scanner"_s, scanner->window());
    camera->fail();
    ASSERT_TRUE(shows(u"quarn_scanner_code_field"_s));
    walk(u"entrance scanner without a camera"_s, scanner->window());
    click(u"quarn_scanner_back"_s);
    ASSERT_TRUE(waitUntil([&] { return !find(u"CameraScannerPage"_s); }));

    click(u"quarn_entrance_manual"_s);
    click(u"quarn_entrance_birth"_s);
    walkDialog(*this, *this, u"entrance birth date"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_section"_s));
    click(u"quarn_entrance_section"_s);
    QWidget* sheet = waitFor(u"zelmor-picker-sheet"_s);
    ASSERT_TRUE(sheet);
    walk(u"entrance section picker"_s, sheet->window());
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"zelmor-picker-sheet"_s); }));
}

// The entrance as a visitor goes through it: the welcome view, the card, the section, the form
// with its rules and signature, a refusal, and the result.
TEST_F(EntranceWalk, EveryEntranceScreenReadsAsItWorks)
{
    server.onRpc(u"quarn_card_lookup"_s,
        QJsonObject { { u"ok"_s, true }, { u"found"_s, true }, { u"card_no"_s, u"000123"_s },
            { u"first_name"_s, u"Anna"_s }, { u"last_initial"_s, u"K"_s },
            { u"sections"_s,
                QJsonArray { QJsonObject { { u"id"_s, u"s-9"_s }, { u"name"_s, u"Pistolet"_s } } } } });
    server.onRpc(
        u"quarn_regulations"_s, QJsonObject { { u"ok"_s, true }, { u"regulations_text"_s, u"§1"_s } });
    server.onceRpc(u"quarn_visit_create"_s,
        FakeReply::json(QJsonObject { { u"ok"_s, false }, { u"error"_s, u"offline"_s } }));
    server.onRpc(u"quarn_visit_create"_s, QJsonObject { { u"ok"_s, true }, { u"visit_id"_s, 77 } });
    start(entrancePass({ u"signature"_s, u"phone"_s }));
    walk(u"entrance welcome"_s, &window());

    click(u"quarn_entrance_card"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_card_field"_s));
    walk(u"entrance card"_s, &window());
    type(u"quarn_entrance_card_field"_s, u"000123\n"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_section_step"_s));
    walk(u"entrance section"_s, &window());
    click(u"quarn_entrance_section_s-9"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_form"_s));
    ASSERT_TRUE(shows(u"quarn_entrance_signature"_s));
    walk(u"entrance form with the signature"_s, &window());

    click(u"quarn_entrance_read_regs"_s);
    ASSERT_TRUE(shows(u"quarn_regs_text"_s));
    walk(u"entrance regulations"_s, &window());
    click(u"quarn_regs_close"_s);
    ASSERT_TRUE(waitUntil([&] { return !find(u"quarn_regulations"_s); }));

    type(u"quarn_entrance_phone"_s, u"600700800"_s);
    click(u"quarn_entrance_basis_supervised"_s);
    click(u"quarn_entrance_consent"_s);
    drawSignature();
    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_error"_s));
    walk(u"entrance form refused"_s, &window());
    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_done"_s));
    walk(u"entrance result"_s, &window());
}

struct FiringLineWalk : ProgramFlowFixture, AccessibilityWalk { };

// The firing line: the visits, a visit's ammunition and shots, its lane picker, and the question
// that ends the work.
TEST_F(FiringLineWalk, TheVisitsAndTheShotEntryReadAsTheyWork)
{
    kioskPassStored(decodeQuarnPass(firingline::passReply()));
    server.onRpc(u"quarn_session"_s, firingline::passReply());
    server.onRpc(u"quarn_catalog"_s, firingline::catalogReply());
    server.onRpc(u"quarn_pool"_s, firingline::poolReply());
    server.onRpc(u"quarn_shot_add"_s, QJsonObject { { u"ok"_s, true }, { u"total"_s, 50 } });
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_axis_visit_v1"_s));
    walk(u"firing line visits"_s, &window());

    click(u"quarn_axis_visit_v1"_s);
    QWidget* page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = shown(u"quarn_axis_visit_dialog"_s);
        return page && shown(u"quarn_ammo_a1_plus50"_s);
    }));
    walk(u"firing line visit"_s, page->window());
    click(u"quarn_ammo_a1_plus50"_s);
    ASSERT_TRUE(
        waitUntil([&] { return !server.requestsTo(FakeBackend::rpcPath(u"quarn_shot_add"_s)).isEmpty(); }));
    walk(u"firing line visit with shots"_s, page->window());
    click(u"quarn_client_lane"_s);
    QWidget* sheet = waitFor(u"zelmor-picker-sheet"_s);
    ASSERT_TRUE(sheet);
    walk(u"firing line lane picker"_s, sheet->window());
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"zelmor-picker-sheet"_s); }));
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"quarn_axis_visit_dialog"_s); }));

    click(u"quarn_end_work"_s);
    walkDialog(*this, *this, u"firing line end of work"_s);
}

struct StationWalk : StationProgramFixture, AccessibilityWalk {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();

    static QJsonObject venues()
    {
        return { { u"rank"_s, 1 },
            { u"venues"_s,
                QJsonArray { QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Range"_s } } } } };
    }

    void SetUp() override
    {
        StationProgramFixture::SetUp();
        QJsonObject helper { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
            { u"first_name"_s, u"Ola"_s }, { u"last_name"_s, u"Lis"_s }, { u"role"_s, u"helper"_s },
            { u"has_pin"_s, false } };
        registeredStation({ stationfx::person(u"person-7"_s), helper });
        server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n0nce-abc"_s } });
        server.onRpc(u"quarn_station_unlock"_s, QJsonObject { { u"resume_token"_s, u"resume-1"_s } });
        server.onRpc(u"quarn_station_lock"_s, stationfx::ok());
        server.onRpc(u"quarn_station_self_block"_s, stationfx::ok());
        server.onRpc(u"lodan_venue_list"_s, venues());
        standIns = { stationClockProvider.overrideWithValue(
                         StationSessionController::Clock([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(20ms)) };
    }
};

// A station computer: the people to choose from, the PIN, a helper's activation on both steps, the
// station's cash desk while its venues load and once they are there, the lock pad with its pause question,
// and the blocked station.
TEST_F(StationWalk, EveryStationScreenReadsAsItWorks)
{
    // The venues are held back until the cash desk's waiting page has been read.
    server.onRpc(u"lodan_venue_list"_s, FakeReply::json(venues()).held());
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    walk(u"station people"_s, &window());

    clickHeld(u"station_person_h-1"_s);
    ASSERT_TRUE(waitForDialog(u"station_helper_dialog"_s));
    walk(u"helper activation code"_s, QApplication::activeModalWidget());
    type(u"station_helper_code"_s, u"AB12CD34"_s);
    click(u"station_helper_next"_s);
    ASSERT_TRUE(waitFor(u"station_helper_pin"_s));
    walk(u"helper activation PIN"_s, QApplication::activeModalWidget());
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilNoDialog());

    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    clickHeld(u"station_person_person-7"_s);
    QDialog* pin = waitForDialog(u"station_pin_dialog"_s);
    ASSERT_TRUE(pin);
    walk(u"station PIN"_s, pin);
    QTest::keyClicks(pin->findChild<StationPinPad*>(), u"482915"_s);
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    ASSERT_TRUE(waitFor(u"quarn_cashier_loading"_s));
    walk(u"station cash desk waiting for its venues"_s, &window());
    server.onRpc(u"lodan_venue_list"_s, venues());
    server.releaseHeld();
    ASSERT_TRUE(waitFor(u"venue-pool-ven-1"_s));
    walk(u"station cash desk"_s, &window());

    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s, true)));
    now += 6min;
    ASSERT_TRUE(waitFor(u"quarn_station_lock"_s));
    ASSERT_TRUE(waitFor(u"station_lock_pad_person-7"_s));
    walk(u"station lock pad"_s, &window());
    click(u"station_lock_suspend"_s);
    ASSERT_TRUE(waitFor(u"station_suspend_confirm"_s));
    walk(u"station pause question"_s, &window());
    server.onRpc(u"quarn_station_context"_s, stationfx::context(QJsonValue(), u"suspended"_s));
    click(u"station_suspend_confirm"_s);
    ASSERT_TRUE(waitFor(u"quarn_station_blocked"_s));
    walk(u"station blocked"_s, &window());
    click(u"station_blocked_remove"_s);
    walkDialog(*this, *this, u"station removal question"_s);
}

struct AdminWalk : AdminEditorsFlow, AccessibilityWalk { };

// Each administration editor opened from its button, read empty, then with a refusal shown; the
// station's code once it is made.
TEST_F(AdminWalk, EveryEditorReadsAsItWorks)
{
    startSignedIn();
    for (const AdminEditor& e : admineditors::all()) {
        SCOPED_TRACE(e.name);
        QDialog* dialog = openEditor(e);
        ASSERT_TRUE(dialog);
        walk(QString::fromLatin1(e.name), dialog);
        server.onceRpc(e.function, FakeReply::databaseError(u"forbidden"_s));
        fill(e, u"Nowy"_s);
        click(e.save);
        ASSERT_TRUE(waitInView(e.error));
        walk(QString::fromLatin1(e.name) + u" refused"_s, dialog);
        if (!e.result.isEmpty()) {
            click(e.save);
            ASSERT_TRUE(waitFor(e.result));
            walk(QString::fromLatin1(e.name) + u" code"_s, dialog);
            click(e.resultClose);
        } else {
            click(e.cancel);
        }
        ASSERT_TRUE(gone(dialog));
    }
    closeDialogs();
}

// The settings' forms as they change: the schedule's part unread, every opening day open with its
// hours, a value its check refuses, and the server's refusals of the venue's and the schedule's saves.
TEST_F(AdminWalk, TheSettingsFormsReadAsTheyWorkInEachState)
{
    // The schedule's part first fails to load, and offers to try again.
    server.onceRpc(u"lodan_venue_schedule_settings_get"_s, FakeReply::databaseError(u"forbidden"_s));
    startSignedIn();
    openTab(u"settings"_s);
    ASSERT_TRUE(waitFor(u"sch-set-error"_s));
    walk(u"settings with the schedule's part unread"_s, &window());
    click(u"sch-set-retry"_s);
    ASSERT_TRUE(waitFor(u"sch-set-save"_s));
    ASSERT_TRUE(waitFor(u"venue-set-save"_s));
    for (int weekday = 1; weekday <= 7; ++weekday) {
        auto* open = shown<QAbstractButton>(u"sch-set-open-%1"_s.arg(weekday));
        ASSERT_TRUE(open) << weekday;
        if (!open->isChecked())
            open->click();
    }
    ASSERT_TRUE(waitUntil([&] {
        for (int weekday = 1; weekday <= 7; ++weekday)
            if (!shown(u"sch-set-opens-%1"_s.arg(weekday)))
                return false;
        return true;
    }));
    walk(u"settings with every day open"_s, &window());

    type(u"venue-set-closing"_s, u"24:00"_s);
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitFor(u"venue-set-error"_s));
    walk(u"settings with a value refused by its check"_s, &window());

    type(u"venue-set-closing"_s, u"21:00"_s);
    server.onceRpc(u"lodan_venue_settings_save"_s, FakeReply::databaseError(u"forbidden"_s));
    server.onceRpc(u"lodan_venue_schedule_settings_save"_s, FakeReply::databaseError(u"forbidden"_s));
    click(u"venue-set-save"_s);
    ASSERT_TRUE(waitFor(u"venue-set-save-error"_s));
    click(u"sch-set-save"_s);
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_schedule_settings_save"_s).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] {
        QWidget* save = shown(u"sch-set-save"_s);
        return save && save->isEnabled();
    }));
    walk(u"settings with both saves refused"_s, &window());
}

} // namespace
