/*
 * Checks what the outbox of unsent shots leaves on disk after writes that succeed, writes that
 * fail and files that are damaged. The store keeps its data in a file of line records, while the
 * preferences may still hold a queue from before; the first write that succeeds moves that queue
 * into the file. Most tests put data on disk, write through the fixture's store and then read the
 * same files back, so that they compare what is stored and not what is in memory. The fixture's
 * failWrites switch and its log of file calls are shared by the steps of a test. Once a store has
 * been used, bytes changed behind it call for a new one from makeStore.
 */
#include "core/errors/ErrorReporter.h"
#include "core/store/AppendJournal.h"
#include "kiosk/AxisFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <functional>

namespace {

using namespace axisfx;

struct QuarnAxisStoreTest : AxisFixture {
    // Finds texts set aside in the preferences by their key prefix, since the rest of the key is
    // not fixed.
    QStringList asideKeys() const
    {
        QStringList keys;
        for (const QString& key : Preferences::openFile(settingsFile)->keys()) {
            if (key.startsWith(QString::fromLatin1(kUnreadableQueuePrefix)))
                keys << key;
        }
        return keys;
    }
    // Returns bare names without the folder, so a caller has to join them to the folder's path
    // before opening them.
    QStringList asideFiles() const
    {
        return QDir(dir.path()).entryList({ QFileInfo(outboxFile()).fileName() + u".unreadable-*"_s });
    }
    // A missing key gives an empty string, the same as a stored empty text.
    QString storedText(const QString& key) const
    {
        return Preferences::openFile(settingsFile)->value(key).toString();
    }
    // A missing file and an empty one both give an empty array; callers that must tell them apart
    // check for existence.
    QByteArray fileBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces the whole content. A failed ASSERT leaves only this helper, and the calling test
    // runs on.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // What a new store on the same files reads.
    AxisLocalData reread()
    {
        // This store is built from the settings path alone and shares nothing in memory with the
        // fixture's store, so whatever it returns was on disk.
        QuarnAxisStore again(std::make_shared<ShotQueueStore>(Preferences::openFile(settingsFile)));
        return AxisLocalData { again.queue(), again.loadRecentAmmo(), again.loadMyLane() };
    }
};

// One record that adds a single entry. The line break that completes a record is not part of it,
// so a caller writing a file adds its own.
QByteArray entryRecord(const QuarnShotEntry& entry)
{
    AxisChange change;
    change.added = { entry };
    return axisChangeRecord(change);
}

} // namespace

TEST_F(QuarnAxisStoreTest, EarlierQueueInThePreferencesIsCarriedOverOnceAndWhole)
{
    const QList<QuarnShotEntry> earlier
        = { shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 2), shotEntry(u"e2"_s, u"v2"_s, u"a2"_s, -1) };
    storeEarlierQueue(earlier);
    preferences->setText(QString::fromLatin1(kRecentAmmoKey), uR"(["a2","a1"])"_s);
    preferences->setText(QString::fromLatin1(kMyLaneKey), u"l3"_s);
    preferences->setText(u"theme_mode"_s, u"light"_s);
    preferences->sync();

    EXPECT_EQ(store->queue(), earlier);
    EXPECT_EQ(store->loadRecentAmmo(), (QStringList { u"a2"_s, u"a1"_s }));
    EXPECT_EQ(store->loadMyLane(), u"l3"_s);
    EXPECT_EQ(loadShotQueue(ShotQueueStore(preferences)), earlier) << "the start screen counts them too";

    // A write that fails moves nothing: the preferences keep the only copy.
    failWrites = true;
    // An outbox file left behind by the failed write would hide the earlier queue at the next
    // start, because an existing file wins over the preferences.
    EXPECT_NE(failureOf(store->appendShot(shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 1))), nullptr);
    EXPECT_FALSE(QFileInfo::exists(outboxFile()));
    EXPECT_EQ(idsOf(loadShotQueue(ShotQueueStore(Preferences::openFile(settingsFile)))),
        (QStringList { u"e1"_s, u"e2"_s }));

    failWrites = false;
    // e3 is missing from the result below: an append that failed is not kept in memory either, so
    // this write does not bring it along.
    runTask(store->appendShot(shotEntry(u"e4"_s, u"v1"_s, u"a1"_s, 1)));
    const AxisLocalData carried = reread();
    EXPECT_EQ(idsOf(carried.queue), (QStringList { u"e1"_s, u"e2"_s, u"e4"_s }));
    EXPECT_EQ(carried.recentAmmo, (QStringList { u"a2"_s, u"a1"_s }));
    EXPECT_EQ(carried.myLane, u"l3"_s);
    // Only once the file holds the data do the preferences let it go; their other keys stay.
    const auto after = Preferences::openFile(settingsFile);
    for (const char* key : { kShotQueueKey, kRecentAmmoKey, kMyLaneKey })
        EXPECT_FALSE(after->value(QString::fromLatin1(key)).isValid()) << key;
    EXPECT_EQ(after->value(u"theme_mode"_s).toString(), u"light"_s);

    // From now on the outbox never writes the preferences.
    const QByteArray settingsBefore = fileBytes(settingsFile);
    runTask(store->removeShots({ u"e1"_s }));
    runTask(store->saveMyLane(std::nullopt));
    runTask(store->storeRecentAmmo({ u"a1"_s }));
    EXPECT_EQ(fileBytes(settingsFile), settingsBefore);
    // Dropping the first of e1, e2 and e4 leaves e2 and e4, next to the new ammo list and no lane.
    EXPECT_EQ(reread(), (AxisLocalData { carried.queue.mid(1), { u"a1"_s }, std::nullopt }));
}

TEST_F(QuarnAxisStoreTest, CopyLeftInThePreferencesBesideTheFileIsIgnoredAndRemoved)
{
    // A stop between the file's first write and the preferences' clean-up leaves both.
    runTask(store->appendShot(shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1)));
    // The file now exists and holds an empty queue. That differs from no file at all, where the
    // preferences' queue would be taken.
    runTask(store->removeShots({ u"e1"_s }));
    storeEarlierQueue(
        { shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1), shotEntry(u"stale"_s, u"v1"_s, u"a1"_s, 1) });

    store = makeStore();
    EXPECT_TRUE(store->queue().isEmpty()) << "a delivered entry is not sent again";
    files->clear();
    // The leftover copy must be gone after this write; if it stayed, losing the file later would
    // bring e1 and stale back to be sent.
    runTask(store->appendShot(shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 1)));
    EXPECT_FALSE(Preferences::openFile(settingsFile)->value(QString::fromLatin1(kShotQueueKey)).isValid());
    EXPECT_EQ(idsOf(reread().queue), QStringList { u"e2"_s });
}

namespace {

// One way of damaging stored data, with the place its text must end up. The name becomes part of
// the test's name, so it may hold only letters, digits and underscores and must be unique.
struct UnreadableCase {
    const char* name;
    // Stores data of which only e1 reads.
    std::function<void(QuarnAxisStoreTest&)> storeBroken;
    // The texts kept aside.
    std::function<QStringList(QuarnAxisStoreTest&)> keptAside;
};

QStringList keptInPreferences(QuarnAxisStoreTest& t)
{
    QStringList texts;
    for (const QString& key : t.asideKeys())
        texts << t.storedText(key);
    return texts;
}

// Decodes the bytes the same way as storedNow does, so the two texts can be compared even when the
// bytes are no proper text.
QStringList keptInFiles(QuarnAxisStoreTest& t)
{
    QStringList texts;
    for (const QString& name : t.asideFiles())
        texts << QString::fromUtf8(t.fileBytes(t.dir.filePath(name)));
    return texts;
}

QuarnShotEntry firstEntry()
{
    return shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 2);
}

// The cases cover both places a queue can lie in: one damages the preferences, two the file. Each
// keeps e1 whole in front of the damage.
const UnreadableCase kUnreadable[] {
    { "PreferencesQueueCutShort",
        [](QuarnAxisStoreTest& t) {
            // The text stops inside the second object, right after its key, so only the object of
            // e1 is complete.
            t.preferences->setText(QString::fromLatin1(kShotQueueKey),
                uR"([{"entry_id":"e1","visit_id":"v1","ammo_type_id":"a1","delta":2},{"entry_id":)"_s);
            t.preferences->sync();
        },
        keptInPreferences },
    { "FileRecordThatDoesNotRead",
        [](QuarnAxisStoreTest& t) {
            AxisLocalData data;
            data.queue = { firstEntry() };
            // The second line is sound JSON and a complete line, but its entry_id is a number
            // where the other records have text. It must therefore be refused for its content.
            t.writeFile(t.outboxFile(), axisSnapshotRecord(data) + "\n{\"add\":[{\"entry_id\":1}]}\n");
        },
        keptInFiles },
    { "FileBytesThatAreNoRecord",
        [](QuarnAxisStoreTest& t) {
            // The length has to be given: without it the array would end at the first zero byte
            // and hold only the line break. The closing line break makes the zeros a complete
            // line, which is set aside; an incomplete last line would be dropped as an unfinished
            // write.
            t.writeFile(t.outboxFile(), entryRecord(firstEntry()) + QByteArray("\n\0\0\0\0\n", 6));
        },
        keptInFiles },
};

struct UnreadableStoredData : QuarnAxisStoreTest, ::testing::WithParamInterface<UnreadableCase> {
    // The file counts as soon as it exists, as it does for the store. For the preferences case
    // this is therefore the broken text until a write makes the file.
    QString storedNow()
    {
        return QFileInfo::exists(outboxFile()) ? QString::fromUtf8(fileBytes(outboxFile()))
                                               : storedText(QString::fromLatin1(kShotQueueKey));
    }
};

} // namespace

TEST_P(UnreadableStoredData, IsKeptAsideBeforeItIsReplaced)
{
    const UnreadableCase& c = GetParam();
    c.storeBroken(*this);
    // Taken before the store is first asked, so that every later comparison is with the untouched
    // text.
    const QString broken = storedNow();
    QStringList reports;
    appErrorReporter() = ErrorReporter();
    appErrorReporter().setSink([&](const QString& line) { reports << line; });

    // What can be read goes on, and the failure is told; nothing is written until there is
    // something to write.
    EXPECT_EQ(idsOf(store->queue()), QStringList { u"e1"_s });
    // The sink refers to the local list and the reporter outlives this test, so it is detached as
    // soon as the read is over.
    appErrorReporter().setSink({});
    EXPECT_TRUE(reports.join(u'\n').contains(u"UnreadableShotQueueError"_s))
        << reports.join(u'\n').toStdString();
    // Reading alone must not change the disk: nothing is set aside yet and the broken text is
    // still in its place.
    EXPECT_TRUE(c.keptAside(*this).isEmpty());
    EXPECT_EQ(storedNow(), broken);

    // A write that fails leaves the text where it was, or aside.
    failWrites = true;
    EXPECT_NE(failureOf(store->appendShot(shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 1))), nullptr);
    // Both outcomes are allowed, since the write may fail before or after the text is set aside.
    // What may not happen is that the text is in neither place.
    EXPECT_TRUE(storedNow() == broken || c.keptAside(*this) == QStringList { broken });

    failWrites = false;
    runTask(store->appendShot(shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 1)));
    // Exactly one copy is expected, even if the failed attempt had already set one aside. e2 is
    // absent below because its append failed.
    EXPECT_EQ(c.keptAside(*this), QStringList { broken });
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e1"_s, u"e3"_s }));
    EXPECT_EQ(idsOf(reread().queue), (QStringList { u"e1"_s, u"e3"_s }));
}

INSTANTIATE_TEST_SUITE_P(QuarnAxisStore, UnreadableStoredData, ::testing::ValuesIn(kUnreadable),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST_F(QuarnAxisStoreTest, LaterUnreadableFileIsKeptUnderANameOfItsOwn)
{
    runTask(store->appendShot(shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1)));
    for (int round = 0; round < 2; ++round) {
        // Each round spoils the file as it stands, so the second broken text also contains r0 and
        // differs from the first.
        writeFile(outboxFile(), fileBytes(outboxFile()) + "not a record\n");
        store = makeStore();
        runTask(store->appendShot(shotEntry(u"r%1"_s.arg(round), u"v1"_s, u"a1"_s, 1)));
    }
    // Two files mean that the second text did not overwrite the first one.
    EXPECT_EQ(asideFiles().size(), 2);
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e1"_s, u"r0"_s, u"r1"_s }));
}

TEST_F(QuarnAxisStoreTest, FileCutAnywhereKeepsEveryEntryWrittenBeforeTheCut)
{
    // Entries acknowledged one by one, the last ones appended to the file as records of their own.
    for (int i = 0; i < 12; ++i)
        runTask(store->appendShot(shotEntry(u"e%1"_s.arg(i), u"v1"_s, u"a1"_s, i + 1)));
    const QByteArray whole = fileBytes(outboxFile());
    const QList<QuarnShotEntry> written = storedQueue();
    ASSERT_EQ(written.size(), 12);

    // The fixed seed gives the same cuts on each run, so a failure can be repeated.
    QRandomGenerator random(20261231);
    for (int round = 0; round < 25; ++round) {
        // The upper bound is excluded, so at least one byte is kept and at least one is lost.
        const qsizetype cut = random.bounded(qsizetype(1), whole.size());
        SCOPED_TRACE(cut);
        writeFile(outboxFile(), whole.left(cut));
        // A record counts once its line is complete; the first one holds e0.
        const qsizetype expected = whole.left(cut).count('\n');

        store = makeStore();
        ASSERT_EQ(store->queue(), written.mid(0, expected));
        // A cut end is a write that never finished: dropped, not kept aside, and never appended to.
        runTask(store->appendShot(shotEntry(u"after"_s, u"v1"_s, u"a1"_s, 1)));
        EXPECT_EQ(idsOf(storedQueue()), idsOf(written.mid(0, expected)) << u"after"_s);
        EXPECT_TRUE(asideFiles().isEmpty());
    }
}

TEST_F(QuarnAxisStoreTest, PreferencesQueueCutAnywhereKeepsEveryEntryBeforeTheCut)
{
    QList<QuarnShotEntry> written;
    for (int i = 0; i < 12; ++i)
        written << shotEntry(u"e%1"_s.arg(i), u"v1"_s, u"a1"_s, i + 1);
    storeEarlierQueue(written);
    const QByteArray whole = fileBytes(settingsFile);

    QRandomGenerator random(20261231);
    for (int round = 0; round < 25; ++round) {
        const qsizetype cut = random.bounded(qsizetype(1), whole.size());
        SCOPED_TRACE(cut);
        // A new folder for each round keeps whatever an earlier round wrote from being read in
        // this one.
        QTemporaryDir cutDir;
        const QString cutFile = cutDir.filePath(u"prefs.ini"_s);
        const QByteArray kept = whole.left(cut);
        writeFile(cutFile, kept);

        auto cutPreferences = Preferences::openFile(cutFile);
        QuarnAxisStore cutStore(std::make_shared<ShotQueueStore>(cutPreferences));
        const QList<QuarnShotEntry> read = cutStore.queue();
        // Every entry whose stored object lies wholly before the cut is read back, in order.
        qsizetype expected = 0;
        for (const QuarnShotEntry& entry : written) {
            // The settings file stores the JSON text with its quotes escaped, so the search needs
            // the backslashes too. This field closes each stored object, which makes it the mark
            // of a complete one.
            const QByteArray end = "\\\"created_at\\\":null}";
            // The closing quote is part of the search, so e1 does not match e10. With a cut inside
            // e5, the ends of e0 to e4 are found and that of e5 is not, which gives five.
            const qsizetype at
                = kept.indexOf(QByteArray("\\\"entry_id\\\":\\\"") + entry.entryId.toLatin1() + "\\\"");
            if (at < 0 || kept.indexOf(end, at) < 0)
                break;
            ++expected;
        }
        // Has to stop the test on a mismatch, because the loop below uses the same index in both
        // lists.
        ASSERT_EQ(read.size(), expected);
        for (qsizetype i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i], written[i]);

        // The cut text itself survives the carry-over, under its own key.
        const QString cutText = cutPreferences->value(QString::fromLatin1(kShotQueueKey)).toString();
        runTask(cutStore.appendShot(shotEntry(u"after"_s, u"v1"_s, u"a1"_s, 1)));
        // A cut may fall before the queue's value or leave a text that still reads whole; then
        // there is nothing to set aside.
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

    failWrites = true;
    // Unlike an append, a removal that cannot be written does not fail the caller. Memory goes
    // ahead of the disk: a store opened at this point would read e1 again.
    runTask(store->removeShots({ u"e1"_s }));
    EXPECT_EQ(idsOf(store->queue()), QStringList { u"e2"_s });
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e1"_s, u"e2"_s }));

    // The next write that succeeds carries the whole queue.
    failWrites = false;
    // The entry could not simply be added to the file here, as e1 would then come back; the
    // removal has to be written along with it.
    runTask(store->appendShot(shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 1)));
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e2"_s, u"e3"_s }));
}

TEST_F(QuarnAxisStoreTest, FolderThatCannotBeMadeFailsTheWrite)
{
    // A file stands where the outbox's folder should be, so nothing can be saved there.
    writeFile(dir.filePath(u"blocked"_s), "x");
    QuarnAxisStore blocked(
        std::make_shared<ShotQueueStore>(preferences, dir.filePath(u"blocked/outbox.jsonl"_s)));
    const std::exception_ptr failure = failureOf(blocked.appendShot(shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1)));
    // Must stop the test when there is no failure, since rethrowing a null exception pointer is
    // undefined.
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), FileWriteError);
    // The caller was told that the entry is not saved, so it may not be waiting in memory either.
    EXPECT_TRUE(blocked.queue().isEmpty());
}

// A rename or a new file is lost on power loss until its folder is synced; a record until its data
// is. Every write below is checked for both before it is reported done.
TEST_F(QuarnAxisStoreTest, EveryWriteIsSyncedAndEveryNewNameHasItsFolderSynced)
{
    const QString folder = QFileInfo(dir.path()).fileName();
    const QString name = QFileInfo(outboxFile()).fileName();
    // The order matters: the data is synced under the temporary name before the rename, so the
    // real name never points at unfinished data, and the folder is synced last to keep the rename.
    const QStringList madeWhole { u"create "_s + name + u".new"_s, u"write"_s, u"sync data"_s,
        u"rename "_s + name + u".new "_s + name, u"sync folder "_s + folder };

    runTask(store->appendShot(shotEntry(u"e1"_s, u"v1"_s, u"a1"_s, 1)));
    EXPECT_EQ(files->calls(), madeWhole) << "the file is first made whole";
    files->clear();
    runTask(store->appendShot(shotEntry(u"e2"_s, u"v1"_s, u"a1"_s, 1)));
    // No name changes when a record is added to an existing file, so syncing the data is enough.
    EXPECT_EQ(files->calls(), (QStringList { u"open "_s + name, u"write"_s, u"sync data"_s }));

    // The file is rewritten once it has grown well past its data.
    files->clear();
    int writes = 0;
    // Each pass adds an entry and takes it out again, so the data stays at two entries while the
    // file keeps growing. The fourth call of madeWhole is the rename, the sign of a rewrite; the
    // limit ends the loop if none comes.
    while (!files->calls().contains(madeWhole[3]) && writes < 1000) {
        runTask(store->appendShot(shotEntry(u"n%1"_s.arg(writes), u"v1"_s, u"a1"_s, 1)));
        runTask(store->removeShots({ u"n%1"_s.arg(writes) }));
        writes += 2;
    }
    ASSERT_LT(writes, 1000);
    const QStringList calls = files->calls();
    // Asking for the value past the end gives an empty string, so a write or rename that is the
    // last call fails the check without reading out of range.
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (calls[i] == u"write"_s)
            EXPECT_EQ(calls.value(i + 1), u"sync data"_s) << i;
        if (calls[i].startsWith(u"rename "_s))
            EXPECT_EQ(calls.value(i + 1), u"sync folder "_s + folder) << i;
    }
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e1"_s, u"e2"_s }));

    // A file removed behind the store's back is made again whole, not started with one record.
    ASSERT_TRUE(QFile::remove(outboxFile()));
    store = makeStore();
    runTask(store->appendShot(shotEntry(u"e3"_s, u"v1"_s, u"a1"_s, 1)));
    files->clear();
    // This time the file goes while the store is in use, so the store finds out only when it tries
    // to open it.
    ASSERT_TRUE(QFile::remove(outboxFile()));
    runTask(store->appendShot(shotEntry(u"e4"_s, u"v1"_s, u"a1"_s, 1)));
    // The open that finds no file comes first in the log, then the five steps that make it whole.
    // e3 existed only in memory by then and must be in the new file.
    EXPECT_EQ(files->calls(), QStringList { u"open "_s + name } + madeWhole);
    EXPECT_EQ(idsOf(storedQueue()), (QStringList { u"e3"_s, u"e4"_s }));
}
