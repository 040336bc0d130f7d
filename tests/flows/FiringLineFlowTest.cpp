// A firing-line pass over FakeBackend through the program's root view: the list, a visit, a quick
// add taken back, an entry made while the connection is gone and delivered when it returns, and
// the end of work with entries still unsent, which stay stored for their owner.

#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "core/store/StoreProviders.h"
#include "core/store/StoredKeys.h"
#include "kiosk/AxisProviders.h"
#include "kiosk/QuarnPass.h"
#include "kiosk/ShotQueue.h"
#include "shell/rootapp/RootApp.h"
#include "support/FakeBackend.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QJsonObject passReply()
{
    return QJsonObject { { u"ok"_s, true }, { u"kind"_s, u"helper"_s }, { u"pass"_s, u"tok-axis"_s },
        { u"venue_name"_s, u"Range"_s }, { u"venue_id"_s, u"ven-1"_s },
        { u"person_label"_s, u"Anna Nowak"_s }, { u"actor_id"_s, u"act-1"_s },
        { u"expires_at"_s, u"2030-01-01T00:00:00Z"_s } };
}

class FiringLineFlow : public ::testing::Test {
protected:
    FiringLineFlow()
    {
        keys->entries.insert(QString::fromLatin1(kQuarnPassKey), passToJson(decodeQuarnPass(passReply())));
        backend.onRpc(u"quarn_session"_s, passReply());
        backend.onRpc(u"quarn_catalog"_s,
            QJsonObject { { u"ok"_s, true },
                { u"lanes"_s, QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"1"_s } } } },
                { u"ammo_types"_s,
                    QJsonArray { QJsonObject {
                        { u"id"_s, u"a1"_s }, { u"name"_s, u"9 mm"_s }, { u"caliber"_s, u"9x19"_s } } } } });
        backend.onRpc(u"quarn_pool"_s,
            QJsonObject { { u"ok"_s, true },
                { u"visits"_s,
                    QJsonArray { QJsonObject { { u"visit_id"_s, u"v1"_s }, { u"first_name"_s, u"Jan"_s },
                        { u"last_name"_s, u"Kowalski"_s }, { u"lane_id"_s, u"l1"_s },
                        { u"lane_name"_s, u"1"_s }, { u"shots"_s, QJsonArray {} } } } } });
        backend.respondRpc(u"quarn_shot_add"_s, [this](const FakeRequest& request) {
            if (!online)
                return FakeReply::dropped();
            received << request.json();
            return FakeReply::json(QJsonObject { { u"ok"_s, true }, { u"total"_s, 0 } });
        });
        backend.onRpc(u"quarn_logout"_s, QJsonObject { { u"ok"_s, true } });
    }
    ~FiringLineFlow() override
    {
        root.reset();
        scope.reset();
    }

    void startProgram()
    {
        client = BackendClient::create(backend.url(), u"publishable"_s);
        std::vector<ProviderOverride> overrides {
            preferencesProvider.overrideWithValue(Preferences::openFile(dir.filePath(u"prefs.ini"_s))),
            secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(keys)),
            backendClientProvider.overrideWithValue(client),
            axisRefreshIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(150ms)),
        };
        scope = std::make_unique<AppScope>(std::move(overrides));
        root = std::make_unique<RootApp>(*scope, appRootScreenWiring(*scope));
        root->resize(1280, 800);
        root->show();
    }
    QWidget* page() const
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"quarn_axis_visit_dialog"_s && top->isVisible())
                return top;
        }
        return nullptr;
    }
    // The shown control with the key: a rebuilt page may still hold the old one, hidden, until the
    // event loop deletes it.
    template<class W = QWidget> W* onPage(const QString& key) const
    {
        if (!page())
            return nullptr;
        for (W* widget : page()->findChildren<W*>(key)) {
            if (widget->isVisibleTo(page()))
                return widget;
        }
        return nullptr;
    }
    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    static bool shows(QWidget* dialog, const QString& text)
    {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == text)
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
        click(dialog->findChild<QPushButton*>(confirm ? u"quarn-confirm-ok"_s : u"quarn-confirm-cancel"_s));
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() != dialog; }));
    }
    QList<QuarnShotEntry> storedQueue() const
    {
        return loadShotQueue(ShotQueueStore(Preferences::openFile(dir.filePath(u"prefs.ini"_s))));
    }

    QTemporaryDir dir;
    FakeBackend backend;
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    std::shared_ptr<BackendClient> client;
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<RootApp> root;
    bool online = true;
    QList<QJsonObject> received;
};

} // namespace

TEST_F(FiringLineFlow, CountsAVisitThroughALostConnectionAndEndsWorkKeepingWhatIsUnsent)
{
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return root->findChild<QWidget*>(u"quarn_axis_visit_v1"_s) != nullptr; }));
    click(root->findChild<QWidget*>(u"quarn_axis_visit_v1"_s));
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_ammo_a1_plus50"_s) != nullptr; }));
    EXPECT_EQ(onPage<QLabel>(u"quarn_client_name"_s)->text(), u"Jan Kowalski"_s);

    // +50, then undo: two entries, each with its own id, the second taking the first back.
    click(onPage(u"quarn_ammo_a1_plus50"_s));
    ASSERT_TRUE(waitUntil([&] { return onPage(u"quarn_undo"_s) != nullptr; }));
    click(onPage(u"quarn_undo"_s));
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
    click(onPage(u"quarn_ammo_a1"_s)->findChild<QWidget*>(u"quarn_stepper_plus"_s));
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
    click(onPage(u"quarn_ammo_a1"_s)->findChild<QWidget*>(u"quarn_stepper_plus"_s));
    ASSERT_TRUE(waitUntil([&] {
        QWidget* status = onPage(u"quarn_axis_status"_s);
        return status && status->accessibleName().contains(u"Waiting to be sent: 1"_s);
    }));
    click(onPage(u"quarn_axis_visit_back"_s));
    ASSERT_TRUE(waitUntil([&] { return page() == nullptr; }));
    click(root->findChild<QWidget*>(u"quarn_end_work"_s));
    answerDialog(u"End work"_s, false); // "End anyway"
    answerDialog(u"End without sending?"_s, true); // "Yes, end"
    ASSERT_TRUE(waitUntil(
        [&] { return !backend.requestsTo(FakeBackend::rpcPath(u"quarn_logout"_s)).isEmpty(); }, 15s));
    EXPECT_EQ(backend.lastRpc(u"quarn_logout"_s).json().value(u"p_pass"_s), u"tok-axis"_s);
    EXPECT_TRUE(waitUntil([&] { return root->findChild<QWidget*>(u"quarn_mode_axis"_s) == nullptr; }));
    const QList<QuarnShotEntry> kept = storedQueue();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].ownerKey, u"a:act-1|ven-1"_s);
}

TEST_F(FiringLineFlow, EndingWorkWithNothingUnsentAsksOnceAndCancelKeepsThePass)
{
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return root->findChild<QWidget*>(u"quarn_axis_visit_v1"_s) != nullptr; }));
    const auto logouts = [&] { return backend.requestsTo(FakeBackend::rpcPath(u"quarn_logout"_s)).size(); };

    click(root->findChild<QWidget*>(u"quarn_end_work"_s));
    answerDialog(u"End work"_s, false);
    drainEvents();
    EXPECT_EQ(logouts(), 0);
    EXPECT_NE(root->findChild<QWidget*>(u"quarn_mode_axis"_s), nullptr);

    // Nothing waits to be sent: the one question's confirm ends the pass, with no second question.
    click(root->findChild<QWidget*>(u"quarn_end_work"_s));
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible() && dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s);
    }));
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s)->text(), u"Yes, end"_s);
    click(dialog->findChild<QPushButton*>(u"quarn-confirm-ok"_s));
    ASSERT_TRUE(waitUntil([&] { return logouts() == 1; }, 15s));
    EXPECT_EQ(backend.lastRpc(u"quarn_logout"_s).json().value(u"p_pass"_s), u"tok-axis"_s);
    EXPECT_TRUE(waitUntil([&] { return root->findChild<QWidget*>(u"quarn_mode_axis"_s) == nullptr; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
