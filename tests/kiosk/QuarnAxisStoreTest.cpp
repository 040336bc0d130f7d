#include "kiosk/AxisFixture.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

using namespace axisfx;

struct QuarnAxisStoreTest : AxisFixture {
    QStringList asideKeys() const
    {
        QStringList keys;
        for (const QString& key : Preferences::openFile(settingsFile)->keys()) {
            if (key.startsWith(QString::fromLatin1(kUnreadableQueuePrefix)))
                keys << key;
        }
        return keys;
    }
    QString storedText(const QString& key) const
    {
        return Preferences::openFile(settingsFile)->value(key).toString();
    }
};

} // namespace

TEST_F(QuarnAxisStoreTest, UnreadableQueueIsKeptAsideBeforeItIsReplaced)
{
    const QString broken
        = uR"([{"entry_id":"e1","visit_id":"v1","ammo_type_id":"a1","delta":2},{"entry_id":)"_s;
    preferences->setText(QString::fromLatin1(kShotQueueKey), broken);
    preferences->sync();

    // What can be read goes on; nothing is written until there is something to write.
    EXPECT_EQ(idsOf(store->queue()), QStringList { u"e1"_s });
    EXPECT_EQ(storedText(QString::fromLatin1(kShotQueueKey)), broken);
    EXPECT_TRUE(asideKeys().isEmpty());

    // The first write that fails keeps both texts where they were.
    *failWrites = true;
    EXPECT_NE(failureOf(store->appendShot(shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 1))), nullptr);
    EXPECT_EQ(storedText(QString::fromLatin1(kShotQueueKey)), broken);
    EXPECT_TRUE(asideKeys().isEmpty());

    *failWrites = false;
    runTask(store->appendShot(shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 1)));
    const QStringList aside = asideKeys();
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(storedText(aside[0]), broken);
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e1"_s, u"e3"_s }));

    // A later unreadable queue is kept under a key of its own.
    preferences->setText(QString::fromLatin1(kShotQueueKey), u"{not json"_s);
    preferences->sync();
    store = makeStore();
    EXPECT_TRUE(store->queue().isEmpty());
    runTask(store->appendShot(shotEntry(u"e4"_s, u"v1"_s, u"a1"_s, 1)));
    EXPECT_EQ(asideKeys().size(), 2);
    EXPECT_EQ(storedText(aside[0]), broken);
}

TEST_F(QuarnAxisStoreTest, QueueFileCutAnywhereKeepsEveryEntryBeforeTheCut)
{
    for (int i = 0; i < 12; ++i)
        runTask(store->appendShot(shotEntry(u"e%1"_s.arg(i), u"v1"_s, u"a1"_s, i + 1)));
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    const QList<QuarnShotEntry> written = storedQueue();
    ASSERT_EQ(written.size(), 12);

    QRandomGenerator random(20261231);
    for (int round = 0; round < 25; ++round) {
        const qsizetype cut = random.bounded(qsizetype(1), whole.size());
        SCOPED_TRACE(cut);
        QTemporaryDir cutDir;
        const QString cutFile = cutDir.filePath(u"prefs.ini"_s);
        QFile out(cutFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(whole.left(cut));
        out.close();
        const QByteArray kept = whole.left(cut);

        auto cutPreferences = Preferences::openFile(cutFile);
        QuarnAxisStore cutStore(std::make_shared<ShotQueueStore>(cutPreferences));
        const QList<QuarnShotEntry> read = cutStore.queue();
        // Every entry whose stored object lies wholly before the cut is read back, in order.
        qsizetype expected = 0;
        for (const QuarnShotEntry& entry : written) {
            const QByteArray end = "\\\"created_at\\\":null}";
            const qsizetype at
                = kept.indexOf(QByteArray("\\\"entry_id\\\":\\\"") + entry.entryId.toLatin1() + "\\\"");
            if (at < 0 || kept.indexOf(end, at) < 0)
                break;
            ++expected;
        }
        ASSERT_EQ(read.size(), expected);
        for (qsizetype i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], written[i]);

        // The cut text itself survives the next write, under its own key.
        const QString cutText = cutPreferences->value(QString::fromLatin1(kShotQueueKey)).toString();
        runTask(cutStore.appendShot(shotEntry(u"after"_s, u"v1"_s, u"a1"_s, 1)));
        if (cutText.isEmpty() || readShotQueueText(cutText).whole)
            continue;
        QStringList aside;
        for (const QString& key : Preferences::openFile(cutFile)->keys()) {
            if (key.startsWith(QString::fromLatin1(kUnreadableQueuePrefix)))
                aside << key;
        }
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(Preferences::openFile(cutFile)->value(aside[0]).toString(), cutText);
    }
}

TEST_F(QuarnAxisStoreTest, QuietChangeThatCannotBeWrittenLeavesTheStoredQueue)
{
    runTask(store->appendShot(shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1)));
    runTask(store->appendShot(shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 1)));

    *failWrites = true;
    runTask(store->removeShots({ u"e1"_s }));
    EXPECT_EQ(idsOf(store->queue()), QStringList { u"e2"_s });
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e1"_s, u"e2"_s }));

    // The next write that succeeds carries the whole queue.
    *failWrites = false;
    runTask(store->appendShot(shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 1)));
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e2"_s, u"e3"_s }));
}

TEST_F(QuarnAxisStoreTest, SettingsFileThatCannotBeWrittenFailsTheWrite)
{
    // A folder where the settings file should be is taken by a file, so nothing can be saved there.
    QFile blocker(dir.filePath(u"blocked"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QuarnAxisStore::Writer writer
        = QuarnAxisStore::settingsFileWriter(dir.filePath(u"blocked/prefs.ini"_s));
    EXPECT_THROW(writer({ PreferenceWrite { u"quarn_axis_queue"_s, u"[]"_s } }), PreferencesError);
}
