// The entrance kiosk end to end in the program's window: from the welcome view through the card,
// the section and the form to what the server receives, the idle returns that clear a visitor's
// traces, the pages over the entrance and the staff's way out with a scanned code.
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "flows/EntranceFixture.h"
#include "kiosk/entrance/QuarnEntranceForm.h"
#include "kiosk/entrance/SignaturePadController.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/picker/PickerListModel.h"
#include "kit/picker/PickerListView.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/venue/KitTextField.h"
#include "scanner/CodeScanner.h"
#include "support/CodeImages.h"
#include "support/NetworkReplies.h"
#include "support/TaskRunner.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

QJsonObject ok(QJsonObject reply)
{
    reply.insert(u"ok"_s, true);
    return reply;
}

QJsonObject refused(const QString& code)
{
    return QJsonObject { { u"ok"_s, false }, { u"error"_s, code } };
}

struct EntranceFlow : EntranceFixture { };

TEST_F(EntranceFlow, ACardHolderSignsInWithASectionAndTheRules)
{
    start(entrancePass({ u"signature"_s }));
    server.onRpc(u"quarn_card_lookup"_s,
        ok({ { u"found"_s, true }, { u"card_no"_s, u"000123"_s }, { u"first_name"_s, u"Anna"_s },
            { u"last_initial"_s, u"K"_s },
            { u"sections"_s,
                QJsonArray { QJsonObject { { u"id"_s, u"s-9"_s }, { u"name"_s, u"Pistolet"_s } } } } }));
    server.onRpc(u"quarn_regulations"_s, ok({ { u"regulations_text"_s, u"§1 <b>Safety</b> first."_s } }));
    server.onRpc(u"quarn_visit_create"_s, ok({ { u"visit_id"_s, 77 } }));

    ASSERT_TRUE(shows(u"quarn_mode_entrance"_s));
    EXPECT_EQ(find<QLabel>(u"quarn_entrance_venue"_s)->text(), u"Strzelnica Bractwa"_s);
    click(u"quarn_entrance_card"_s);
    // A card reader types fast and ends with Enter, into whatever has the focus.
    ASSERT_TRUE(waitUntil([&] {
        return QApplication::focusWidget() && find(u"quarn_entrance_card_field"_s)
            && find(u"quarn_entrance_card_field"_s)->isAncestorOf(QApplication::focusWidget());
    }));
    QTest::keyClicks(QApplication::focusWidget(), u" 000123"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(shows(u"quarn_entrance_section_step"_s));
    EXPECT_EQ(server.lastRpc(u"quarn_card_lookup"_s).json(),
        (QJsonObject { { u"p_pass"_s, u"kiosk-pass"_s }, { u"p_card_raw"_s, u"000123"_s } }));
    EXPECT_EQ(find<QLabel>(u"quarn_entrance_section_hello"_s)->text(), u"Hello, Anna K."_s);
    for (const char* key : { "quarn_entrance_section_s-9", "quarn_entrance_section_none" })
        EXPECT_GE(find(QString::fromLatin1(key))->height(), 88) << key;
    click(u"quarn_entrance_section_s-9"_s);

    ASSERT_TRUE(shows(u"quarn_entrance_form"_s));
    // A found card asks no names.
    EXPECT_EQ(find(u"quarn_entrance_first"_s), nullptr);
    click(u"quarn_entrance_basis_supervised"_s);
    click(u"quarn_entrance_consent"_s);
    click(u"quarn_entrance_read_regs"_s);
    ASSERT_TRUE(shows(u"quarn_regs_text"_s));
    auto* rules = find<QTextEdit>(u"quarn_regs_text"_s);
    EXPECT_EQ(rules->toPlainText(), u"§1 <b>Safety</b> first."_s);
    click(u"quarn_regs_close"_s);
    ASSERT_TRUE(waitUntil([&] { return !find(u"quarn_regulations"_s); }));
    click(u"quarn_entrance_read_regs"_s);
    ASSERT_TRUE(shows(u"quarn_regs_text"_s));
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"quarn_regulations"_s)).size(), 1);
    click(u"quarn_regs_close"_s);
    ASSERT_TRUE(waitUntil([&] { return !find(u"quarn_regulations"_s); }));

    drawSignature();
    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_done"_s));
    const QJsonObject sent = server.lastRpc(u"quarn_visit_create"_s).json();
    EXPECT_EQ(sent[u"p_pass"_s], u"kiosk-pass"_s);
    EXPECT_EQ(sent[u"p_card_raw"_s], u"000123"_s);
    EXPECT_EQ(sent[u"p_first_name"_s], u""_s);
    EXPECT_EQ(sent[u"p_section_id"_s], u"s-9"_s);
    EXPECT_EQ(sent[u"p_basis"_s], u"supervised"_s);
    EXPECT_EQ(sent[u"p_regulations_version"_s], u"r7"_s);
    EXPECT_TRUE(sent[u"p_address"_s].isString());
    EXPECT_TRUE(sent[u"p_permit_number"_s].isNull());
    const QJsonObject signature = sent[u"p_signature"_s].toObject();
    EXPECT_FALSE(signature[u"strokes"_s].toArray().isEmpty());
    EXPECT_GT(signature[u"w"_s].toDouble(), 0);
    EXPECT_EQ(sent.keys().size(), 14);

    // A tap anywhere on the done view returns to the welcome view.
    click(u"quarn_entrance_done"_s);
    ASSERT_TRUE(shows(u"quarn_mode_entrance"_s));
}

TEST_F(EntranceFlow, AVisitorByHandWithoutASectionAndAnOfflineRetry)
{
    start(entrancePass({ u"phone"_s }), 90s, 150ms);
    // The network stack resends once on a dropped connection; both go unanswered.
    server.onceRpc(u"quarn_visit_create"_s, FakeReply::dropped());
    server.onceRpc(u"quarn_visit_create"_s, FakeReply::dropped());
    server.onRpc(u"quarn_visit_create"_s, ok({ { u"visit_id"_s, u"v-1"_s } }));
    click(u"quarn_entrance_manual"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_form"_s));
    click(u"quarn_entrance_save"_s);
    // Everything missing shows at once and nothing is sent.
    for (const QString& key : { u"quarn_entrance_first"_s, u"quarn_entrance_phone"_s })
        EXPECT_FALSE(find<kit::KitTextField>(key)->errorLabel()->isHidden()) << key.toStdString();
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_visit_create"_s)).isEmpty());

    type(u"quarn_entrance_phone"_s, u" 600 700 800 "_s);
    fillIn(u"jan  maria"_s, u"kowalski"_s, u"club_member"_s);
    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_error"_s));
    EXPECT_EQ(stage(), QuarnEntranceStage::form);
    const QString clientId = server.lastRpc(u"quarn_visit_create"_s).json()[u"p_client_id"_s].toString();
    EXPECT_EQ(clientId.size(), 36);
    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_done"_s));
    const QJsonObject sent = server.lastRpc(u"quarn_visit_create"_s).json();
    EXPECT_EQ(sent[u"p_client_id"_s], clientId);
    EXPECT_EQ(sent[u"p_first_name"_s], u"Jan Maria"_s);
    EXPECT_EQ(sent[u"p_last_name"_s], u"KOWALSKI"_s);
    EXPECT_EQ(sent[u"p_phone"_s], u"600 700 800"_s);
    EXPECT_TRUE(sent[u"p_card_raw"_s].isNull());
    EXPECT_TRUE(sent[u"p_signature"_s].isNull());
    EXPECT_FALSE(sent.contains(u"p_section_id"_s));
    // The done view goes by itself; the next visitor's form has a new client id.
    ASSERT_TRUE(shows(u"quarn_mode_entrance"_s));
    click(u"quarn_entrance_manual"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_form"_s));
    auto* form = find<QuarnEntranceForm>(u"quarn_entrance_form"_s);
    EXPECT_NE(form->values().clientId, clientId);
}

TEST_F(EntranceFlow, RefusalsLandOnTheirFields)
{
    start(entrancePass({ u"phone"_s }));
    server.onRpc(u"quarn_regulations"_s, ok({ { u"regulations_text"_s, u"New rules"_s } }));
    server.onceRpc(u"quarn_visit_create"_s, FakeReply::json(refused(u"missing:phone"_s)));
    server.onceRpc(u"quarn_visit_create"_s, FakeReply::json(refused(u"regulations_changed"_s)));
    click(u"quarn_entrance_manual"_s);
    type(u"quarn_entrance_phone"_s, u"+48 600"_s);
    fillIn(u"Ewa"_s, u"Nowak"_s, u"permit"_s);
    click(u"quarn_entrance_save"_s);
    auto* phone = find<kit::KitTextField>(u"quarn_entrance_phone"_s);
    ASSERT_TRUE(waitUntil([&] { return !phone->errorLabel()->isHidden(); }));
    EXPECT_EQ(phone->errorLabel()->text(), u"Fill in this field"_s);
    EXPECT_EQ(find(u"quarn_entrance_error"_s), nullptr);

    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_error"_s));
    auto* form = find<QuarnEntranceForm>(u"quarn_entrance_form"_s);
    EXPECT_FALSE(form->values().consent);
    // The rules are loaded again without waiting for the visitor, who must accept them anew.
    ASSERT_TRUE(waitUntil([&] { return form->values().regulations.has_value(); }));
    EXPECT_EQ(form->values().regulations->text, u"New rules"_s);
    EXPECT_GE(server.requestsTo(FakeBackend::rpcPath(u"quarn_session"_s)).size(), 1);
    const int sends = int(server.requestsTo(FakeBackend::rpcPath(u"quarn_visit_create"_s)).size());
    click(u"quarn_entrance_save"_s);
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"quarn_visit_create"_s)).size(), sends);
}

// Nothing of one visitor is visible or readable for the next: an idle return clears the fields,
// the signature, the pages that were open and the clipboard.
TEST_F(EntranceFlow, AnIdleReturnLeavesNothingForTheNextVisitor)
{
    start(entrancePass({ u"signature"_s }), 400ms);
    server.onRpc(u"quarn_regulations"_s, ok({ { u"regulations_text"_s, u"Rules"_s } }));
    click(u"quarn_entrance_manual"_s);
    type(u"quarn_entrance_first"_s, u"Visitor"_s);
    type(u"quarn_entrance_last"_s, u"Alpha"_s);
    drawSignature();
    QGuiApplication::clipboard()->setText(u"Alpha's phone 600"_s);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(u"Alpha"_s, QClipboard::Selection);
    click(u"quarn_entrance_read_regs"_s);
    ASSERT_TRUE(shows(u"quarn_regs_text"_s));

    ASSERT_TRUE(waitUntil([&] { return stage() == QuarnEntranceStage::welcome; }, 3s));
    ASSERT_TRUE(waitUntil([&] { return !find(u"quarn_regulations"_s); }));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    if (QGuiApplication::clipboard()->supportsSelection())
        EXPECT_TRUE(QGuiApplication::clipboard()->text(QClipboard::Selection).isEmpty());

    click(u"quarn_entrance_manual"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_form"_s));
    auto* form = find<QuarnEntranceForm>(u"quarn_entrance_form"_s);
    EXPECT_TRUE(form->values().firstName.isEmpty());
    EXPECT_TRUE(find<kit::KitTextField>(u"quarn_entrance_first"_s)->text().isEmpty());
    EXPECT_TRUE(find<kit::KitTextField>(u"quarn_entrance_last"_s)->text().isEmpty());
    EXPECT_TRUE(form->signaturePad()->strokes()->isEmpty());
    for (QLineEdit* edit : window().findChildren<QLineEdit*>())
        EXPECT_FALSE(edit->text().contains(u"Alpha"_s)) << edit->objectName().toStdString();
}

TEST_F(EntranceFlow, ACardLookupRunningThroughTheIdleTimeIsNotCutOff)
{
    start(entrancePass(), 150ms);
    server.onRpc(u"quarn_card_lookup"_s, FakeReply::json(ok({ { u"found"_s, false } })).after(450ms));
    click(u"quarn_entrance_card"_s);
    QList<QuarnEntranceStage> stages;
    QObject::connect(view()->flow(), &QuarnEntranceFlow::changed, view()->flow(),
        [&] { stages << view()->flow()->state().stage; });
    type(u"quarn_entrance_card_field"_s, u"42\n"_s);
    // An unknown card goes to the form, its number kept for the visit; the idle time ran out
    // meanwhile, three times over, without sending the visitor back.
    ASSERT_TRUE(waitUntil([&] { return stage() == QuarnEntranceStage::form; }));
    EXPECT_FALSE(stages.contains(QuarnEntranceStage::welcome));
    EXPECT_EQ(view()->flow()->state().cardLookup->cardNo, u"42"_s);
}

TEST_F(EntranceFlow, CardFailuresKeepTheVisitorOnTheStep)
{
    start();
    struct Case {
        FakeReply reply;
        QString text;
    };
    const Case cases[] = {
        { FakeReply::json(refused(u"feature_off"_s)),
            u"The program is switched off for this zorar. Ask the manager."_s },
        { FakeReply::json(refused(u"card_unknown"_s)),
            u"This is not a zorar card code. Try again or fill in by hand."_s },
        { FakeReply::json(refused(u"rate_limited"_s)), u"The server is busy. Try again in a moment."_s },
        { FakeReply::json(ok({ { u"found"_s, true } })).withHeader("X", "1"), QString() },
        { FakeReply::dropped(), u"No connection to the server. Try again."_s },
    };
    click(u"quarn_entrance_card"_s);
    // Not a card: no request at all.
    type(u"quarn_entrance_card_field"_s, u"https://other.example/c/12\n"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_card_error"_s));
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_card_lookup"_s)).isEmpty());
    for (const Case& c : cases) {
        if (c.text.isEmpty())
            continue;
        server.onceRpc(u"quarn_card_lookup"_s, c.reply);
        // The network stack resends once on a dropped connection.
        if (c.reply.drop)
            server.onceRpc(u"quarn_card_lookup"_s, c.reply);
        type(u"quarn_entrance_card_field"_s, u"123\n"_s);
        ASSERT_TRUE(waitUntil([&] {
            auto* notice = find<kit::ZelmorNotice>(u"quarn_entrance_card_error"_s);
            return notice && notice->texts().value(0) == c.text;
        })) << c.text.toStdString();
        EXPECT_EQ(stage(), QuarnEntranceStage::card);
        EXPECT_TRUE(find<kit::KitTextField>(u"quarn_entrance_card_field"_s)->text().isEmpty());
    }
}

TEST_F(EntranceFlow, StaffLeaveTheEntranceWithAScannedCode)
{
    start();
    server.onRpc(u"quarn_redeem_code"_s,
        ok({ { u"kind"_s, u"staff"_s }, { u"pass"_s, u"staff-pass"_s },
            { u"venue_name"_s, u"Strzelnica Bractwa"_s }, { u"expires_at"_s, u"2099-01-01T00:00:00Z"_s } }));
    server.onRpc(u"quarn_logout"_s, ok({}));
    QWidget* logo = find(u"quarn_entrance_logo"_s);
    ASSERT_NE(logo, nullptr);
    QTest::mouseDClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_TRUE(waitUntil([&] { return camera && camera->isActive(); }));
    // One frame at a time: the next is fed once the scanner has decoded the last.
    QPointer<CodeScanner> scanner = qobject_cast<CodeScanner*>(camera->parent());
    ASSERT_NE(scanner, nullptr);
    int decoded = -1;
    ASSERT_TRUE(waitUntil([&] {
        if (find(u"quarn-confirm-ok"_s))
            return true;
        if (camera && camera->isActive() && scanner && !scanner->decoding()
            && scanner->framesDecoded() != decoded) {
            decoded = scanner->framesDecoded();
            camera->feed(qrCameraFrame(u"AB12CD34"_s));
        }
        return false;
    }));
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json()[u"p_code"_s], u"AB12CD34"_s);
    click(u"quarn-confirm-ok"_s);
    ASSERT_TRUE(waitUntil([&] { return !passes()->presentPass().has_value(); }));
    EXPECT_EQ(server.lastRpc(u"quarn_logout"_s).json()[u"p_pass"_s], u"staff-pass"_s);
    EXPECT_FALSE(keys->entries.contains(u"zelmor_quarn_pass"_s));
}

// The staff's code can also hand the device a new entrance pass (another venue's): the exit
// question's switch action puts the new pass to work, and the entrance is the new venue's.
TEST_F(EntranceFlow, ANewEntranceCodeOpensTheNewVenuesEntrance)
{
    start();
    ASSERT_TRUE(waitUntil([&] {
        auto* venue = find<QLabel>(u"quarn_entrance_venue"_s);
        return venue && venue->text() == u"Strzelnica Bractwa"_s;
    }));
    server.onRpc(u"quarn_redeem_code"_s,
        ok({ { u"kind"_s, u"kiosk"_s }, { u"pass"_s, u"other-kiosk"_s },
            { u"venue_name"_s, u"Strzelnica Nowa"_s }, { u"expires_at"_s, u"2099-01-01T00:00:00Z"_s } }));
    QWidget* logo = find(u"quarn_entrance_logo"_s);
    QTest::mouseDClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_TRUE(waitUntil([&] { return camera && camera->isActive(); }));
    camera->fail();
    type(u"quarn_scanner_code_field"_s, u"NEWCODE1\n"_s);
    click(u"quarn-confirm-cancel"_s);
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<QuarnPass> present = passes()->presentPass();
        return present && present->token == u"other-kiosk"_s;
    }));
    EXPECT_TRUE(waitUntil([&] {
        auto* venue = find<QLabel>(u"quarn_entrance_venue"_s);
        return venue && venue->text() == u"Strzelnica Nowa"_s;
    })) << "the entrance still shows the old pass";
}

TEST_F(EntranceFlow, ARefusedExitCodeIsShown)
{
    start();
    server.onRpc(u"quarn_redeem_code"_s, FakeReply::json(refused(u"device_mismatch"_s)));
    QWidget* logo = find(u"quarn_entrance_logo"_s);
    QTest::mouseDClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_TRUE(waitUntil([&] { return camera && camera->isActive(); }));
    camera->fail();
    type(u"quarn_scanner_code_field"_s, u"WRONG123\n"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_exit_error"_s));
    EXPECT_EQ(find<QLabel>(u"quarn_entrance_exit_error"_s)->text(),
        u"This code does not work. It may have expired or been used already."_s);
    EXPECT_TRUE(passes()->presentPass().has_value());
}

} // namespace

namespace {

// Whether the process has mapped a library of that file name.
bool libraryMapped(const QByteArray& fileName)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + fileName + "\n");
}

// The staff's way out with the program's own camera: the scanner page loads the camera's library
// beside the application library when it opens; on this computer without a camera it says so and
// takes the typed code.
TEST_F(EntranceFlow, TheProgramsOwnCameraIsLoadedWithTheScannerPage)
{
    fedCamera = false;
    start();
    server.onRpc(u"quarn_redeem_code"_s, FakeReply::json(refused(u"device_mismatch"_s)));
    QWidget* logo = find(u"quarn_entrance_logo"_s);
    QTest::mouseDClick(logo, Qt::LeftButton, {}, logo->rect().center());
    ASSERT_TRUE(shows(u"CameraScannerPage"_s));
    EXPECT_TRUE(libraryMapped("libapp_camera.so"));
    type(u"quarn_scanner_code_field"_s, u"WRONG123\n"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_exit_error"_s));
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json()[u"p_code"_s], u"WRONG123"_s);
}

// The pass can end while a lookup runs: the entrance goes, and the late answer touches nothing.
TEST_F(EntranceFlow, AnAnswerAfterTheEntranceClosedChangesNothing)
{
    start();
    // The answer is kept back until the entrance has closed.
    server.onRpc(u"quarn_card_lookup"_s, FakeReply::json(ok({ { u"found"_s, false } })).held());
    click(u"quarn_entrance_card"_s);
    type(u"quarn_entrance_card_field"_s, u"42\n"_s);
    const NetworkReplies replies(
        program->startup().scope()->read(backendClientProvider)->networkAccessManager());
    runTask(passes()->endPass(std::nullopt));
    ASSERT_TRUE(waitUntil([&] { return view() == nullptr; }));
    // The late answer comes in; the step that awaited it goes on and leaves everything alone.
    ASSERT_TRUE(waitUntil(
        [&] { return server.requestsTo(FakeBackend::rpcPath(u"quarn_card_lookup"_s)).size() == 1; }));
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return replies.inFlight() == 0; }));
    drainEvents();
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"quarn_card_lookup"_s)).size(), 1);
}

} // namespace

namespace {

// The birth date opens thirty years back on 1 January, cannot go before 1900 or past today, and
// a picked date is sent; with seven sections the choice is a picker whose no-section entry clears.
TEST_F(EntranceFlow, TheBirthDateAndALongSectionListArePicked)
{
    start(entrancePass({ u"birth_date"_s }));
    QJsonArray sections;
    for (int i = 1; i <= 7; ++i)
        sections.append(QJsonObject { { u"id"_s, u"s%1"_s.arg(i) }, { u"name"_s, u"Sekcja %1"_s.arg(i) } });
    server.onRpc(u"quarn_sections"_s, ok({ { u"sections"_s, sections } }));
    server.onRpc(u"quarn_visit_create"_s, ok({ { u"visit_id"_s, u"v"_s } }));
    click(u"quarn_entrance_manual"_s);
    click(u"quarn_entrance_birth"_s);
    QDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    auto* calendar = dialog->findChild<QCalendarWidget*>(u"kit-date-picker-calendar"_s);
    ASSERT_NE(calendar, nullptr);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->selectedDate(), QDate(today.year() - 30, 1, 1));
    EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), today);
    calendar->setSelectedDate(QDate(1985, 6, 15));
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"kit-date-picker-ok"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
    // The date that identifies the visitor shows its whole year.
    EXPECT_TRUE(waitUntil([&] {
        return find<kit::ZelmorSelectField>(u"quarn_entrance_birth"_s)->valueText() == u"6/15/1985"_s;
    })) << find<kit::ZelmorSelectField>(u"quarn_entrance_birth"_s)->valueText().toStdString();

    // Seven sections: a select field and the picker sheet.
    ASSERT_TRUE(shows(u"quarn_entrance_section"_s));
    EXPECT_EQ(find(u"quarn_entrance_section_opt_none"_s), nullptr);
    click(u"quarn_entrance_section"_s);
    ASSERT_TRUE(shows(u"zelmor-picker-sheet"_s));
    auto* sheet = find<kit::ZelmorPickerSheet>(u"zelmor-picker-sheet"_s);
    // The no-section entry first, then the seven in order.
    ASSERT_EQ(sheet->model()->rowCount(), 8);
    sheet->list()->scrollTo(sheet->model()->index(7));
    const QRect row = sheet->list()->visualRect(sheet->model()->index(7));
    ASSERT_TRUE(sheet->list()->viewport()->rect().contains(row.center()));

    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
    auto* form = find<QuarnEntranceForm>(u"quarn_entrance_form"_s);
    ASSERT_TRUE(waitUntil([&] { return form->values().chosenSection == u"s7"_s; }));
    ASSERT_TRUE(waitUntil([&] {
        auto* select = find<kit::ZelmorSelectField>(u"quarn_entrance_section"_s);
        return select && select->valueText() == u"Sekcja 7"_s;
    }));

    fillIn(u"Ala"_s, u"Nowak"_s, u"supervised"_s);
    click(u"quarn_entrance_save"_s);
    ASSERT_TRUE(shows(u"quarn_entrance_done"_s));
    const QJsonObject sent = server.lastRpc(u"quarn_visit_create"_s).json();
    EXPECT_EQ(sent[u"p_birth_date"_s], u"1985-06-15"_s);
    EXPECT_EQ(sent[u"p_section_id"_s], u"s7"_s);
}

// Whatever the visitor taps on the card step, the card field gets the keyboard back, so a
// reader's keystrokes land in it.
TEST_F(EntranceFlow, TheCardFieldKeepsTheKeyboard)
{
    start();
    click(u"quarn_entrance_card"_s);
    QWidget* field = find(u"quarn_entrance_card_field"_s);
    ASSERT_NE(field, nullptr);
    for (const QString& key : { u"quarn_entrance_card_title"_s, u"quarn_entrance_card_step"_s }) {
        QWidget* target = find(key);
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(waitUntil([&] { return field->isAncestorOf(QApplication::focusWidget()); }))
            << key.toStdString();
    }
}

} // namespace

namespace {

// The rules open from the form and close by their close action and by Escape; rules that could not
// be loaded say so on the page, which offers to load them again.
TEST_F(EntranceFlow, TheRulesPageClosesEveryWayAndLoadsAgainAfterAFailure)
{
    start();
    server.onceRpc(u"quarn_regulations"_s, FakeReply::json(refused(u"rate_limited"_s)));
    server.onRpc(u"quarn_regulations"_s, ok({ { u"regulations_text"_s, u"§1 Safety first."_s } }));
    click(u"quarn_entrance_manual"_s);
    click(u"quarn_entrance_read_regs"_s);
    ASSERT_TRUE(shows(u"quarn_regs_retry"_s));
    EXPECT_EQ(find(u"quarn_regs_text"_s), nullptr);
    click(u"quarn_regs_retry"_s);
    ASSERT_TRUE(shows(u"quarn_regs_text"_s));
    EXPECT_EQ(find<QTextEdit>(u"quarn_regs_text"_s)->toPlainText(), u"§1 Safety first."_s);

    for (const bool escape : { false, true }) {
        if (escape) {
            click(u"quarn_entrance_read_regs"_s);
            ASSERT_TRUE(shows(u"quarn_regs_text"_s));
            pressKey(Qt::Key_Escape);
        } else {
            click(u"quarn_regs_close"_s);
        }
        ASSERT_TRUE(waitUntil([&] { return !find(u"quarn_regulations"_s); })) << escape;
        EXPECT_TRUE(shows(u"quarn_entrance_form"_s));
    }
    EXPECT_EQ(server.requestsTo(FakeBackend::rpcPath(u"quarn_regulations"_s)).size(), 2);
}

// "Scan with camera" on the card step, tapped as a hand taps, reads the card with the camera and
// looks it up.
TEST_F(EntranceFlow, ACardIsScannedWithTheCamera)
{
    start();
    server.onRpc(u"quarn_card_lookup"_s,
        ok({ { u"found"_s, true }, { u"card_no"_s, u"000123"_s }, { u"first_name"_s, u"Anna"_s },
            { u"last_initial"_s, u"K"_s }, { u"sections"_s, QJsonArray {} } }));
    click(u"quarn_entrance_card"_s);
    clickHeld(u"quarn_entrance_scan"_s);
    ASSERT_TRUE(shows(u"quarn_scanner_page"_s));
    ASSERT_TRUE(waitUntil([&] {
        if (camera && camera->isActive())
            camera->feed(qrCameraFrame(u"000123"_s));
        return !find(u"quarn_scanner_page"_s);
    }));
    EXPECT_FALSE(camera && camera->isActive()) << "the camera goes with the page";
    ASSERT_TRUE(waitUntil([&] { return stage() == QuarnEntranceStage::form; }));
    EXPECT_EQ(server.lastRpc(u"quarn_card_lookup"_s).json().value(u"p_card_raw"_s), u"000123"_s);
}

// The scanner page, from the card step and from the logo, closes unread by its back action and by
// Escape, and the entrance stays where it was.
TEST_F(EntranceFlow, TheScannerPageClosesUnreadEveryWay)
{
    start();
    struct Opener {
        const char* name;
        QuarnEntranceStage stage;
        std::function<void(EntranceFlow&)> open;
    };
    const Opener openers[] = {
        { "card step", QuarnEntranceStage::card,
            [](EntranceFlow& f) { f.clickHeld(u"quarn_entrance_scan"_s); } },
        { "logo", QuarnEntranceStage::welcome,
            [](EntranceFlow& f) {
                QWidget* logo = f.find(u"quarn_entrance_logo"_s);
                ASSERT_NE(logo, nullptr);
                QTest::mouseDClick(logo, Qt::LeftButton, {}, logo->rect().center());
            } },
    };
    for (const Opener& opener : openers)
        for (const bool escape : { false, true }) {
            if (stage() != opener.stage)
                clickHeld(opener.stage == QuarnEntranceStage::card ? u"quarn_entrance_card"_s
                                                                   : u"quarn_entrance_back"_s);
            ASSERT_TRUE(waitUntil([&] { return stage() == opener.stage; })) << opener.name;
            opener.open(*this);
            ASSERT_TRUE(waitUntil([&] { return camera && camera->isActive(); })) << opener.name;
            if (escape)
                pressKey(Qt::Key_Escape);
            else
                click(u"quarn_scanner_back"_s);
            ASSERT_TRUE(waitUntil([&] { return !find(u"quarn_scanner_page"_s); })) << opener.name << escape;
            EXPECT_FALSE(camera && camera->isActive()) << opener.name;
            EXPECT_EQ(stage(), opener.stage) << opener.name;
        }
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_card_lookup"_s)).isEmpty());
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_redeem_code"_s)).isEmpty());
    EXPECT_TRUE(passes()->presentPass().has_value());
}

} // namespace

namespace {

// The scrolled view the widget lies in.
QScrollArea* scrollOf(QWidget* widget)
{
    QScrollArea* scroll = nullptr;
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up && !scroll; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    return scroll;
}

// Where the visitor is: the widget is shown within the form's scrolled view.
bool inView(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    QScrollArea* scroll = scrollOf(widget);
    if (!scroll)
        return true;
    const QRect where(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    return scroll->viewport()->rect().contains(where);
}

// A save that fails tells why at the top of the form, which the visitor scrolled away from to reach
// the button: the notice comes into view, whatever the failure.
TEST_F(EntranceFlow, AFailedSaveBringsItsNoticeIntoView)
{
    const struct {
        const char* name;
        QList<FakeReply> replies;
    } cases[] = {
        { "no connection", { FakeReply::dropped(), FakeReply::dropped() } },
        { "a server error", { FakeReply::json(QJsonObject {}, 500) } },
        { "a signature the server cannot read", { FakeReply::json(refused(u"bad_signature"_s)) } },
        { "new rules", { FakeReply::json(refused(u"regulations_changed"_s)) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(entrancePass({ u"signature"_s, u"phone"_s, u"address"_s }), 90s, 8s, { 1366, 768 });
        for (const FakeReply& reply : c.replies)
            server.onceRpc(u"quarn_visit_create"_s, reply);
        click(u"quarn_entrance_manual"_s);
        fillIn(u"Ewa"_s, u"Nowak"_s, u"supervised"_s);
        type(u"quarn_entrance_phone"_s, u"600 700 800"_s);
        type(u"quarn_entrance_address"_s, u"Długa 1, Kraków"_s);
        drawSignature();
        // The visitor scrolls down to the button.
        auto* save = find(u"quarn_entrance_save"_s);
        QScrollArea* scroll = scrollOf(save);
        ASSERT_TRUE(save && scroll);
        ASSERT_TRUE(waitUntil([&] {
            scroll->ensureWidgetVisible(save);
            return inView(save);
        }));
        ASSERT_FALSE(inView(find(u"quarn_entrance_form_title"_s))) << "the window shows the whole form";
        clickHeld(u"quarn_entrance_save"_s);
        ASSERT_TRUE(shows(u"quarn_entrance_error"_s));
        EXPECT_TRUE(waitUntil([&] { return inView(find(u"quarn_entrance_error"_s)); }))
            << "the notice is out of sight";
        program.reset();
    }
}

// "A signature is required" goes once the visitor signs; the pad stays where it is under the
// finger while it goes.
TEST_F(EntranceFlow, ThePadStaysPutWhenTheSignatureErrorGoes)
{
    start(entrancePass({ u"signature"_s, u"phone"_s, u"address"_s }), 90s, 8s, { 1366, 768 });
    click(u"quarn_entrance_manual"_s);
    fillIn(u"Ewa"_s, u"Nowak"_s, u"supervised"_s);
    type(u"quarn_entrance_phone"_s, u"600 700 800"_s);
    type(u"quarn_entrance_address"_s, u"Długa 1, Kraków"_s);
    clickHeld(u"quarn_entrance_save"_s);
    auto* required = waitFor<QLabel>(u"quarn_entrance_signature_error"_s);
    ASSERT_TRUE(required);
    EXPECT_EQ(required->text(), u"A signature is required"_s);
    QWidget* pad = find(u"quarn_entrance_signature"_s);
    ASSERT_TRUE(pad);
    QScrollArea* scroll = scrollOf(pad);
    ASSERT_TRUE(scroll);
    // Down at the end of the form, where the pad and the button are.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    drainEvents();
    const QPoint before = pad->mapToGlobal(QPoint(0, 0));
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(20, 40));
    for (int x = 30; x < 200; x += 15) {
        QTest::mouseMove(pad, QPoint(x, 40 + (x % 30)));
        drainEvents();
        ASSERT_EQ(pad->mapToGlobal(QPoint(0, 0)), before) << "the pad moved under the finger at x " << x;
    }
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(200, 50));
    EXPECT_TRUE(waitUntil([&] { return !required->isVisible(); }));
    drainEvents();
    EXPECT_EQ(pad->mapToGlobal(QPoint(0, 0)), before);
}

} // namespace
