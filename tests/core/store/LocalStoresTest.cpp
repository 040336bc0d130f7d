/*
 * Tests the settings kept in a preferences file and the session kept in a key store. KvStore
 * answers from memory: load fills it from a Preferences, and later changes are passed on to that
 * object under the lodan_kv: prefix. The fixture's reopen opens the same path again for a second
 * look at the entries. SecureSessionStore runs over an in-memory key store, so its tests need no
 * file.
 */
#include "core/errors/ErrorReporter.h"
#include "core/log/PrivateFiles.h"
#include "core/store/KvStore.h"
#include "core/store/Preferences.h"
#include "core/store/SecureSessionStore.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace Qt::StringLiterals;

struct KvFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder, which
    // QTemporaryDir deletes afterwards.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"prefs.ini"_s); }
    std::shared_ptr<Preferences> reopen() const { return Preferences::openFile(path()); }
};

TEST_F(KvFixture, LoadsOnlyPrefixedTextsAndMirrorsChanges)
{
    {
        auto prefs = reopen();
        // Only this entry has the prefix, and load cuts it off: lodan_kv:zelmor_lodan_last_active
        // is read back as zelmor_lodan_last_active. The next entry bears that short name in the
        // file and must not be taken for it.
        prefs->setText(u"lodan_kv:zelmor_lodan_last_active"_s, u"2026-12-31T08:00:00Z"_s);
        prefs->setText(u"zelmor_lodan_last_active"_s, u"not mine"_s);
        prefs->setText(u"quarn_nav_collapsed"_s, u"true"_s);
        prefs->sync();
    }
    KvStore store;
    store.put(u"before_load"_s, u"lost"_s);
    store.load(reopen());
    EXPECT_EQ(store.get(u"zelmor_lodan_last_active"_s), u"2026-12-31T08:00:00Z"_s);
    EXPECT_FALSE(store.get(u"quarn_nav_collapsed"_s));
    EXPECT_FALSE(store.get(u"before_load"_s)) << "a put before the load is replaced with the load";

    store.put(u"zelmor_quarn_cashier_lock"_s, u"{\"user_id\":\"u\"}"_s);
    store.remove(u"zelmor_lodan_last_active"_s);
    auto written = reopen();
    EXPECT_EQ(written->value(u"lodan_kv:zelmor_quarn_cashier_lock"_s).toString(), u"{\"user_id\":\"u\"}"_s);
    EXPECT_FALSE(written->value(u"lodan_kv:zelmor_lodan_last_active"_s).isValid());
    // The remove above went to the prefixed name, so the entry with the bare name stays.
    EXPECT_EQ(written->value(u"zelmor_lodan_last_active"_s).toString(), u"not mine"_s);
}

TEST_F(KvFixture, AFailedWriteIsReported)
{
    QStringList reports;
    appErrorReporter().setSink([&](const QString& line) { reports << line; });
    // A preferences file whose folder is a plain file cannot be written, not even by root.
    QFile blocker(dir.filePath(u"not-a-folder"_s));
    // Opening for writing creates the file, so the path used below runs through something that is
    // not a folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    KvStore store;
    store.load(Preferences::openFile(dir.filePath(u"not-a-folder/prefs.ini"_s)));
    // put returns normally although nothing can be written; the failure shows only in the line
    // sent to the reporter.
    store.put(u"zelmor_quarn_cashier_lock"_s, u"{}"_s);
    appErrorReporter().setSink({});
    EXPECT_EQ(reports, QStringList { u"kv_store.write: PreferencesError: the preferences cannot be accessed"_s });
}

TEST_F(KvFixture, PreferencesFileIsReadableByItsOwnerOnly)
{
    {
        QFile loose(path());
        ASSERT_TRUE(loose.open(QIODevice::WriteOnly));
        // The file exists beforehand with read rights for group and others, so this covers
        // tightening an old file, not just making a new one.
        loose.setPermissions(loose.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    auto prefs = reopen();
    prefs->setText(u"theme_mode"_s, u"dark"_s);
    prefs->sync();
    const auto others
        = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(path()) & others);
}

// With a umask that lets everyone read (and write) what is made, the preferences and the folders the
// program makes for its files are still its user's alone, from the first moment on.
TEST_F(KvFixture, NewPreferencesAndFoldersAreTheOwnersAloneFromTheStart)
{
    // QFile::permissions also reports flags for the current user, such as ReadUser. Keeping only
    // the owner, group and other bits makes an exact comparison with 0600 or 0700 possible.
    const auto rights = [](const QString& path) {
        return QFile::permissions(path)
            & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    const QFileDevice::Permissions file0600 = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A folder needs the execute bit before its owner can enter it, hence 0700 and not 0600.
    const QFileDevice::Permissions folder0700 = file0600 | QFileDevice::ExeOwner;

    // The umask belongs to the whole process. Results are gathered in locals and checked after it
    // is restored, because a failed ASSERT returns at once and would leave the mask at 0 for later
    // tests.
    const mode_t previous = ::umask(0);
    const QString file = dir.filePath(u"config/Zelmor/Quarn.ini"_s);
    auto prefs = Preferences::openFile(file);
    // The file is there, the owner's alone, before the writer first replaces it.
    const bool thereBeforeAWrite = QFile::exists(file);
    // Read here and again after the sync, since a write that replaces the file could bring other
    // rights with it.
    const QFileDevice::Permissions before = rights(file);
    prefs->setText(u"theme_mode"_s, u"dark"_s);
    prefs->sync();
    // One call has to make four missing levels, from data down to logs, and the loop below checks
    // each of them, not just the last.
    const bool folderMade = makePrivateFolder(dir.filePath(u"data/Zelmor/Quarn/logs"_s));
    ::umask(previous);

    EXPECT_TRUE(thereBeforeAWrite);
    EXPECT_EQ(before, file0600);
    EXPECT_EQ(rights(file), file0600);
    EXPECT_EQ(Preferences::openFile(file)->value(u"theme_mode"_s).toString(), u"dark"_s);
    ASSERT_TRUE(folderMade);
    for (const QString& folder : { u"config"_s, u"config/Zelmor"_s, u"data"_s, u"data/Zelmor"_s,
             u"data/Zelmor/Quarn"_s, u"data/Zelmor/Quarn/logs"_s })
        EXPECT_EQ(rights(dir.filePath(folder)), folder0700) << folder.toStdString();
}

TEST_F(KvFixture, RemovingAMissingKeyWritesNothing)
{
    // The test and the store share this object, so an entry can be added to it after the load
    // without the store's memory knowing.
    auto prefs = reopen();
    KvStore store;
    store.load(prefs);
    // Written behind the store's back: a remove of a key not in memory must not touch it.
    prefs->setText(u"lodan_kv:other"_s, u"kept"_s);
    store.remove(u"other"_s);
    EXPECT_EQ(prefs->value(u"lodan_kv:other"_s).toString(), u"kept"_s);
}

TEST(KvStoreBeforeLoad, ChangesStayInMemory)
{
    // No Preferences has been given to the store, so put and remove work on memory alone and must
    // not need one.
    KvStore store;
    store.put(u"k"_s, u"v"_s);
    EXPECT_EQ(store.get(u"k"_s), u"v"_s);
    store.remove(u"k"_s);
    EXPECT_FALSE(store.get(u"k"_s));
}

TEST(SecureSessionStore, EmptyTextIsNoSessionAndFailuresReachTheCaller)
{
    auto keys = std::make_shared<MemoryKeyStore>();
    SecureSessionStore sessions(keys, u"sb-abc-quarn-auth"_s);
    EXPECT_FALSE(runTask(sessions.hasStoredSession()));
    // The entry exists but holds no text, which has to count the same as no entry.
    keys->entries.insert(u"sb-abc-quarn-auth"_s, QString());
    EXPECT_FALSE(runTask(sessions.hasStoredSession()));

    runTask(sessions.writeSession(u"{\"access_token\":\"t\"}"_s));
    EXPECT_TRUE(runTask(sessions.hasStoredSession()));
    EXPECT_EQ(runTask(sessions.readSession()), u"{\"access_token\":\"t\"}"_s);
    runTask(sessions.deleteSession());
    // The entry itself must go; leaving empty text behind would also make hasStoredSession answer
    // false, so the store is checked directly.
    EXPECT_FALSE(keys->entries.contains(u"sb-abc-quarn-auth"_s));

    // A locked key ring is an error, not an empty entry.
    keys->locked = true;
    // An answer of false would look just like having no session, so the caller gets the error
    // instead.
    EXPECT_TRUE(failureAs<KeyStoreError>(sessions.hasStoredSession()));
}

} // namespace
