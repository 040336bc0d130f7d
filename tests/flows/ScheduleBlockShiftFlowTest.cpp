// Blocks and shifts from the schedule tab over the loopback backend: a lane block refused once by
// the server and then saved, its removal, a person block, and a new and a changed shift. Each save
// is checked for exactly what the server receives and for the note the tab shows after it.
#include "core/async/DetachedTask.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanSelect.h"
#include "schedule/ScheduleDates.h"
#include "schedule/ScheduleTab.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

QJsonObject dayReply()
{
    QByteArray json = R"({"day": "@DAY@", "today": true, "now": "07:00", "slot_min": 30,
      "hours": {"opens": "09:00", "closes": "18:00"},
      "lanes": [{"id": "l1", "name": "Lane 1"}, {"id": "l2", "name": "Lane 2"},
                {"id": "l3", "name": "Lane 3", "inactive": true}, {"id": "l4", "name": "Lane 4"}],
      "blocks": [{"id": "bl1", "starts": "12:00", "ends": "13:00", "lane_id": "l2", "reason": "Repair"}],
      "staff": [{"helper_id": "h3", "first_name": "Ola", "last_name": "Nowak",
                 "shifts": [{"id": "s1", "starts": "09:00", "ends": "12:00", "roles": ["lodan"]}]}]})";
    json.replace("@DAY@", scheduleDayText(todayDate()).toUtf8());
    return QJsonDocument::fromJson(json).object();
}

QJsonObject staffReply()
{
    return QJsonDocument::fromJson(R"({
      "people": [{"person_id": "p1", "first_name": "Ewa", "last_name": "Lis", "is_instructor": true,
                  "can_lead": true}],
      "helpers": [{"helper_id": "h3", "first_name": "Ola", "last_name": "Nowak"}]})")
        .object();
}

// The open dialog of that name, once it shows.
QDialog* dialogNamed(const QString& name)
{
    QDialog* found = nullptr;
    waitUntil([&] {
        found = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return found && found->objectName() == name && found->isVisible();
    });
    return found && found->objectName() == name ? found : nullptr;
}

template<class W = QWidget> W* part(QDialog* dialog, const QString& key)
{
    W* found = nullptr;
    waitUntil([&] {
        found = dialog->findChild<W*>(key);
        return found && found->isVisible();
    });
    return found;
}

void tap(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void pick(QDialog* dialog, const QString& key, const QString& label)
{
    auto* select = part<kit::LodanSelectBase>(dialog, key);
    ASSERT_NE(select, nullptr) << key.toStdString();
    tap(select);
    ASSERT_NE(select->menu(), nullptr) << key.toStdString();
    for (QAction* action : select->menu()->actions()) {
        if (action->text() == label) {
            action->trigger();
            select->menu()->close();
            return;
        }
    }
    FAIL() << "no option " << label.toStdString() << " in " << key.toStdString();
}

void type(QDialog* dialog, const QString& key, const QString& text)
{
    auto* field = part<kit::KitTextField>(dialog, key);
    ASSERT_NE(field, nullptr) << key.toStdString();
    QTest::keyClicks(field->lineEdit(), text);
}

struct BlockShiftFlow : ::testing::Test {
    FakeBackend server;
    AppScope scope { { appRpcClientProvider.overrideWithValue(
        std::make_shared<const RpcClient>(BackendClient::create(server.url(), u"publishable"_s))) } };
    KitTestHost host { kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), { 1400, 900 } };
    ScheduleTab* tab = nullptr;

    void SetUp() override
    {
        server.onRpc(u"lodan_venue_schedule_day"_s, dayReply());
        server.onRpc(u"lodan_venue_schedule_staff"_s, staffReply());
        scope.attach(&host.root);
        tab = host.add(new ScheduleTab(
            { .org = u"o1"_s, .venueId = u"v1"_s, .venueName = u"Range"_s, .rank = 3, .openSettings = {} },
            &host.root));
        host.show();
        ASSERT_TRUE(waitUntil([&] { return tab->dayGrid() != nullptr; }));
    }

    QJsonObject sentTo(const QString& function, qsizetype count)
    {
        EXPECT_TRUE(
            waitUntil([&] { return server.requestsTo(FakeBackend::rpcPath(function)).size() >= count; }));
        return server.lastRpc(function).json();
    }

    // The tab's note once one shows.
    QString note()
    {
        EXPECT_TRUE(waitUntil([&] { return tab->controller()->state().note.has_value(); }));
        return tab->controller()->state().note ? tab->controller()->state().note->text : QString();
    }
};

} // namespace

TEST_F(BlockShiftFlow, ALaneBlockIsRefusedOnceThenSavedAndRemoved)
{
    runDetached(tab->controller()->openBlockDialog(), u"test.block"_s);
    QDialog* dialog = dialogNamed(u"ScheduleBlockDialog"_s);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(part(dialog, u"sch-block-lane-l1"_s), nullptr) << "the form shows once the people are there";
    EXPECT_EQ(dialog->findChild<QWidget*>(u"sch-block-lane-l3"_s), nullptr) << "an inactive lane is offered";
    // Saving without input names the missing lane first.
    tap(part(dialog, u"sch-block-save"_s));
    ASSERT_NE(part(dialog, u"sch-block-error"_s), nullptr);
    tap(part(dialog, u"sch-block-lane-l4"_s));
    EXPECT_EQ(dialog->findChild<QWidget*>(u"sch-block-error"_s), nullptr) << "a change clears the error";
    tap(part(dialog, u"sch-block-lane-l1"_s));
    pick(dialog, u"sch-block-from"_s, u"10:00"_s);
    pick(dialog, u"sch-block-to"_s, u"11:30"_s);
    type(dialog, u"sch-block-reason"_s, u"  Backstop repair "_s);
    tap(part<QCheckBox>(dialog, u"sch-block-sudden"_s));

    server.onRpc(u"lodan_venue_block_add"_s, FakeReply::databaseError(u"bad_input"_s));
    tap(part(dialog, u"sch-block-save"_s));
    sentTo(u"lodan_venue_block_add"_s, 1);
    ASSERT_NE(part(dialog, u"sch-block-error"_s), nullptr);
    EXPECT_TRUE(dialog->isVisible()) << "a refusal keeps the dialog with its input";

    server.onRpc(
        u"lodan_venue_block_add"_s, QJsonObject { { u"affected_booking_ids"_s, QJsonArray { u"b1"_s, 7 } } });
    tap(part(dialog, u"sch-block-save"_s));
    const QJsonObject sent = sentTo(u"lodan_venue_block_add"_s, 2);
    EXPECT_EQ(sent,
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_day"_s, scheduleDayText(todayDate()) }, { u"p_starts"_s, u"10:00"_s },
            { u"p_ends"_s, u"11:30"_s }, { u"p_lane_ids"_s, QJsonArray { u"l1"_s, u"l4"_s } },
            { u"p_reason"_s, u"Backstop repair"_s }, { u"p_sudden"_s, true } }));
    EXPECT_EQ(note(), u"Block saved. Bookings to move: 2"_s);

    // A tap on the block tile's removal.
    server.onRpc(u"lodan_venue_block_remove"_s, QJsonValue());
    const ScheduleBlock block = tab->controller()->dayLoad().value->blocks.first();
    runDetached(tab->controller()->openBlockRemoval(block), u"test.block_removal"_s);
    QDialog* removal = dialogNamed(u"ScheduleBlockRemoveDialog"_s);
    ASSERT_NE(removal, nullptr);
    tap(part(removal, u"sch-block-remove"_s));
    EXPECT_EQ(sentTo(u"lodan_venue_block_remove"_s, 1),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s }, { u"p_id"_s, u"bl1"_s } }));
    EXPECT_TRUE(waitUntil([&] { return tab->controller()->state().note->text == u"Block removed"_s; }));
}

TEST_F(BlockShiftFlow, APersonBlockSendsTheHelperAlone)
{
    runDetached(tab->controller()->openBlockDialog(), u"test.block"_s);
    QDialog* dialog = dialogNamed(u"ScheduleBlockDialog"_s);
    ASSERT_NE(dialog, nullptr);
    tap(part(dialog, u"sch-block-lane-l2"_s));
    tap(part(dialog, u"sch-block-target-person"_s));
    type(dialog, u"sch-block-reason"_s, u"Ill"_s);
    tap(part(dialog, u"sch-block-save"_s));
    ASSERT_NE(part(dialog, u"sch-block-error"_s), nullptr) << "no person chosen yet";
    pick(dialog, u"sch-block-person"_s, u"Ola Nowak"_s);
    server.onRpc(u"lodan_venue_block_add"_s, QJsonObject { { u"affected_booking_ids"_s, u"none"_s } });
    tap(part(dialog, u"sch-block-save"_s));
    const QJsonObject sent = sentTo(u"lodan_venue_block_add"_s, 1);
    EXPECT_EQ(sent.value(u"p_helper"_s), u"h3"_s);
    EXPECT_FALSE(sent.contains(u"p_person"_s));
    EXPECT_FALSE(sent.contains(u"p_lane_ids"_s)) << "the lane chosen before stays behind";
    EXPECT_EQ(sent.value(u"p_starts"_s), u"09:00"_s);
    EXPECT_EQ(sent.value(u"p_ends"_s), u"18:00"_s);
    EXPECT_EQ(sent.value(u"p_sudden"_s), false);
    EXPECT_EQ(note(), u"Block saved. Bookings to move: 0"_s);
}

TEST_F(BlockShiftFlow, ANewShiftAndAChangedOne)
{
    runDetached(tab->controller()->openShiftDialog(), u"test.shift"_s);
    QDialog* dialog = dialogNamed(u"ShiftForm"_s);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(part(dialog, u"sch-shift-day"_s), nullptr) << "rank 3 picks the day of a new shift";
    pick(dialog, u"sch-shift-person"_s, u"Ewa Lis"_s);
    tap(part(dialog, u"sch-shift-role-lodan"_s));
    tap(part(dialog, u"sch-shift-role-lead"_s));
    pick(dialog, u"sch-shift-to"_s, u"14:00"_s);
    type(dialog, u"sch-shift-note"_s, u"   "_s);
    server.onRpc(u"lodan_venue_shift_save"_s, QJsonValue());
    tap(part(dialog, u"sch-shift-save"_s));
    EXPECT_EQ(sentTo(u"lodan_venue_shift_save"_s, 1),
        (QJsonObject { { u"p_org"_s, u"o1"_s }, { u"p_venue"_s, u"v1"_s },
            { u"p_day"_s, scheduleDayText(todayDate()) }, { u"p_person"_s, u"p1"_s },
            { u"p_starts"_s, u"09:00"_s }, { u"p_ends"_s, u"14:00"_s },
            { u"p_roles"_s, QJsonArray { u"lead"_s, u"lodan"_s } } }));
    EXPECT_EQ(note(), u"Shift saved"_s);

    // The helper's shift from the grid: the day and the person are fixed, only lodan is offered.
    const ScheduleStaffRow row = tab->controller()->dayLoad().value->staff.first();
    runDetached(tab->controller()->openShiftDialog(row, row.shifts.first()), u"test.shift"_s);
    QDialog* change = dialogNamed(u"ShiftForm"_s);
    ASSERT_NE(change, nullptr);
    ASSERT_NE(part(change, u"sch-shift-day-locked"_s), nullptr);
    EXPECT_EQ(change->findChild<QWidget*>(u"sch-shift-role-lead"_s), nullptr);
    tap(part(change, u"sch-shift-role-lodan"_s));
    tap(part(change, u"sch-shift-save"_s));
    ASSERT_NE(part(change, u"sch-shift-error"_s), nullptr) << "no role left";
    tap(part(change, u"sch-shift-role-lodan"_s));
    tap(part(change, u"sch-shift-save"_s));
    const QJsonObject sent = sentTo(u"lodan_venue_shift_save"_s, 2);
    EXPECT_EQ(sent.value(u"p_id"_s), u"s1"_s);
    EXPECT_EQ(sent.value(u"p_helper"_s), u"h3"_s);
    EXPECT_FALSE(sent.contains(u"p_person"_s));
    EXPECT_EQ(sent.value(u"p_starts"_s), u"09:00"_s);
    EXPECT_EQ(sent.value(u"p_ends"_s), u"12:00"_s);
}
