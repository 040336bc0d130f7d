// The staff tab on screen: helpers' dates and pills, the staff's access, what a failed load shows,
// the helper dialog's checks, and pictures of the tab and its dialog in Polish and German.
#include "admin/AdminFixture.h"
#include "admin/PinMenuDriver.h"
#include "admin/VenueHelperDialog.h"
#include "admin/VenueStaffTab.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "support/ScreenChecks.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// One helper for each form of the dates line: h1 has no dates, h2 both, h3 a start and h4 an end.
// h2 is inactive yet authorised today, so its pill shows which of the two wins. The last item is
// not an object and must not be counted.
const char* kHelpers = R"({"helpers": [
  {"id": "h1", "first_name": "Ola", "last_name": "ZIELIŃSKA", "authorized_today": true},
  {"id": "h2", "first_name": "Piotr", "last_name": "WIŚNIEWSKI", "valid_from": "2026-12-01", "valid_to": "2027-03-31",
   "active": false, "authorized_today": true},
  {"id": "h3", "first_name": "Ewa Maria", "last_name": "DĄBROWSKA-SZCZEPAŃSKA", "valid_from": "2027-01-10"},
  {"id": "h4", "first_name": "Jan", "last_name": "NOWAK", "valid_to": "2027-05-31"},
  "not a map"]})";
// Covers the access cases: p1 is full by role, p2 is an admin with a capability, p3 has no
// "capabilities" field at all, and p4 has one entry, "keys", that gets no pill.
const char* kStaff = R"({"staff": [
  {"person_id": "p1", "first_name": "Anna", "last_name": "Nowak", "role": "owner", "capabilities": []},
  {"person_id": "p2", "first_name": "Jan", "last_name": "Kowalski", "role": "admin", "capabilities": ["venue_shift"]},
  {"person_id": "p3", "first_name": "Marek", "last_name": "Lis", "role": "venue_manager"},
  {"person_id": "p4", "first_name": "Zofia", "last_name": "Wójcik", "role": "member",
   "capabilities": ["venue_instructor", "keys", "venue_manager"]}]})";

// Registers good replies for the three lists the tab loads, before a tab exists to ask for them. A
// test that wants another answer replaces the reply first and then builds its own tab.
struct StaffTabViewTest : AdminFixture {
    StaffTabViewTest()
    {
        server.onRpc(u"lodan_venue_helper_list"_s, json(kHelpers));
        server.onRpc(u"lodan_venue_staff_list"_s, json(kStaff));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
    }
    // p4 is the last person in the staff list, so its row stands for a fully built list. This
    // works with kStaff alone; tests with other replies build the tab by hand and wait for
    // something else.
    VenueStaffTab* showTab(QSize size)
    {
        host.root.resize(size);
        tab = host.add(new VenueStaffTab(u"org1"_s, u"venue1"_s, &host.root));
        host.show();
        EXPECT_TRUE(waitUntil([&] { return find(u"venue-staff-p4"_s) != nullptr; }));
        drainEvents();
        return tab;
    }
    // A missing widget becomes a readable text, so the comparison fails with a message instead of
    // the test crashing on a null pointer.
    QString text(const QString& key) const
    {
        auto* found = find<kit::LodanText>(key);
        return found ? found->text() : u"<missing>"_s;
    }
    // Joins the text and the tone so that one comparison checks both. Of the tone's name the part
    // after the last dot is kept, so one ending in ".ok" gives "Authorised today / ok".
    QString pill(const QString& key) const
    {
        auto* found = find<kit::LodanStatusPill>(key);
        return found ? found->text() + u" / "_s + kit::toString(found->tone()).section(u'.', -1)
                     : u"<missing>"_s;
    }
    // Owned by the host's root widget. A test that deletes the tab to build another one sets this
    // to null as well.
    VenueStaffTab* tab = nullptr;
};

TEST_F(StaffTabViewTest, RowsShowDatesPillsAndAccess)
{
    showTab({ 1100, 1200 });
    QStringList counts;
    // The tab has two section headers, helpers and staff, and each must count four entries.
    for (auto* header : host.root.findChildren<kit::LodanSectionHeader*>())
        counts.append(header->countPill()->text());
    EXPECT_EQ(counts, (QStringList { u"4"_s, u"4"_s })) << "the item that is no map is left out";
    // The dates line shows only the dates the helper has.
    EXPECT_EQ(text(u"venue-helper-dates-h1"_s), u"no end"_s);
    EXPECT_EQ(text(u"venue-helper-dates-h2"_s), u"2026-12-01 to 2027-03-31"_s);
    EXPECT_EQ(text(u"venue-helper-dates-h3"_s), u"2027-01-10 to no end"_s);
    EXPECT_EQ(text(u"venue-helper-dates-h4"_s), u"until 2027-05-31"_s);
    EXPECT_EQ(pill(u"venue-helper-pill-h1"_s), u"Authorised today / ok"_s);
    EXPECT_EQ(pill(u"venue-helper-pill-h2"_s), u"Inactive / inactive"_s) << "inactive whatever today says";
    // h3 carries no authorisation for today and starts on 2027-01-10, so it warns rather than
    // being inactive.
    EXPECT_EQ(pill(u"venue-helper-pill-h3"_s), u"Outside the dates / warn"_s);

    EXPECT_EQ(text(u"venue-staff-full-p1"_s), u"Full access by role"_s);
    // An admin with a listed capability gets that pill in place of the full access text.
    EXPECT_FALSE(find(u"venue-staff-full-p2"_s));
    EXPECT_EQ(pill(u"venue-staff-cap-p2-venue_shift"_s), u"Shift manager / inactive"_s);
    // p3's row keeps its pill area, but the area is empty: the role venue_manager alone produces
    // no pill.
    ASSERT_TRUE(find(u"venue-staff-pills-p3"_s));
    EXPECT_TRUE(find(u"venue-staff-pills-p3"_s)->findChildren<kit::LodanStatusPill*>().isEmpty());
    QStringList shown;
    for (auto* p : find(u"venue-staff-pills-p4"_s)->findChildren<kit::LodanStatusPill*>())
        shown.append(p->text());
    // The pills keep the order of the capabilities, and "keys" between them is skipped.
    EXPECT_EQ(shown, (QStringList { u"Instructor"_s, u"Zorar manager"_s }));
    for (const char* person : { "p1", "p2", "p3", "p4" })
        EXPECT_TRUE(find(u"venue-pin-menu-"_s + QLatin1StringView(person))) << person;
}

TEST_F(StaffTabViewTest, FailuresShowOnlyBeforeTheFirstListAndStationsOnlyDecideTheMenus)
{
    // Replaces the good reply from the constructor, which must happen before the tab is created
    // and loads.
    server.onRpc(u"lodan_venue_staff_list"_s, FakeReply::databaseError(u"forbidden"_s));
    host.root.resize(900, 700);
    // Built without showTab(), because that waits for a staff row which cannot appear here.
    tab = host.add(new VenueStaffTab(u"org1"_s, u"venue1"_s, &host.root));
    host.show();
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-staff-error"_s) != nullptr; }));
    // The helper list itself was answered well, but one failed list is enough to hold back the
    // helpers' section too.
    EXPECT_FALSE(find(u"venue-helper-add"_s));

    // The retry finds both lists, but no station list: the staff rows go without PIN menus.
    server.onRpc(u"lodan_venue_staff_list"_s, json(kStaff));
    // The station list decides whether the rows get PIN menus. Its failure takes the menus away
    // without showing an error.
    server.onRpc(u"lodan_venue_station_list"_s, FakeReply::databaseError(u"forbidden"_s));
    QTest::mouseClick(find(u"venue-staff-error-retry"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-staff-p1"_s) != nullptr; }));
    EXPECT_FALSE(find(u"venue-pin-menu-p1"_s));
    EXPECT_FALSE(find(u"venue-staff-error"_s));

    // A failed reload keeps the lists on screen and shows nothing.
    server.onRpc(u"lodan_venue_helper_list"_s, FakeReply::databaseError(u"try_again"_s));
    // The controller records the error, yet the screen stays as it was, because there are already
    // lists to show.
    runTask(tab->controller()->loadHelpersAndStaff());
    EXPECT_TRUE(tab->controller()->state().error);
    EXPECT_TRUE(find(u"venue-helper-h1"_s));
    EXPECT_FALSE(find(u"venue-staff-error"_s));
}

TEST_F(StaffTabViewTest, TheHelperDialogChecksFirstAndKeepsItsValuesOnAServerError)
{
    host.root.resize(900, 800);
    host.show();
    // The end lies one day before the start. The end's picker would not offer that day, so the
    // wrong range has to come in with the helper that is edited.
    VenueHelper wrongDates { .id = u"h9"_s,
        .firstName = u"Ola"_s,
        .lastName = u"LIS"_s,
        .validFrom = QDateTime(QDate(2026, 12, 10), QTime(0, 0)),
        .validTo = QDateTime(QDate(2026, 12, 9), QTime(0, 0)) };
    auto* dialog = new VenueHelperDialog(&host.root, u"org1"_s, wrongDates);
    dialog->open();
    auto* to = dialog->findChild<kit::LodanDateField*>(u"venue-helper-to"_s);
    ASSERT_TRUE(to);
    EXPECT_EQ(to->params().firstDate, wrongDates.validFrom)
        << "the end's picker offers no day before the start";
    // The dialog's own check stops this save. No reply is registered for it, and the call count
    // further down confirms that nothing was sent.
    runTask(dialog->saveVenueHelper());
    ASSERT_TRUE(dialog->findChild<kit::LodanAlertBox*>(u"venue-helper-error"_s));
    EXPECT_EQ(dialog->findChild<kit::LodanAlertBox*>(u"venue-helper-error"_s)->messageText()->text(),
        u"The end date is before the start date."_s);
    // Removing the end date settles the first problem and leaves the blank first name as the one
    // the next save reports.
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"venue-helper-no-end"_s), Qt::LeftButton);
    dialog->findChild<kit::KitTextField*>(u"venue-helper-first"_s)->setText(u"   "_s);
    runTask(dialog->saveVenueHelper());
    EXPECT_EQ(dialog->findChild<kit::LodanAlertBox*>(u"venue-helper-error"_s)->messageText()->text(),
        u"Enter the first and last name."_s);
    // Covers both saves so far, so neither the dates nor the names reached the server.
    EXPECT_TRUE(calls(u"lodan_venue_helper_save"_s).isEmpty());

    server.onRpc(u"lodan_venue_helper_save"_s, FakeReply::databaseError(u"duplicate_name"_s));
    // With the name filled in again the checks pass, and the refusal now comes from the server.
    dialog->findChild<kit::KitTextField*>(u"venue-helper-first"_s)->setText(u"Ola"_s);
    runTask(dialog->saveVenueHelper());
    ASSERT_EQ(calls(u"lodan_venue_helper_save"_s).size(), 1);
    EXPECT_EQ(dialog->findChild<kit::LodanAlertBox*>(u"venue-helper-error"_s)->messageText()->text(),
        u"This name is already used."_s);
    EXPECT_TRUE(dialog->isVisible());
    // After a refusal the form has to be usable again: still open, not busy, the typed values kept
    // and the save button enabled.
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"venue-helper-last"_s)->text(), u"LIS"_s);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"venue-helper-save"_s)->isEnabled());
    dialog->done(0);
    delete dialog;
}

TEST_F(StaffTabViewTest, PicturesOfTheTabItsMenuAndTheHelperDialog)
{
    const std::pair<QLocale::Language, const char*> languages[]
        = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };
    for (const auto& [language, name] : languages) {
        setLanguage(language);
        const QString lang = QLatin1StringView(name);
        // A narrow and a wide layout of the same data, pictured under names such as "pl-480" and
        // "pl-1280".
        for (const int width : { 480, 1280 }) {
            SCOPED_TRACE(width);
            showTab({ width, 1300 });
            EXPECT_TRUE(screenshotLooksRight(&host.root, u"staff_tab"_s, u"%1-%2"_s.arg(lang).arg(width)));
            // The menu's picture does not depend on the tab's width, so one per language is
            // enough.
            if (width == 1280) {
                QMenu* menu = openPinMenu(find(u"venue-pin-menu-p2"_s));
                ASSERT_TRUE(menu);
                EXPECT_TRUE(screenshotLooksRight(menu, u"staff_pin_menu"_s, lang));
                menu->close();
            }
            // The old tab must go before the next showTab(), since its p4 row would otherwise
            // satisfy the wait before the new tab has loaded.
            delete tab;
            tab = nullptr;
        }
        // No helpers and nobody with permissions yet.
        server.onRpc(u"lodan_venue_helper_list"_s, json(R"({"helpers": []})"));
        server.onRpc(u"lodan_venue_staff_list"_s, json(R"({"staff": []})"));
        host.root.resize(480, 900);
        tab = host.add(new VenueStaffTab(u"org1"_s, u"venue1"_s, &host.root));
        host.show();
        // With no staff there is no p4 row to wait for, so the empty text shows that loading is
        // done.
        ASSERT_TRUE(waitUntil([&] { return find(u"venue-staff-empty"_s) != nullptr; }));
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(&host.root, u"staff_tab"_s, u"%1-empty-480"_s.arg(lang)));
        delete tab;
        tab = nullptr;
        // Puts the full lists back for the next language, whose first showTab() waits for a row
        // from kStaff.
        server.onRpc(u"lodan_venue_helper_list"_s, json(kHelpers));
        server.onRpc(u"lodan_venue_staff_list"_s, json(kStaff));

        host.root.resize(900, 900);
        host.show();
        VenueHelper helper { .id = u"h2"_s,
            .firstName = u"Piotr"_s,
            .lastName = u"WIŚNIEWSKI"_s,
            .validFrom = QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
            .validTo = QDateTime(QDate(2027, 3, 31), QTime(0, 0)) };
        // The helper's names and dates are valid, so the save gets past the dialog's checks and
        // this refusal puts the error box into the picture.
        server.onRpc(u"lodan_venue_helper_save"_s, FakeReply::databaseError(u"duplicate_name"_s));
        auto* dialog = new VenueHelperDialog(&host.root, u"org1"_s, helper);
        dialog->open();
        runTask(dialog->saveVenueHelper());
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(dialog, u"staff_helper_dialog"_s, u"%1-error"_s.arg(lang)));
        dialog->done(0);
        delete dialog;
    }
}

} // namespace
