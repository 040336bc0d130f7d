// A manager's round of the staff tab over FakeBackend: a helper is added and another loses the end
// of their dates, a staff member's PIN is invalidated after the question; and on the passes board a
// helper without a PIN gets an activation code.
#include "admin/AdminFixture.h"
#include "admin/PinMenuDriver.h"
#include "admin/VenueHelperDialog.h"
#include "admin/VenuePassesTab.h"
#include "admin/VenueStaffTab.h"
#include "kit/format/DateTimeFormat.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

struct StaffFlow : AdminFixture {
    StaffFlow()
    {
        server.onRpc(u"lodan_venue_helper_list"_s, json(R"({"helpers": [
            {"id": "h1", "first_name": "Ola", "last_name": "ZIELIŃSKA", "valid_from": "2026-12-01",
             "valid_to": "2027-01-31", "authorized_today": true}]})"));
        server.onRpc(u"lodan_venue_staff_list"_s, json(R"({"staff": [
            {"person_id": "s1", "first_name": "Anna", "last_name": "Nowak", "role": "member",
             "capabilities": ["venue_manager"], "rank": 3}]})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
        server.onRpc(u"lodan_venue_helper_save"_s, QJsonValue());
        server.onRpc(u"lodan_venue_pin_reset"_s, QJsonValue());
    }
    QDialog* waitForDialog(const char* name)
    {
        QDialog* dialog = nullptr;
        waitUntil([&] {
            dialog = openDialog();
            return dialog && dialog->objectName() == QLatin1StringView(name);
        });
        return dialog;
    }
};

TEST_F(StaffFlow, AddAHelperEndTheirDatesAndInvalidateAPin)
{
    host.root.resize(1100, 900);
    host.add(new VenueStaffTab(u"org1"_s, u"venue1"_s, &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-staff-s1"_s) && find(u"venue-pin-menu-s1"_s); }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_list"_s), (QJsonObject { { u"p_org"_s, u"org1"_s } }));
    EXPECT_EQ(lastCall(u"lodan_venue_staff_list"_s), (QJsonObject { { u"p_org"_s, u"org1"_s } }));
    EXPECT_EQ(lastCall(u"lodan_venue_station_list"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s } }));

    // A new helper: names typed loosely are sent normalised, authorised from today without an end.
    QTest::mouseClick(find(u"venue-helper-add"_s), Qt::LeftButton);
    QDialog* add = waitForDialog("venue-helper-dialog");
    ASSERT_TRUE(add);
    QLineEdit* first = add->findChild<kit::KitTextField*>(u"venue-helper-first"_s)->lineEdit();
    QLineEdit* last = add->findChild<kit::KitTextField*>(u"venue-helper-last"_s)->lineEdit();
    QTest::keyClicks(first, u"  jan   maria "_s);
    QTest::keyClicks(last, u"kowal"_s);
    last->setCursorPosition(2);
    QTest::keyClicks(last, u"x"_s);
    EXPECT_EQ(last->text(), u"KOXWAL"_s);
    EXPECT_EQ(last->cursorPosition(), 3) << "upper-casing keeps the caret where it was";
    const qsizetype loads = calls(u"lodan_venue_helper_list"_s).size();
    QTest::keyClick(last, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_helper_list"_s).size() == loads + 1; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_save"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_first_name"_s, u"Jan Maria"_s },
            { u"p_last_name"_s, u"KOXWAL"_s }, { u"p_valid_from"_s, formatDayKey(QDate::currentDate()) },
            { u"p_active"_s, true } }));

    // Ola's dates lose their end: the save carries her id and no end date.
    QTest::mouseClick(find(u"venue-helper-edit-h1"_s), Qt::LeftButton);
    QDialog* edit = waitForDialog("venue-helper-dialog");
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit->findChild<QPushButton*>(u"venue-helper-no-end"_s), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return edit->findChild<QPushButton*>(u"venue-helper-no-end"_s) == nullptr; }));
    QTest::mouseClick(edit->findChild<QPushButton*>(u"venue-helper-save"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_helper_list"_s).size() == loads + 2; }));
    EXPECT_EQ(lastCall(u"lodan_venue_helper_save"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_id"_s, u"h1"_s }, { u"p_first_name"_s, u"Ola"_s },
            { u"p_last_name"_s, u"ZIELIŃSKA"_s }, { u"p_valid_from"_s, u"2026-12-01"_s },
            { u"p_active"_s, true } }));

    // Anna's PIN: the question first, then the call and the note.
    clickMenuEntry(openPinMenu(find(u"venue-pin-menu-s1"_s)), u"venue-pin-reset-s1"_s);
    QDialog* confirm = waitForDialog("lodan-confirm-dialog");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(u"kit-dialog-title"_s)->text(), u"Invalidate this PIN?"_s);
    clickChild(confirm, "lodan-confirm-ok");
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_pin_reset"_s).isEmpty(); }));
    EXPECT_EQ(lastCall(u"lodan_venue_pin_reset"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_person"_s, u"s1"_s } }));
    ASSERT_TRUE(waitUntil([&] { return find(u"lodan-action-note"_s) != nullptr; }));
    EXPECT_EQ(find<kit::LodanAlertBox>(u"lodan-action-note"_s)->messageText()->text(), u"PIN invalidated."_s);
}

TEST_F(StaffFlow, AHelperWithoutAPinGetsAnActivationCodeOnThePassesBoard)
{
    server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": []})"));
    server.onRpc(u"lodan_venue_helper_pin_list"_s,
        json(R"({"can_manage": false, "helpers": [{"helper_id": "h1", "has_pin": false}]})"));
    server.onRpc(u"lodan_venue_pass_log"_s, json(R"({"rows": []})"));
    server.onRpc(u"lodan_venue_station_log"_s, json(R"({"events": []})"));
    server.onRpc(u"lodan_venue_helper_pin_code_create"_s,
        json(R"({"code": "731 904", "expires_at": "2026-12-31T10:15:00"})"));
    host.root.resize(1200, 1400);
    host.add(new VenuePassesTab(u"org1"_s, u"venue1"_s, &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-hpin-menu-h1"_s) && find(u"venue-hpin-pill-h1"_s); }));
    EXPECT_EQ(find<kit::LodanStatusPill>(u"venue-hpin-pill-h1"_s)->text(), u"No PIN"_s);

    QMenu* menu = openPinMenu(find(u"venue-hpin-menu-h1"_s));
    EXPECT_EQ(menuEntryKeys(menu), QStringList { u"venue-hpin-issue-h1"_s })
        << "no manage right: the code only";
    const qsizetype pinLoads = calls(u"lodan_venue_helper_pin_list"_s).size();
    clickMenuEntry(menu, u"venue-hpin-issue-h1"_s);
    QDialog* code = waitForDialog("venue-hpin-code-dialog");
    ASSERT_TRUE(code);
    EXPECT_EQ(lastCall(u"lodan_venue_helper_pin_code_create"_s),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_helper"_s, u"h1"_s } }));
    EXPECT_EQ(code->findChild<QLabel*>(u"venue-hpin-code"_s)->text(), u"731 904"_s);
    EXPECT_EQ(code->findChild<kit::LodanText*>(u"venue-hpin-code-valid"_s)->text(),
        u"Valid until 10:15 (15 min), works once."_s);
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_helper_pin_list"_s).size() > pinLoads; }))
        << "the PIN states are loaded again";
    QTest::mouseClick(code->findChild<QPushButton*>(u"venue-hpin-code-close"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == nullptr; }));
}

} // namespace
