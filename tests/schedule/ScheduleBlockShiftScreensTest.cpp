// The block, block removal and shift dialogs as a user sees them, in Polish and German.
#include "core/async/DetachedTask.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/venue/LodanChoiceChips.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/ScreenChecks.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The delimiter j is needed because lane names such as "Tor 1 (25 m)" contain a bracket followed
// by a quote, which would end a plain raw string. The date is filled in at run time, since the
// reply also says that its day is today.
QJsonObject dayReply()
{
    QByteArray json = R"j({"day": "@DAY@", "today": true, "slot_min": 30,
      "hours": {"opens": "08:00", "closes": "20:00"},
      "lanes": [{"id": "l1", "name": "Tor 1 (25 m)"}, {"id": "l2", "name": "Tor 2 (25 m)"},
                {"id": "l3", "name": "Tor 3 (50 m)"}, {"id": "l4", "name": "Kulochwyt długi"}],
      "blocks": [{"id": "bl1", "starts": "12:00", "ends": "13:00", "lane_id": "l2",
                  "reason": "Naprawa kulochwytu"}],
      "staff": [{"person_id": "p1", "first_name": "Grzegorz", "last_name": "Brzęczyszczykiewicz",
                 "shifts": [{"id": "s1", "starts": "08:00", "ends": "14:00", "roles": ["lead", "lodan"],
                             "note": "Klucze"}]}]})j";
    json.replace("@DAY@", scheduleDayText(todayDate()).toUtf8());
    return QJsonDocument::fromJson(json).object();
}

// The dialogs are opened by detached tasks and may appear some turns of the event loop later, so
// this polls for a modal dialog with the given name instead of looking once.
QDialog* openDialog(const QString& name)
{
    QDialog* found = nullptr;
    waitUntil([&] {
        found = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return found && found->objectName() == name && found->isVisible();
    });
    return found;
}

} // namespace

TEST(ScheduleBlockShiftScreens, DialogsInPolishAndGerman)
{
    // Each language gets its own server, scope and window, so nothing loaded or opened in the
    // Polish round is left for the German one.
    for (const char* language : { "pl", "de" }) {
        FakeBackend server;
        server.onRpc(u"lodan_venue_schedule_day"_s, dayReply());
        server.onRpc(u"lodan_venue_schedule_staff"_s,
            QJsonDocument::fromJson(R"({"people": [{"person_id": "p1", "first_name": "Grzegorz",
                "last_name": "Brzęczyszczykiewicz", "is_instructor": true, "can_lead": true}],
                "helpers": [{"helper_id": "h1", "first_name": "Ola", "last_name": "Nowak"}]})")
                .object());
        // Replaces the app's RPC client with one that points at the fake server, so the tab's
        // calls get the replies registered above.
        AppScope scope { { appRpcClientProvider.overrideWithValue(
            std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
        KitTestHost host(kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1280, 800 });
        // The locale and the scope are put on the host before the tab is built, so that its first
        // texts and calls can already use them.
        host.scope->setLocale(QLocale(QString::fromLatin1(language)));
        scope.attach(&host.root);
        auto* tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 3, .openSettings = {} },
            &host.root));
        host.show();
        // The steps below dereference the loaded day and take its first block and first staff row,
        // so the test must stop here if the day does not arrive.
        ASSERT_TRUE(waitUntil([&] { return tab->controller()->dayLoad().value.has_value(); }));
        const QString lang = QString::fromLatin1(language);

        // Detached and not awaited, because the test has to go on and work the dialog while it is
        // open.
        runDetached(tab->controller()->openBlockDialog(), u"test.block"_s);
        QDialog* block = openDialog(u"ScheduleBlockDialog"_s);
        ASSERT_NE(block, nullptr);
        // A visible dialog may not have its lane chips yet, so the click waits until the chip for
        // l1 exists.
        ASSERT_TRUE(waitUntil([&] { return block->findChild<QWidget*>(u"sch-block-lane-l1"_s) != nullptr; }));
        // A missing lane is reported before a missing reason, so a lane has to be chosen for the
        // save below to get as far as the reason.
        QTest::mouseClick(block->findChild<QWidget*>(u"sch-block-lane-l1"_s), Qt::LeftButton);
        block->findChild<QPushButton*>(u"sch-block-save"_s)->click(); // shows the missing reason
        // Lets pending layout and paint events run first, so that the new size makes room for the
        // message just shown.
        QApplication::processEvents();
        block->adjustSize();
        EXPECT_TRUE(screenshotLooksRight(block, u"schedule-block"_s, lang + u"-lanes"_s)) << language;
        QWidget* person = block->findChild<QWidget*>(u"sch-block-target-person"_s);
        ASSERT_NE(person, nullptr);
        QTest::mouseClick(person, Qt::LeftButton, {}, person->rect().center());
        QApplication::processEvents();
        block->adjustSize();
        EXPECT_TRUE(screenshotLooksRight(block, u"schedule-block"_s, lang + u"-person"_s)) << language;
        // Closes this dialog so that the next one becomes the active modal widget, which is where
        // openDialog looks.
        block->reject();

        runDetached(tab->controller()->openBlockRemoval(tab->controller()->dayLoad().value->blocks.first()),
            u"test.block_removal"_s);
        QDialog* removal = openDialog(u"ScheduleBlockRemoveDialog"_s);
        ASSERT_NE(removal, nullptr);
        removal->adjustSize();
        EXPECT_TRUE(screenshotLooksRight(removal, u"schedule-block-remove"_s, lang)) << language;
        removal->reject();

        // Taken as a copy, so the row and its first shift s1 stay valid for the dialog call even
        // if the day is loaded again.
        const ScheduleStaffRow row = tab->controller()->dayLoad().value->staff.first();
        runDetached(tab->controller()->openShiftDialog(row, row.shifts.first()), u"test.shift"_s);
        QDialog* shift = openDialog(u"ShiftForm"_s);
        ASSERT_NE(shift, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shift->findChild<QWidget*>(u"sch-shift-note"_s) != nullptr; }));
        shift->adjustSize();
        EXPECT_TRUE(screenshotLooksRight(shift, u"schedule-shift"_s, lang + u"-change"_s)) << language;
        shift->reject();

        // Without a row and a shift the same form opens for a new shift. It has the same object
        // name as the one before, so that one must be closed first or openDialog could find it
        // again.
        runDetached(tab->controller()->openShiftDialog(), u"test.shift"_s);
        QDialog* fresh = openDialog(u"ShiftForm"_s);
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(waitUntil([&] { return fresh->findChild<QWidget*>(u"sch-shift-day"_s) != nullptr; }));
        // Nobody has been chosen yet, and the person is the first thing the form asks for.
        fresh->findChild<QPushButton*>(u"sch-shift-save"_s)->click(); // shows the missing person
        QApplication::processEvents();
        fresh->adjustSize();
        EXPECT_TRUE(screenshotLooksRight(fresh, u"schedule-shift"_s, lang + u"-new"_s)) << language;
        fresh->reject();
    }
}
