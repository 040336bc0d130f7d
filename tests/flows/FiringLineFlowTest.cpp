// A firing-line pass in the program's window: the list, a visit, a quick add taken back, an entry
// made while the connection is gone and delivered when it returns, the visit moved and ended, and
// the end of work with entries still unsent, which stay stored for their owner.

#include "core/store/ShotQueueStore.h"
#include "flows/FiringLineReplies.h"
#include "flows/ProgramFlowFixture.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/ShotQueue.h"
#include "kiosk/entrance/EntranceFlow.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/picker/PickerListModel.h"
#include "kit/picker/PickerListView.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "shell/startup/AppStartup.h"
#include "station/StationProviders.h"

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using firingline::passReply;
using firingline::visitJson;

struct FiringLineFlow : ProgramFlowFixture {
    void SetUp() override
    {
        ProgramFlowFixture::SetUp();
        kioskPassStored(decodeQuarnPass(passReply()));
        server.onRpc(u"quarn_session"_s, passReply());
        server.onRpc(u"quarn_catalog"_s, firingline::catalogReply());
        server.onRpc(u"quarn_pool"_s, firingline::poolReply());
        server.respondRpc(u"quarn_shot_add"_s, [this](const FakeRequest& request) {
            if (!online)
                return FakeReply::dropped();
            received << request.json();
            return FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"total"_s, 0 } });
        });
        server.onRpc(u"quarn_logout"_s, QJsonObject { { u"ok"_s, true } });
        standIns = { axisRefreshIntervalProvider.overrideWithValue(
            std::optional<std::chrono::milliseconds>(150ms)) };
    }

    QWidget* page() const { return shown(u"quarn_axis_visit_dialog"_s); }
    // The shown control with the key on the visit page.
    template<class W = QWidget> W* onPage(const QString& key) const
    {
        QWidget* open = page();
        if (!open)
            return nullptr;
        for (W* widget : open->findChildren<W*>(key)) {
            if (widget->isVisibleTo(open))
                return widget;
        }
        return nullptr;
    }
    void tap(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The visit's tile opens its page.
    bool openVisit()
    {
        click(u"quarn_axis_visit_v1"_s);
        return waitUntil([&] { return onPage(u"quarn_ammo_a1_plus50"_s) != nullptr; });
    }
    static bool shows(QWidget* dialog, const QString& title)
    {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == title)
                return true;
        }
        return false;
    }
    // Answers the confirmation with this title, once it is open, with its confirm or its cancel action.
    void answerDialog(const QString& title, bool confirm)
    {
        QDialog* dialog = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible() && shows(dialog, title)
                    && dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s);
            },
            15s))
            << title.toStdString();
        tap(dialog->findChild<QPushButton*>(confirm ? u"quarn-confirm-ok"_s : u"quarn-confirm-cancel"_s));
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() != dialog; }));
    }
    QList<QuarnShotEntry> storedQueue() const
    {
        return loadShotQueue(ShotQueueStore(Preferences::openFile(dir.filePath(u"prefs.ini"_s))));
    }
    int calls(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }

    bool online = true;
    QList<QJsonObject> received;
};

} // namespace

// The my-lane chip is a pill, chosen or not: its corners are rounded, not square.
TEST_F(FiringLineFlow, TheMyLaneChipIsAPill)
{
    startProgram();
    auto* chip = waitFor<QPushButton>(u"quarn_axis_my_lane"_s);
    ASSERT_TRUE(chip);
    EXPECT_GE(chip->height(), 44);
    ASSERT_TRUE(waitUntil([&] { return !chip->text().isEmpty(); }));
    const QImage picture = chip->grab().toImage();
    const int middle = picture.height() / 2;
    // The border runs down the left edge at mid-height; at the corner the rounding leaves the
    // background.
    const QRgb edge = picture.pixel(0, middle);
    const QRgb corner = picture.pixel(0, 0);
    EXPECT_NE(edge, corner) << "a square corner";
}

TEST_F(FiringLineFlow, CountsAVisitThroughALostConnectionAndEndsWorkKeepingWhatIsUnsent)
{
    startProgram();
    ASSERT_TRUE(openVisit());
    EXPECT_EQ(onPage<QLabel>(u"quarn_client_name"_s)->text(), u"Jan Kowalski"_s);

    // +50, then undo: two entries, each with its own id, the second taking the first back.
    tap(onPage(u"quarn_ammo_a1_plus50"_s));
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_undo"_s) != nullptr; }));
    tap(onPage(u"quarn_undo"_s));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received[0].value(u"p_pass"_s), u"tok-axis"_s);
    EXPECT_EQ(received[0].value(u"p_visit"_s), u"v1"_s);
    EXPECT_EQ(received[0].value(u"p_ammo_type_id"_s), u"a1"_s);
    EXPECT_EQ(received[0].value(u"p_delta"_s), 50);
    EXPECT_EQ(received[0].value(u"p_lane_id"_s), u"l1"_s);
    EXPECT_EQ(received[1].value(u"p_delta"_s), -50);
    EXPECT_NE(received[0].value(u"p_client_entry_id"_s), received[1].value(u"p_client_entry_id"_s));

    // The connection goes: +1 waits on the device and says so.
    online = false;
    tap(onPage(u"quarn_ammo_a1"_s)->findChild<QWidget*>(u"quarn_stepper_plus"_s));
    ASSERT_TRUE(waitUntil([&] {
        QWidget* status = onPage(u"quarn_axis_status"_s);
        return status && status->accessibleName().contains(u"Waiting to be sent: 1"_s);
    }));
    // The delivered entries leave the stored queue; the new one is in it.
    EXPECT_TRUE(waitUntil([&] { return storedQueue().size() == 1; }));

    // Back online: the periodic refresh delivers it.
    online = true;
    ASSERT_TRUE(waitUntil([&] { return received.size() == 3 && onPage(u"quarn_axis_status"_s) == nullptr; }));
    EXPECT_EQ(received[2].value(u"p_delta"_s), 1);
    EXPECT_TRUE(waitUntil([&] { return storedQueue().isEmpty(); }));

    // One more entry while offline, then end work: the first question offers to stay, the second
    // ends the pass; the entry stays stored under its owner.
    online = false;
    tap(onPage(u"quarn_ammo_a1"_s)->findChild<QWidget*>(u"quarn_stepper_plus"_s));
    ASSERT_TRUE(waitUntil([&] {
        QWidget* status = onPage(u"quarn_axis_status"_s);
        return status && status->accessibleName().contains(u"Waiting to be sent: 1"_s);
    }));
    tap(onPage(u"quarn_axis_visit_back"_s));
    ASSERT_TRUE(waitUntil([&] { return page() == nullptr; }));
    click(u"quarn_end_work"_s);
    answerDialog(u"End work"_s, false); // "End anyway"
    answerDialog(u"End without sending?"_s, true); // "Yes, end"
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_logout"_s) > 0; }, 15s));
    EXPECT_EQ(server.lastRpc(u"quarn_logout"_s).json().value(u"p_pass"_s), u"tok-axis"_s);
    EXPECT_TRUE(waitUntil([&] { return shown(u"quarn_mode_axis"_s) == nullptr; }));
    const QList<QuarnShotEntry> kept = storedQueue();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].ownerKey, u"a:act-1|ven-1"_s);
}

TEST_F(FiringLineFlow, EndingWorkWithNothingUnsentAsksOnceAndCancelKeepsThePass)
{
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_axis_visit_v1"_s));

    click(u"quarn_end_work"_s);
    answerDialog(u"End work"_s, false);
    drainEvents();
    EXPECT_EQ(calls(u"quarn_logout"_s), 0);
    EXPECT_NE(shown(u"quarn_mode_axis"_s), nullptr);

    // Nothing waits to be sent: the one question's confirm ends the pass, with no second question.
    click(u"quarn_end_work"_s);
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible() && dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s);
    }));
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s)->text(), u"Yes, end"_s);
    tap(dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s));
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_logout"_s) == 1; }, 15s));
    EXPECT_EQ(server.lastRpc(u"quarn_logout"_s).json().value(u"p_pass"_s), u"tok-axis"_s);
    EXPECT_TRUE(waitUntil([&] { return shown(u"quarn_mode_axis"_s) == nullptr; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The visit page opens from the visit's tile and closes by its back action, by Escape, and by
// ending the visit; a refused end keeps it open with the reason on it; its lane picker moves the
// visit.
TEST_F(FiringLineFlow, TheVisitPageMovesAndEndsTheVisitAndClosesEveryWay)
{
    startProgram();
    for (const bool escape : { false, true }) {
        ASSERT_TRUE(openVisit());
        if (escape)
            pressKey(Qt::Key_Escape);
        else
            tap(onPage(u"quarn_axis_visit_back"_s));
        ASSERT_TRUE(waitUntil([&] { return page() == nullptr; })) << (escape ? "Escape" : "back");
    }

    // The lane picker closed by Escape or a tap beside it moves nothing; a lane chosen in it moves
    // the visit there.
    // As the server does, the list answers with the lane the visit was moved to: the list is
    // read again every 150 ms here, and a stale answer would move it back on the page.
    auto laneId = std::make_shared<QString>(u"l1"_s);
    auto left = std::make_shared<bool>(false);
    server.respondRpc(u"quarn_visit_set_lane"_s, [laneId](const FakeRequest& request) {
        *laneId = request.json().value(u"p_lane_id"_s).toString();
        return FakeReply::json(QJsonObject { { u"ok"_s, true } });
    });
    server.respondRpc(u"quarn_pool"_s, [laneId, left](const FakeRequest&) {
        if (*left)
            return FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"visits"_s, QJsonArray {} } });
        QJsonObject visit = visitJson(u"v1"_s, u"Jan"_s, u"Kowalski"_s);
        visit.insert(u"lane_id"_s, *laneId);
        visit.insert(u"lane_name"_s, *laneId == u"l2"_s ? u"2"_s : u"1"_s);
        return FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"visits"_s, QJsonArray { visit } } });
    });
    ASSERT_TRUE(openVisit());
    for (const bool escape : { true, false }) {
        tap(onPage(u"quarn_client_lane"_s));
        QWidget* picker = waitFor(u"zelmor-picker-sheet"_s);
        ASSERT_TRUE(picker);
        if (escape)
            pressKey(Qt::Key_Escape);
        else // a tap on the dimmed page above the sheet
            QTest::mouseClick(picker->window(), Qt::LeftButton, {}, QPoint(8, 8));
        ASSERT_TRUE(waitUntil([&] { return !shown(u"zelmor-picker-sheet"_s); })) << escape;
        EXPECT_NE(page(), nullptr) << "the picker closes, not the page under it";
    }
    EXPECT_EQ(calls(u"quarn_visit_set_lane"_s), 0);
    tap(onPage(u"quarn_client_lane"_s));
    auto* sheet = waitFor<kit::ZelmorPickerSheet>(u"zelmor-picker-sheet"_s);
    ASSERT_TRUE(sheet);
    const QModelIndex second = sheet->model()->index(2, 0);
    ASSERT_EQ(second.data().toString(), u"2"_s);
    QTest::mouseClick(
        sheet->list()->viewport(), Qt::LeftButton, {}, sheet->list()->visualRect(second).center());
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_visit_set_lane"_s) == 1; }));
    EXPECT_EQ(server.lastRpc(u"quarn_visit_set_lane"_s).json().value(u"p_lane_id"_s), u"l2"_s);
    EXPECT_EQ(server.lastRpc(u"quarn_visit_set_lane"_s).json().value(u"p_visit"_s), u"v1"_s);
    ASSERT_TRUE(waitUntil([&] {
        auto* lane = onPage<kit::ZelmorSelectField>(u"quarn_client_lane"_s);
        return lane && lane->valueText() == u"2"_s;
    }));

    // An unpaid bill refuses the end: the page stays and says why.
    server.onceRpc(u"quarn_visit_leave"_s,
        FakeReply::json(QJsonObject { { u"ok"_s, false }, { u"error"_s, u"bill_unpaid"_s } }));
    tap(onPage(u"quarn_client_leaves"_s));
    answerDialog(u"Client finished shooting"_s, true);
    ASSERT_TRUE(waitUntil([&] {
        auto* message = onPage<QLabel>(u"quarn_axis_message"_s);
        return message
            && message->text() == u"This client still has a bill to pay. Send them to the service desk."_s;
    }));
    EXPECT_NE(page(), nullptr);

    // Ended: the page closes and the visit leaves the list.
    server.respondRpc(u"quarn_visit_leave"_s, [left](const FakeRequest&) {
        *left = true;
        return FakeReply::json(QJsonObject { { u"ok"_s, true } });
    });
    tap(onPage(u"quarn_client_leaves"_s));
    answerDialog(u"Client finished shooting"_s, true);
    ASSERT_TRUE(waitUntil([&] { return page() == nullptr; }));
    EXPECT_EQ(calls(u"quarn_visit_leave"_s), 2);
    EXPECT_EQ(server.lastRpc(u"quarn_visit_leave"_s).json().value(u"p_visit"_s), u"v1"_s);
    EXPECT_TRUE(waitUntil([&] { return shown(u"quarn_axis_visit_v1"_s) == nullptr; }));
}

// The pass is refreshed every minute while the firing line is open. A refresh that renews the token,
// or one that gives the pass the actor identifier it lacked, keeps the same person at work: the list
// goes on following the server, an entry made before the refresh is delivered after it, and new
// entries go under the present pass.
TEST_F(FiringLineFlow, TheListAndTheEntriesGoOnUnderARefreshedPass)
{
    QJsonObject withoutActor = passReply();
    withoutActor.remove(u"actor_id"_s);
    QJsonObject renewed = passReply();
    renewed.insert(u"pass"_s, u"tok-axis-2"_s);
    const struct {
        const char* name;
        QJsonObject before;
        QJsonObject after;
    } cases[] = {
        { "a renewed token", passReply(), renewed },
        { "an actor identifier added", withoutActor, passReply() },
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        received.clear();
        online = true;
        server.clearRequests();
        kioskPassStored(decodeQuarnPass(change.before));
        // What the server answers; the replies outlive this case.
        struct Served {
            QJsonObject session;
            QJsonArray visits;
        };
        auto served = std::make_shared<Served>(
            Served { change.before, QJsonArray { visitJson(u"v1"_s, u"Jan"_s, u"Kowalski"_s) } });
        server.respondRpc(
            u"quarn_session"_s, [served](const FakeRequest&) { return FakeReply::json(served->session); });
        server.respondRpc(u"quarn_pool"_s, [served](const FakeRequest&) {
            return FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"visits"_s, served->visits } });
        });
        standIns = {
            axisRefreshIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(150ms)),
            passRefreshIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(200ms)),
        };
        startProgram();
        const auto passes = program->startup().scope()->read(quarnPassProvider);

        // One entry waits on the device while the connection is gone.
        ASSERT_TRUE(openVisit());
        online = false;
        tap(onPage(u"quarn_ammo_a1"_s)->findChild<QWidget*>(u"quarn_stepper_plus"_s));
        ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_axis_status"_s) != nullptr; }));
        tap(onPage(u"quarn_axis_visit_back"_s));
        ASSERT_TRUE(waitUntil([&] { return page() == nullptr; }));

        // The server refreshes the pass; then a new visitor comes and the connection returns.
        served->session = change.after;
        ASSERT_TRUE(waitUntil([&] {
            const std::optional<QuarnPass> present = passes->presentPass();
            return present && present->token == change.after.value(u"pass"_s).toString()
                && present->actorId == std::optional<QString>(u"act-1"_s);
        }));
        const QString token = change.after.value(u"pass"_s).toString();
        served->visits.append(visitJson(u"v2"_s, u"Ewa"_s, u"Nowak"_s));
        online = true;
        ASSERT_TRUE(waitFor(u"quarn_axis_visit_v2"_s)) << "the list stopped following the server";
        EXPECT_EQ(server.lastRpc(u"quarn_pool"_s).json().value(u"p_pass"_s), token);
        ASSERT_TRUE(waitUntil([&] { return received.size() == 1; }))
            << "the entry made before the refresh was not delivered";
        EXPECT_EQ(received[0].value(u"p_visit"_s), u"v1"_s);
        EXPECT_EQ(received[0].value(u"p_pass"_s), token);

        // An entry for the new visitor goes under the present pass.
        click(u"quarn_axis_visit_v2"_s);
        ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_ammo_a1_plus50"_s) != nullptr; }));
        tap(onPage(u"quarn_ammo_a1"_s)->findChild<QWidget*>(u"quarn_stepper_plus"_s));
        ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received[1].value(u"p_visit"_s), u"v2"_s);
        EXPECT_EQ(received[1].value(u"p_pass"_s), token);
        EXPECT_TRUE(waitUntil([&] { return storedQueue().isEmpty(); }));
        program.reset();
    }
}

// The header over the firing line shows the present pass: a refresh that moves the end of the
// access or names the person anew is seen at once.
TEST_F(FiringLineFlow, TheHeaderFollowsARefreshedPass)
{
    QJsonObject moved = passReply();
    moved.insert(u"expires_at"_s, u"2030-01-01T17:45:00Z"_s);
    moved.insert(u"person_label"_s, u"Anna Nowak-Kowalska"_s);
    auto served = std::make_shared<QJsonObject>(passReply());
    server.respondRpc(u"quarn_session"_s, [served](const FakeRequest&) { return FakeReply::json(*served); });
    standIns.push_back(
        passRefreshIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(100ms)));
    startProgram();
    const auto until = [&](const QString& iso) {
        return u"Access until "_s
            + QDateTime::fromString(iso, Qt::ISODate).toLocalTime().toString(u"HH:mm"_s);
    };
    auto* header = waitFor<QLabel>(u"quarn_header_until"_s);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text(), until(u"2030-01-01T00:00:00Z"_s));
    QPointer<QWidget> axis = shown(u"quarn_mode_axis"_s);

    *served = moved;
    EXPECT_TRUE(waitUntil([&] {
        auto* label = shown<QLabel>(u"quarn_header_until"_s);
        return label && label->text() == until(u"2030-01-01T17:45:00Z"_s);
    }));
    EXPECT_EQ(shown<QLabel>(u"quarn_header_person"_s)->text(), u"Anna Nowak-Kowalska"_s);
    EXPECT_EQ(shown(u"quarn_mode_axis"_s), axis.data()) << "a refreshed pass keeps its firing line";
}
