// A manager's round of the staff tab in the program's window: a helper is added and another loses
// the end of their dates, a staff member's PIN is invalidated after the question; and on the passes
// board a helper without a PIN gets an activation code, whose dialog closes every way.
#include "admin/PinMenuDriver.h"
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "flows/AdminFlowFixture.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanText.h"
#include "shell/startup/AppStartup.h"
#include "support/NetworkReplies.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

struct StaffFlow : AdminFlowFixture {
    // After the scenario's replies, which it replaces.
    void SetUp() override
    {
        AdminFlowFixture::SetUp();
        server.onRpc(u"lodan_venue_helper_list"_s, json(R"({"helpers": [
            {"id": "h1", "first_name": "Ola", "last_name": "ZIELIŃSKA", "valid_from": "2026-12-01",
             "valid_to": "2027-01-31", "authorized_today": true}]})"));
        server.onRpc(u"lodan_venue_staff_list"_s, json(R"({"staff": [
            {"person_id": "s1", "first_name": "Anna", "last_name": "Nowak", "role": "member",
             "capabilities": ["venue_manager"], "rank": 3}]})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
    }
    QDialog* dialogNamed(const QString& name) const
    {
        QDialog* dialog = waitForDialog();
        return dialog && dialog->objectName() == name ? dialog : nullptr;
    }
};

TEST_F(StaffFlow, AddAHelperEndTheirDatesAndInvalidateAPin)
{
    startSignedIn();
    openTab(u"staff"_s);
    ASSERT_TRUE(waitFor(u"venue-staff-s1"_s));
    ASSERT_TRUE(waitFor(u"venue-pin-menu-s1"_s));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_list"_s), (QJsonObject { { u"p_org"_s, u"c-1"_s } }));
    EXPECT_EQ(lastCall(u"lodan_venue_staff_list"_s), (QJsonObject { { u"p_org"_s, u"c-1"_s } }));
    EXPECT_EQ(lastCall(u"lodan_venue_station_list"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s } }));

    // A new helper: names typed loosely are sent normalised, authorised from today without an end.
    click(u"venue-helper-add"_s);
    ASSERT_TRUE(dialogNamed(u"venue-helper-dialog"_s));
    QLineEdit* first = edit(u"venue-helper-first"_s);
    QLineEdit* last = edit(u"venue-helper-last"_s);
    QTest::keyClicks(first, u"  jan   maria "_s);
    QTest::keyClicks(last, u"kowal"_s);
    last->setCursorPosition(2);
    QTest::keyClicks(last, u"x"_s);
    EXPECT_EQ(last->text(), u"KOXWAL"_s);
    EXPECT_EQ(last->cursorPosition(), 3) << "upper-casing keeps the caret where it was";
    const qsizetype loads = calls(u"lodan_venue_helper_list"_s).size();
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_TRUE(waitUntilNoDialog());
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_helper_list"_s).size() == loads + 1; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_save"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_first_name"_s, u"Jan Maria"_s },
            { u"p_last_name"_s, u"KOXWAL"_s }, { u"p_valid_from"_s, formatDayKey(QDate::currentDate()) },
            { u"p_active"_s, true } }));

    // Ola's dates lose their end: the save carries her id and no end date.
    click(u"venue-helper-edit-h1"_s);
    ASSERT_TRUE(dialogNamed(u"venue-helper-dialog"_s));
    click(u"venue-helper-no-end"_s);
    ASSERT_TRUE(waitUntil([&] { return !shown(u"venue-helper-no-end"_s); }));
    click(u"venue-helper-save"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_helper_list"_s).size() == loads + 2; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_save"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_id"_s, u"h1"_s }, { u"p_first_name"_s, u"Ola"_s },
            { u"p_last_name"_s, u"ZIELIŃSKA"_s }, { u"p_valid_from"_s, u"2026-12-01"_s },
            { u"p_active"_s, true } }));

    // Anna's PIN: the question first, then the call and the note.
    clickMenuEntry(openPinMenu(waitFor(u"venue-pin-menu-s1"_s)), u"venue-pin-reset-s1"_s);
    QDialog* confirm = dialogNamed(u"lodan-confirm-dialog"_s);
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"kit-dialog-title"_s)->text(), u"Invalidate this PIN?"_s);
    click(u"lodan-confirm-ok"_s);
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_pin_reset"_s).isEmpty(); }));
    EXPECT_EQ(lastCall(u"lodan_venue_pin_reset"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_person"_s, u"s1"_s } }));
    auto* note = waitFor<kit::LodanAlertBox>(u"lodan-action-note"_s);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->messageText()->text(), u"PIN invalidated."_s);
}

TEST_F(StaffFlow, AHelperWithoutAPinGetsAnActivationCodeOnThePassesBoard)
{
    server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": []})"));
    server.onRpc(u"lodan_venue_helper_pin_list"_s,
        json(R"({"can_manage": false, "helpers": [{"helper_id": "h1", "has_pin": false}]})"));
    server.onRpc(u"lodan_venue_helper_pin_code_create"_s,
        json(R"({"code": "731 904", "expires_at": "2026-12-31T10:15:00"})"));
    startSignedIn();
    openTab(u"pass"_s);
    ASSERT_TRUE(waitFor(u"venue-hpin-menu-h1"_s));
    auto* pill = waitFor<kit::LodanStatusPill>(u"venue-hpin-pill-h1"_s);
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->text(), u"No PIN"_s);

    // Closed by its button, Escape and a tap beside it; each opening asks for a new code.
    const std::vector<std::pair<const char*, std::function<void(StaffFlow&, QDialog*)>>> closings {
        { "close", [](StaffFlow& f, QDialog*) { f.click(u"venue-hpin-code-close"_s); } },
        { "Escape", [](StaffFlow& f, QDialog*) { f.pressKey(Qt::Key_Escape); } },
        { "a tap beside it", [](StaffFlow& f, QDialog* dialog) { f.tapBeside(dialog); } },
    };
    const NetworkReplies replies(
        program->startup().scope()->read(backendClientProvider)->networkAccessManager());
    for (const auto& [how, close] : closings) {
        SCOPED_TRACE(how);
        QMenu* menu = openPinMenu(waitFor(u"venue-hpin-menu-h1"_s));
        EXPECT_EQ(menuEntryKeys(menu), QStringList { u"venue-hpin-issue-h1"_s })
            << "no manage right: the code only";
        const qsizetype codes = calls(u"lodan_venue_helper_pin_code_create"_s).size();
        const qsizetype pinLoads = calls(u"lodan_venue_helper_pin_list"_s).size();
        clickMenuEntry(menu, u"venue-hpin-issue-h1"_s);
        QDialog* code = dialogNamed(u"venue-hpin-code-dialog"_s);
        ASSERT_TRUE(code);
        EXPECT_EQ(calls(u"lodan_venue_helper_pin_code_create"_s).size(), codes + 1);
        EXPECT_EQ(lastCall(u"lodan_venue_helper_pin_code_create"_s),
            (QJsonObject {
                { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_helper"_s, u"h1"_s } }));
        EXPECT_EQ(waitFor<QLabel>(u"venue-hpin-code"_s)->text(), u"731 904"_s);
        EXPECT_EQ(waitFor<kit::LodanText>(u"venue-hpin-code-valid"_s)->text(),
            u"Valid until 10:15 (15 min), works once."_s);
        EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_helper_pin_list"_s).size() > pinLoads; }))
            << "the PIN states are loaded again";
        // Their answer builds the board's tiles anew, and with them the next menu: it is taken in
        // before that menu is opened.
        ASSERT_TRUE(waitUntil([&] { return replies.inFlight() == 0; }));
        drainEvents();
        close(*this, code);
        ASSERT_TRUE(waitUntilNoDialog());
    }
}

} // namespace
