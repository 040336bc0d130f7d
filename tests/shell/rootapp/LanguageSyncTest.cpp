/*
 * Runs LanguageSync, and the LanguageSyncScope widget that triggers it, against a fake backend and
 * a preferences file in a temporary directory. The fixture counts the calls the backend received
 * and reads back the stored "user|language" pair, so the tests can compare what was sent with what
 * was remembered. The first four tests call syncLanguage directly and run its task to the end. The
 * last two recover a session through the client's auth and leave the scope to start the sync from
 * the event loop, so they wait for the outcome.
 */
#include "shell/rootapp/LanguageSync.h"

#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"
#include "shell/rootapp/LanguageSyncScope.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kFunction = u"set_my_language"_s;

class LanguageSyncTest : public ::testing::Test {
protected:
    LanguageSyncTest()
    {
        // The standing reply is "ok", the answer that counts as accepted. A test can put a onceRpc
        // reply in front of it for a single call, after which "ok" applies again.
        backend.onRpc(kFunction, QJsonValue(u"ok"_s));
        appErrorReporter().setSink([this](const QString& line) { reports << line; });
    }
    // The sink captures this fixture, so it is replaced before the reports list is destroyed.
    ~LanguageSyncTest() override { appErrorReporter().setSink({}); }

    // Names the same file on each call, so a second LanguageSync from makeSync finds the pair the
    // first one stored, as after a restart.
    std::shared_ptr<Preferences> preferences() { return Preferences::openFile(dir.filePath(u"prefs.ini"_s)); }
    std::unique_ptr<LanguageSync> makeSync()
    {
        return std::make_unique<LanguageSync>(
            [this](QString function, QJsonObject parameters) {
                return client->rpc(std::move(function), std::move(parameters));
            },
            preferences());
    }
    int calls() const { return backend.requestsTo(FakeBackend::rpcPath(kFunction)).size(); }
    // Empty while no pair has been accepted.
    QString stored() { return preferences()->value(QLatin1StringView(kSyncedLanguageKey)).toString(); }

    FakeBackend backend;
    // Built from backend.url(), so it has to be declared after backend.
    std::shared_ptr<BackendClient> client = BackendClient::create(backend.url(), u"publishable"_s);
    QTemporaryDir dir;
    QStringList reports;
};

QString sessionJson(const QString& userId, bool anonymous)
{
    // Two hours ahead, in seconds since the epoch, so the recovered session stays current for the
    // whole test.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 7200;
    const QJsonObject session {
        { "access_token", "a.b.c" },
        { "token_type", "bearer" },
        { "expires_at", later },
        { "refresh_token", "r-1" },
        { "user", QJsonObject { { "id", userId }, { "is_anonymous", anonymous } } },
    };
    return QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact));
}

} // namespace

TEST_F(LanguageSyncTest, SendsEachPairOnceAcrossRestarts)
{
    auto sync = makeSync();
    // The code goes in as "PL" but is sent and stored as "pl", which is why the lower-case call
    // below counts as the same pair.
    EXPECT_TRUE(runTask(sync->syncLanguage(u"PL"_s, u"u-1"_s)));
    EXPECT_EQ(backend.lastRpc(kFunction).json(), (QJsonObject { { "p_lang", "pl" } }));
    EXPECT_EQ(stored(), u"u-1|pl"_s);
    // The same user and language after a restart: no call.
    auto restarted = makeSync();
    EXPECT_FALSE(runTask(restarted->syncLanguage(u"pl"_s, u"u-1"_s)));
    EXPECT_EQ(calls(), 1);
    // Only the last pair is kept, so switching back sends again.
    EXPECT_TRUE(runTask(restarted->syncLanguage(u"pl"_s, u"u-2"_s)));
    EXPECT_TRUE(runTask(restarted->syncLanguage(u"pl"_s, u"u-1"_s)));
    EXPECT_EQ(calls(), 3);
}

TEST_F(LanguageSyncTest, NeverSendsWithoutUserOrOutsideTheNineLanguages)
{
    auto sync = makeSync();
    EXPECT_FALSE(runTask(sync->syncLanguage(u"pt"_s, u"u-1"_s)));
    EXPECT_FALSE(runTask(sync->syncLanguage(u"he"_s, u"u-1"_s)));
    EXPECT_FALSE(runTask(sync->syncLanguage(u"de"_s, QString())));
    EXPECT_EQ(calls(), 0);
}

TEST_F(LanguageSyncTest, UnacceptedOrFailedCallLeavesThePairForTheNextOccasion)
{
    auto sync = makeSync();
    backend.onceRpc(kFunction, FakeReply::json(QJsonValue(u"nope"_s)));
    EXPECT_FALSE(runTask(sync->syncLanguage(u"cs"_s, u"u-1"_s)));
    backend.onceRpc(kFunction, FakeReply::json(QJsonValue()));
    EXPECT_FALSE(runTask(sync->syncLanguage(u"cs"_s, u"u-1"_s)));
    backend.onceRpc(kFunction, FakeReply::databaseError(u"not_allowed"_s));
    EXPECT_FALSE(runTask(sync->syncLanguage(u"cs"_s, u"u-1"_s)));
    EXPECT_TRUE(stored().isEmpty());
    // Three calls failed, but only the database error is reported: the replies "nope" and null
    // just make the sync return false.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(u"language_sync.sync: "_s)) << reports.first().toStdString();
    // A running flag left set by the failure would block the retry below.
    EXPECT_FALSE(sync->running());
    EXPECT_TRUE(runTask(sync->syncLanguage(u"cs"_s, u"u-1"_s)));
    EXPECT_EQ(calls(), 4);
}

TEST_F(LanguageSyncTest, ASecondSyncWhileOneRunsReturnsFalseWithoutACall)
{
    auto sync = makeSync();
    backend.onceRpc(kFunction, FakeReply::json(QJsonValue(u"ok"_s)).after(100ms));
    // The task starts at the call, before anyone waits for it, and the reply delayed by 100 ms
    // keeps it in flight for the next two lines.
    QCoro::Task<bool> first = sync->syncLanguage(u"uk"_s, u"u-1"_s);
    EXPECT_TRUE(sync->running());
    // The other language is refused, not queued: the count stays at 1 after the first task ends.
    EXPECT_FALSE(runTask(sync->syncLanguage(u"lt"_s, u"u-1"_s)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(calls(), 1);
}

TEST_F(LanguageSyncTest, ScopeSyncsAfterSignInAndLanguageChangeButNotForAnonymousUsers)
{
    QWidget root;
    auto* scope = new LanguageSyncScope(client, preferences(), u"en"_s, new QWidget, &root);
    drainEvents();
    runTask(client->auth().recoverSession(sessionJson(u"anon"_s, true)));
    drainEvents();

    runTask(client->auth().recoverSession(sessionJson(u"u-7"_s, false)));
    EXPECT_EQ(calls(), 0) << "after the next frame, not during the change";
    EXPECT_TRUE(waitUntil([&] { return stored() == u"u-7|en"_s; }));
    // Signed out and anonymous, nothing was sent: the signed-in user's sync is the first call.
    EXPECT_EQ(calls(), 1);

    // The pair can be stored before the sync has finished, and a language change during a running
    // sync would be turned away without a call.
    EXPECT_TRUE(waitUntil([&] { return !scope->sync()->running(); }));
    scope->setLanguageCode(u"de"_s);
    EXPECT_TRUE(waitUntil([&] { return stored() == u"u-7|de"_s; }));
    EXPECT_EQ(calls(), 2);
    EXPECT_EQ(backend.lastRpc(kFunction).json(), (QJsonObject { { "p_lang", "de" } }));
}

TEST_F(LanguageSyncTest, ReturnToTheForegroundRetriesOnlyAnUnacceptedPair)
{
    // "busy" is a valid reply but not "ok", so the first call ends with nothing stored and the
    // pair stays open.
    backend.onRpc(kFunction, QJsonValue(u"busy"_s));
    runTask(client->auth().recoverSession(sessionJson(u"u-7"_s, false)));
    QWidget root;
    auto* scope = new LanguageSyncScope(client, preferences(), u"pl"_s, new QWidget, &root);
    EXPECT_TRUE(waitUntil([&] { return calls() == 1 && !scope->sync()->running(); }));
    EXPECT_EQ(stored(), QString());

    backend.onRpc(kFunction, QJsonValue(u"ok"_s));
    // Emitted by hand, so the test does not depend on the window system giving it the focus.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls() == 2; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == u"u-7|pl"_s; }, 2000));

    EXPECT_TRUE(waitUntil([&] { return !scope->sync()->running(); }));
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // An accepted pair is not sent again: the next call is the one of the next language.
    scope->setLanguageCode(u"de"_s);
    EXPECT_TRUE(waitUntil([&] { return stored() == u"u-7|de"_s; }));
    // One refused call, one accepted retry and one for "de". A repeated "pl" on the second
    // activation would make it 4.
    EXPECT_EQ(calls(), 3);
}
