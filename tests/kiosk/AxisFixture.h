/*
 * Wires a controller to a fake server and a store on temporary files, and builds the passes,
 * replies and entries that tests feed them. Replies are set on the server first; start() then
 * creates the controller, loads the stored queue and refreshes. Results can be read from the
 * controller's state, from the requests the server recorded, or from the files through separately
 * opened preferences. The controller's callbacks read and write the fixture's pass and refusals,
 * so a test can change the pass midway and see each refusal.
 */
#pragma once

// A firing-line controller over FakeBackend, with its data in a temporary settings file.

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcCall.h"
#include "core/store/Preferences.h"
#include "core/store/ShotQueueStore.h"
#include "kiosk/QuarnAxisController.h"
#include "kiosk/QuarnAxisStore.h"
#include "kiosk/ShotQueue.h"
#include "support/FakeBackend.h"
#include "support/RecordingFileCalls.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace axisfx {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// With the default actor and venue the controller gives its entries the owner key "a:act-1|ven-1",
// which is also the default owner in shotEntry(). Another actor gives a pass for which those
// entries belong to someone else.
inline QuarnPass axisPass(const QString& token = u"tok-1"_s, const QString& person = u"Anna Nowak"_s,
    std::optional<QString> actor = u"act-1"_s)
{
    QuarnPass pass;
    pass.token = token;
    pass.mode = KioskMode::axis;
    pass.venueName = u"Range"_s;
    pass.venueId = u"ven-1"_s;
    pass.personName = person;
    pass.actorId = actor;
    pass.validUntil = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    return pass;
}

// The flag is inserted last, so it replaces any "ok" among the given fields.
inline QJsonObject ok(QJsonObject fields = {})
{
    fields.insert(u"ok"_s, true);
    return fields;
}

inline QJsonObject refusal(const QString& code)
{
    return QJsonObject { { u"ok"_s, false }, { u"error"_s, code } };
}

// The lane name is built from the id, "Lane l1" for l1, and so differs from the catalogue's "Lane
// 1". Tests rely on this to tell where a shown name came from.
inline QJsonObject visitJson(const QString& id, const QString& lane = u"l1"_s, QJsonArray shots = {})
{
    return QJsonObject { { u"visit_id"_s, id }, { u"first_name"_s, u"jan"_s },
        { u"last_name"_s, u"kowalski"_s }, { u"lane_id"_s, lane }, { u"lane_name"_s, u"Lane "_s + lane },
        { u"shots"_s, shots } };
}

// For example, a1 with 3 becomes one object with ammo_type_id "a1" and total 3, the form in which
// a visit lists its shots.
inline QJsonArray totals(std::initializer_list<std::pair<QString, int>> items)
{
    QJsonArray list;
    for (const auto& [id, total] : items)
        list.append(QJsonObject { { u"ammo_type_id"_s, id }, { u"total"_s, total } });
    return list;
}

// The order of the members matters, as they are initialised from top to bottom: the folder before
// the settings path, the path before the preferences, and the preferences and file calls before
// the store. Destruction runs in reverse, so the fixture lets go of the controller before the pass
// and refusals its callbacks use.
struct AxisFixture : ::testing::Test {
    QTemporaryDir dir;
    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    QString settingsFile = dir.filePath(u"prefs.ini"_s);
    std::shared_ptr<Preferences> preferences = Preferences::openFile(settingsFile);
    // Every file call of the store; failWrites makes its writes fail, as on a full disk.
    std::shared_ptr<RecordingFileCalls> files = std::make_shared<RecordingFileCalls>();
    // Refers to the flag inside files, so setting it also affects stores already made.
    std::atomic<bool>& failWrites = files->failWrites;
    std::shared_ptr<QuarnAxisStore> store = makeStore();
    std::optional<QuarnPass> pass = axisPass();
    QList<PassRefusalReason> refusals;
    std::shared_ptr<QuarnAxisController> controller;

    // Calling this again gives a fresh store over the same data, which is how a test imitates a
    // restart.
    std::shared_ptr<QuarnAxisStore> makeStore()
    {
        return std::make_shared<QuarnAxisStore>(std::make_shared<ShotQueueStore>(preferences), files);
    }
    QString outboxFile() const { return ShotQueueStore::outboxFileBeside(settingsFile); }

    QuarnRpcClient client() { return QuarnRpcClient { callWithUserClient(backend), 2s }; }

    // A controller driven by the test: no timer, no start of its own.
    std::shared_ptr<QuarnAxisController> make(QuarnAxisController::Options options = {})
    {
        // Set after the caller's options are taken, so it overrides whatever they say.
        options.autoStart = false;
        return QuarnAxisController::create(
            client(), [this] { return pass; }, store,
            [this](PassRefusalReason reason) -> QCoro::Task<void> {
                refusals << reason;
                co_return;
            },
            options);
    }

    // The controller with the stored queue loaded and one refresh done.
    void start(QuarnAxisController::Options options = {})
    {
        controller = make(options);
        // The queue comes first, so entries from an earlier run are already in the state when the
        // list arrives.
        runTask(controller->loadAxisQueueState());
        runTask(controller->refreshAxis());
    }

    void serveLanes(QJsonArray visits = { visitJson(u"v1"_s) })
    {
        // The catalogue is the same whatever visits are given: lane l1 and types a1 and a2. Any
        // other lane id is unknown to the controller.
        server.onRpc(u"quarn_catalog"_s,
            ok({ { u"lanes"_s,
                     QJsonArray { QJsonObject { { u"id"_s, u"l1"_s }, { u"name"_s, u"Lane 1"_s } } } },
                { u"ammo_types"_s,
                    QJsonArray { QJsonObject { { u"id"_s, u"a1"_s }, { u"name"_s, u"9 mm"_s } },
                        QJsonObject { { u"id"_s, u"a2"_s }, { u"name"_s, u".22"_s } } } } }));
        server.onRpc(u"quarn_pool"_s, ok({ { u"visits"_s, visits } }));
    }

    // The stored queue as another program would read it from the files.
    QList<QuarnShotEntry> storedQueue() const
    {
        return loadShotQueue(ShotQueueStore(Preferences::openFile(settingsFile)));
    }
    // Stores the queue as if the program had written it, the rest of the data kept.
    void storeQueue(const QList<QuarnShotEntry>& entries)
    {
        // The record written below holds all of the store's data, so the rest is read first and
        // only the queue replaced.
        AxisLocalData data = readAxisStoredData(ShotQueueStore(Preferences::openFile(settingsFile))).data;
        data.queue = entries;
        QFile file(outboxFile());
        // Truncating leaves this record as the file's whole content. A failed assertion ends this
        // helper only; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(axisSnapshotRecord(data) + '\n');
    }
    // A queue as an earlier version kept it, in the preferences.
    void storeEarlierQueue(const QList<QuarnShotEntry>& entries)
    {
        preferences->setText(QString::fromLatin1(kShotQueueKey), shotQueueText(entries));
        preferences->sync();
    }

    QList<QJsonObject> sentShots() const
    {
        QList<QJsonObject> bodies;
        for (const FakeRequest& request : server.requestsTo(FakeBackend::rpcPath(u"quarn_shot_add"_s)))
            bodies << request.json();
        return bodies;
    }
    // Counts from the start of the test, including the calls made by start(). Setting a new reply
    // does not reset it, so tests compare with an earlier count.
    int callsTo(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }
};

inline QuarnShotEntry shotEntry(const QString& id, const QString& visit, const QString& ammo, qint64 delta,
    const QString& owner = u"a:act-1|ven-1"_s, std::optional<QString> lane = std::nullopt)
{
    QuarnShotEntry entry;
    entry.entryId = id;
    entry.visitId = visit;
    entry.ammoTypeId = ammo;
    entry.delta = delta;
    entry.laneId = lane;
    entry.ownerKey = owner;
    entry.ownerName = u"Anna Nowak"_s;
    return entry;
}

// Keeps the order, so comparing two results also checks the sequence of the entries.
inline QStringList idsOf(const QList<QuarnShotEntry>& entries)
{
    QStringList ids;
    for (const QuarnShotEntry& entry : entries)
        ids << entry.entryId;
    return ids;
}

} // namespace axisfx
