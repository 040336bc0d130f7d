// Entries acknowledged by the firing line survive SIGKILL at any moment: a child process adds
// entries through the real controller and prints each one it was told is stored; the test kills it
// at random moments, starts it again, and at the end counts what the server received.
//
// QUARN_AXIS_KILL_ENTRIES and QUARN_AXIS_KILL_MIN_KILLS make a longer run (scripts/axis-kill-test.sh).

#include "core/async/NextEmission.h"
#include "kiosk/AxisFixture.h"
#include "support/ChildProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace {

using namespace axisfx;

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

QCoro::Task<int> writeEntries()
{
    const QString folder = qEnvironmentVariable("QUARN_AXIS_DIR");
    const int toAdd = envNumber("QUARN_AXIS_ADD", 0);
    auto preferences = Preferences::openFile(folder + u"/prefs.ini"_s);
    auto store = std::make_shared<QuarnAxisStore>(std::make_shared<ShotQueueStore>(preferences));
    auto backend = BackendClient::create(QUrl(qEnvironmentVariable("QUARN_AXIS_URL")), u"publishable"_s);
    const QuarnPass pass = axisPass();
    QuarnAxisController::Options options;
    options.refreshInterval = 100ms;
    options.pauseLength = 150ms;
    const auto controller = QuarnAxisController::create(
        QuarnRpcClient { callWithUserClient(backend), 2s }, [pass] { return std::optional(pass); }, store,
        [](PassRefusalReason) -> QCoro::Task<void> { co_return; }, options);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0; i < toAdd; ++i) {
        // Named first: a temporary in an awaited call's arguments is destroyed twice by GCC 12.
        const QString visit = u"v%1"_s.arg(i % 3);
        const QString ammo = u"a%1"_s.arg(i % 2);
        const qint64 delta = 1 + QRandomGenerator::global()->bounded(3);
        const bool stored = co_await controller->addShotEntry(visit, ammo, delta);
        if (!stored)
            co_return 2;
        // The new entry is the last own one the moment its write has been confirmed.
        std::printf("ack %s\n", qPrintable(controller->state().ownEntries.last().entryId));
        std::fflush(stdout);
    }
    while (!store->queue().isEmpty()) {
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(20ms);
        co_await nextEmission(&wait, &QTimer::timeout);
    }
    // The store writes one change after the other: this write ends after the last removal's.
    co_await store->saveMyLane(std::nullopt);
    controller->dispose();
    std::printf("drained\n");
    std::fflush(stdout);
    co_return 0;
}

const bool registered = registerChildProgram("axis_writer", [] { return runTask(writeEntries()); });

// The server's side: it recognises a repeated client entry id, as the real one does. An entry
// that reached it twice under different ids (the same visit, type, delta and creation time) would
// be counted twice.
struct Ledger {
    QSet<QString> accepted;
    QHash<QString, int> idsPerEntry;
    int redeliveries = 0;
    void accept(const QJsonObject& body)
    {
        const QString id = body.value(u"p_client_entry_id"_s).toString();
        if (accepted.contains(id)) {
            ++redeliveries;
            return;
        }
        accepted.insert(id);
        const QString content = body.value(u"p_visit"_s).toString() + u'|'
            + body.value(u"p_ammo_type_id"_s).toString() + u'|'
            + QString::number(body.value(u"p_delta"_s).toInteger()) + u'|'
            + body.value(u"p_client_at"_s).toString();
        ++idsPerEntry[content];
    }
    int countedTwice() const
    {
        int twice = 0;
        for (const int ids : idsPerEntry)
            twice += ids - 1;
        return twice;
    }
};

struct AxisKillTest : AxisFixture {
    QProcess child;
    QSet<QString> acknowledged;
    QByteArray pending;
    bool drained = false;
    bool ready = false;

    void readChild()
    {
        pending += child.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith("ack "))
                acknowledged.insert(QString::fromLatin1(line.mid(4)));
            else if (line == "drained")
                drained = true;
            else if (line == "ready")
                ready = true;
        }
    }
    void launch(int toAdd)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QUARN_TEST_CHILD"_s, u"axis_writer"_s);
        environment.insert(u"QUARN_AXIS_DIR"_s, dir.path());
        environment.insert(u"QUARN_AXIS_URL"_s, server.url().toString());
        environment.insert(u"QUARN_AXIS_ADD"_s, QString::number(toAdd));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pending.clear();
        ready = false;
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForStarted(10000));
    }
    void collect()
    {
        ASSERT_TRUE(waitUntil([&] { return child.state() == QProcess::NotRunning; }, 10s));
        readChild();
    }
};

} // namespace

TEST_F(AxisKillTest, AcknowledgedEntriesReachTheServerExactlyOnceThroughKills)
{
    const int entries = envNumber("QUARN_AXIS_KILL_ENTRIES", 100);
    const int minKills = envNumber("QUARN_AXIS_KILL_MIN_KILLS", 20);
    QRandomGenerator script(20261231);
    Ledger ledger;
    bool answerAll = false;
    serveLanes({ visitJson(u"v0"_s), visitJson(u"v1"_s), visitJson(u"v2"_s) });
    server.respondRpc(u"quarn_shot_add"_s, [&](const FakeRequest& request) {
        const int roll = answerAll ? 0 : int(script.bounded(100));
        if (roll < 55) {
            ledger.accept(request.json());
            return FakeReply::json(ok({ { u"total"_s, 1 } }));
        }
        if (roll < 70) {
            // Stored by the server, but the answer is lost on the way back.
            ledger.accept(request.json());
            return FakeReply::dropped();
        }
        if (roll < 80)
            return FakeReply::dropped();
        if (roll < 90)
            return FakeReply::json(refusal(u"try_again"_s));
        return FakeReply::databaseError(u"unexpected"_s, 500);
    });
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [this] { readChild(); });

    int kills = 0;
    int target = entries;
    QElapsedTimer elapsed;
    elapsed.start();
    while (int(acknowledged.size()) < target || kills < minKills) {
        // Until the kills are done there is always work left to interrupt.
        if (int(acknowledged.size()) >= target)
            target += 10;
        // Shown when the test fails: how far it got.
        std::fprintf(stderr, "%.1f s: %d acknowledged, %d kills\n", double(elapsed.elapsed()) / 1000,
            int(acknowledged.size()), kills);
        launch(target - int(acknowledged.size()));
        // The kill comes at a random moment of the writer's work, however slow its start is.
        ASSERT_TRUE(waitUntil([&] { return ready || child.state() == QProcess::NotRunning; }, 30s));
        const auto lifetime = std::chrono::milliseconds(20 + script.bounded(400));
        waitUntil([&] { return child.state() == QProcess::NotRunning; }, lifetime);
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            ++kills;
        }
        collect();
        ASSERT_FALSE(drained && int(acknowledged.size()) < target) << "the writer stopped early";
        drained = false;
    }

    // The network recovers; one last run delivers what is left and ends by itself.
    answerAll = true;
    launch(0);
    ASSERT_TRUE(waitUntil([&] { return drained; }, 60s));
    collect();
    EXPECT_EQ(child.exitCode(), 0);

    int lost = 0;
    for (const QString& id : acknowledged)
        lost += ledger.accepted.contains(id) ? 0 : 1;
    const int unacknowledged = int(ledger.accepted.size()) - (int(acknowledged.size()) - lost);
    std::printf("[ figures ] entries %d, kills %d, delivered once %d, lost %d, duplicated %d, "
                "repeat deliveries recognised by id %d, stored but killed before acknowledged %d\n",
        int(acknowledged.size()), kills, int(acknowledged.size()) - lost, lost, ledger.countedTwice(),
        ledger.redeliveries, unacknowledged);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(ledger.countedTwice(), 0);
    EXPECT_GE(kills, minKills);
    EXPECT_TRUE(storedQueue().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outboxFile()));
    EXPECT_FALSE(Preferences::openFile(settingsFile)->value(QString::fromLatin1(kShotQueueKey)).isValid());
}
