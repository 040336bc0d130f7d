/*
 * Runs the application's start-up over a key store in memory and a temporary settings file, and
 * checks what ends up in the window. startApp checks the key store first: if that fails, the error
 * view is attached and no scope is made; if it passes, stored sessions are restored and the root
 * factory builds the view. The error view's retry repeats the check and goes on from there. The
 * fixture supplies the key store, the folder and the list of error reports that the tests look at.
 */
#include "shell/startup/AppStartup.h"

#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/ConfigProviders.h"
#include "core/errors/ErrorReporter.h"
#include "core/rpc/RpcProviders.h"
#include "core/store/KvStore.h"
#include "core/store/Preferences.h"
#include "core/store/SecureSessionStore.h"
#include "core/store/SessionStorage.h"
#include "core/store/StoreProviders.h"
#include "kit/theme/ThemePalette.h"
#include "kit/theme/Themes.h"
#include "shell/rootapp/RootApp.h"
#include "shell/startup/AppWindow.h"
#include "shell/startup/KeyStoreCheck.h"
#include "shell/startup/KeyStoreErrorApp.h"
#include "station/StationBackendSession.h"
#include "station/StationProviders.h"
#include "support/ChildTest.h"
#include "support/MemoryKeyStore.h"
#include "support/ScreenChecks.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Gives a session as the stored JSON text. expires_at is in seconds since the epoch and lies 7200
// s, two hours, ahead, so the session is still valid when start-up restores it. It has to be made
// at run time, as a fixed time would expire.
QString stationSessionJson()
{
    const QJsonObject session {
        { "access_token", "a.b.c" },
        { "token_type", "bearer" },
        { "expires_at", QDateTime::currentSecsSinceEpoch() + 7200 },
        { "refresh_token", "r-1" },
        { "user", QJsonObject { { "id", "station-user-1" }, { "is_anonymous", false } } },
    };
    return QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact));
}

class AppStartupTest : public ::testing::Test {
protected:
    AppStartupTest()
    {
        // The sink captures this and is installed in a reporter that outlives the fixture. The
        // destructor has to take it out again, or a later report would append to a destroyed list.
        appErrorReporter().setSink([this](const QString& line) { reports << line; });
    }
    ~AppStartupTest() override { appErrorReporter().setSink({}); }

    // The real root view, or (rootFactory) a plain one that starts no server calls.
    std::unique_ptr<AppStartup> makeStartup(
        AppWindow& window, std::shared_ptr<Preferences> preferences, AppStartup::RootFactory rootFactory = {})
    {
        if (!rootFactory)
            rootFactory = [](AppScope& scope, QWidget* parent) {
                return new RootApp(scope, appRootScreenWiring(scope), buildPlaceholderScreen, parent);
            };
        // The key store and the settings go in both as arguments and as provider overrides, so
        // what start-up uses directly and what is read through the scope are the same objects.
        return std::make_unique<AppStartup>(window, keyStore, preferences, rootFactory,
            std::vector<ProviderOverride> {
                secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(keyStore)),
                preferencesProvider.overrideWithValue(preferences) });
    }

    // A test may put another store here, but must do so before makeStartup, which passes on the
    // pointer as it is at that moment.
    std::shared_ptr<MemoryKeyStore> keyStore = std::make_shared<MemoryKeyStore>();
    QTemporaryDir dir;
    QStringList reports;
};

} // namespace

TEST_F(AppStartupTest, TheWindowIsThemedFromItsFirstFrame)
{
    AppWindow window;
    ASSERT_NE(window.root(), nullptr);
    EXPECT_EQ(window.root()->objectName(), u"quarn_starting"_s);
    // The picture is taken before startApp is called, so it shows what the window has from its
    // constructor alone.
    const QImage frame = window.grab().toImage();
    const QColor themed = kit::paletteFor(*kit::buildQuarnDarkTheme()).color(QPalette::Window);
    // Points near two opposite corners are compared, so the themed background has to reach across
    // the window and not just lie behind its content.
    for (const QPoint& at : { QPoint(2, 2), QPoint(frame.width() - 3, frame.height() - 3) })
        EXPECT_EQ(frame.pixelColor(at).name(), themed.name()) << at.x() << "," << at.y();
}

TEST_F(AppStartupTest, MainClientKeepsTheUserSessionInTheKeyStoreOnlyWithoutAStation)
{
    const QString url = u"https://quarnproject.example.co"_s;
    // dynamic_pointer_cast gives null for any other type, so these checks tell which storage was
    // chosen. With a station, the main client gets the storage that keeps nothing.
    EXPECT_NE(
        std::dynamic_pointer_cast<EmptySessionStorage>(mainSessionStorage(true, keyStore, url)), nullptr);
    const auto secure
        = std::dynamic_pointer_cast<SecureSessionStore>(mainSessionStorage(false, keyStore, url));
    ASSERT_NE(secure, nullptr);
    // The key is built from the first label of the host: quarnproject.example.co gives
    // quarnproject, set between sb- and -quarn-auth. A change here would leave sessions already
    // stored under the old key unfound.
    EXPECT_EQ(secure->key(), u"sb-quarnproject-quarn-auth"_s);
}

TEST_F(AppStartupTest, StoredStationSessionIsRestoredAndTheRootViewAttached)
{
    keyStore->entries.insert(QString::fromLatin1(kStationSessionKey), stationSessionJson());
    auto preferences = Preferences::openFile(dir.filePath(u"prefs.ini"_s));
    // In the settings the entry carries the prefix lodan_kv:, while kvGet below asks for the bare
    // name. Getting the value back shows that start-up connected the key-value store to these
    // settings.
    preferences->setText(u"lodan_kv:zelmor_lodan_last_active"_s, u"2026-12-31T08:00:00Z"_s);
    preferences->sync();

    AppWindow window;
    auto startup = makeStartup(window, preferences, [](AppScope&, QWidget* parent) {
        auto* root = new QWidget(parent);
        root->setObjectName(u"root"_s);
        return root;
    });
    runTask(startApp(*startup, nullptr));

    ASSERT_NE(startup->scope(), nullptr);
    AppScope& scope = *startup->scope();
    const std::shared_ptr<StationBackend> holder = scope.read(stationBackendProvider);
    ASSERT_NE(holder->stationClient(), nullptr);
    EXPECT_TRUE(holder->stationClient()->auth().currentSession().has_value());
    EXPECT_EQ(startup->stationSession()->stationUserId(), u"station-user-1"_s);
    EXPECT_EQ(kvGet(u"zelmor_lodan_last_active"_s), u"2026-12-31T08:00:00Z"_s);
    // The screens' keeper of the station session is the one that recovered it: removing the
    // station there leaves nobody holding the old client.
    ASSERT_EQ(scope.read(stationBackendSessionProvider), startup->stationSession());
    // A weak pointer watches the client without keeping it alive. A shared pointer here would
    // itself be an owner, and the client would not expire.
    std::weak_ptr<BackendClient> oldClient = holder->stationClient();
    runTask(scope.read(stationBackendSessionProvider)->deleteStationSession());
    EXPECT_EQ(holder->stationClient(), nullptr);
    // Waits instead of checking once, because the last owner may let go a little after
    // deleteStationSession has finished.
    EXPECT_TRUE(waitUntil([&] { return oldClient.expired(); }));
    ASSERT_NE(window.root(), nullptr);
    EXPECT_EQ(window.root()->objectName(), u"root"_s);
    EXPECT_EQ(window.windowTitle(), u"Zelmor Quarn"_s);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST_F(AppStartupTest, WithoutAStationTheUsersOwnSessionAndStoredValuesAreBack)
{
    if (!inAProcessOfItsOwn())
        return;
    // What an earlier run of a personal computer left: the user's session and a stored value.
    keyStore->entries.insert(
        authStorageKey(), stationSessionJson().replace(u"station-user-1"_s, u"user-7"_s));
    auto preferences = Preferences::openFile(dir.filePath(u"prefs.ini"_s));
    preferences->setText(u"lodan_kv:zelmor_lodan_last_active"_s, u"2026-12-30T08:00:00Z"_s);
    preferences->sync();
    AppWindow window;
    auto startup
        = makeStartup(window, preferences, [](AppScope&, QWidget* parent) { return new QWidget(parent); });
    runTask(startApp(*startup, nullptr));

    ASSERT_NE(startup->scope(), nullptr);
    const AuthClient& auth = startup->scope()->read(backendClientProvider)->auth();
    // The user's session may still be on its way when startApp returns, hence the wait. It has to
    // be an ASSERT, as the optional is dereferenced below.
    ASSERT_TRUE(waitUntil([&] { return auth.currentSession().has_value(); }))
        << "the stored session is restored";
    const std::optional<AuthSession> session = auth.currentSession();
    EXPECT_EQ(session->user.id, u"user-7"_s);
    // The user's session lies under authStorageKey(), not under the station's key, so it must not
    // bring up a station client.
    EXPECT_EQ(startup->scope()->read(stationBackendProvider)->stationClient(), nullptr);
    EXPECT_EQ(kvGet(u"zelmor_lodan_last_active"_s), u"2026-12-30T08:00:00Z"_s);
    EXPECT_NE(window.root(), nullptr);
}

TEST_F(AppStartupTest, EmptyOrUnreadableStationSessionCountsAsNone)
{
    keyStore->entries.insert(QString::fromLatin1(kStationSessionKey), QString());
    EXPECT_FALSE(runTask(hasStoredStationSession(keyStore)));
    keyStore->locked = true;
    EXPECT_FALSE(runTask(hasStoredStationSession(keyStore)));
    // One report covers both calls: the empty entry is passed over quietly, while the failing read
    // is reported and then answered as no session.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(u"quarn_station_auth.stored: KeyStoreError"_s))
        << reports.first().toStdString();
}

TEST_F(AppStartupTest, KeyStoreErrorHasNoTitleAndItsRetryStartsTheRootViewOnce)
{
    AppWindow window;
    int roots = 0;
    auto startup = makeStartup(
        window, Preferences::openFile(dir.filePath(u"prefs.ini"_s)), [&](AppScope&, QWidget* parent) {
            ++roots;
            return new QWidget(parent);
        });
    // Attaches the error view directly, without startApp, so the key store works here and the
    // first retry can pass.
    startup->attachKeyStoreError();
    auto* error = qobject_cast<KeyStoreErrorApp*>(window.root());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(window.windowTitle(), QString());

    auto* retry = error->findChild<QPushButton*>(u"quarn_keyring_retry"_s);
    ASSERT_NE(retry, nullptr);
    retry->click();
    // The start goes on after click() has returned, so the event loop has to run. The exact count
    // that follows then catches a root view built twice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return roots > 0; }, 5000));
    EXPECT_EQ(roots, 1);
    // The root view has taken the error view's place, so the error and retry pointers must not be
    // used from here on.
    EXPECT_EQ(qobject_cast<KeyStoreErrorApp*>(window.root()), nullptr);
    EXPECT_EQ(window.windowTitle(), u"Zelmor Quarn"_s);
}

TEST_F(AppStartupTest, ALockedKeyStoreAtStartShowsTheKeyStoreErrorUntilItWorks)
{
    AppWindow window;
    int roots = 0;
    auto startup = makeStartup(
        window, Preferences::openFile(dir.filePath(u"prefs.ini"_s)), [&](AppScope&, QWidget* parent) {
            ++roots;
            return new QWidget(parent);
        });
    keyStore->locked = true;
    runTask(startApp(*startup, nullptr));
    auto* error = qobject_cast<KeyStoreErrorApp*>(window.root());
    ASSERT_NE(error, nullptr) << "the key store is probed at start";
    EXPECT_EQ(roots, 0);
    EXPECT_EQ(startup->scope(), nullptr) << "nothing after the check ran";

    auto* retry = error->findChild<QPushButton*>(u"quarn_keyring_retry"_s);
    retry->click();
    // isVisibleTo(error) asks whether the label would show if the error view did. The window is
    // never shown in this test, so isVisible() would stay false whatever the label's state.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return error->findChild<QLabel*>(u"quarn_keyring_still"_s)->isVisibleTo(error); }, 5000))
        << "the retry probes again and still fails";
    keyStore->locked = false;
    // click() does nothing on a disabled button. The wait above is therefore needed: it makes sure
    // the failed check has ended before this second try.
    retry->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return roots == 1; }, 5000));
    // The retry that passed wrote its probe entry into this store and has to have removed it
    // again.
    EXPECT_FALSE(keyStore->entries.contains(QString::fromLatin1(kKeyStoreProbeKey)));
}

TEST_F(AppStartupTest, AStoredSessionReadBackStandsForTheKeyStoreProbe)
{
    // Notes which keys are written.
    struct WriteLog : MemoryKeyStore {
        // Forwards to the store in memory, so the probe can still read back what it wrote. The key
        // is noted first, because it is moved from in the next statement.
        QCoro::Task<void> write(QString key, QString value) override
        {
            written << key;
            return MemoryKeyStore::write(std::move(key), std::move(value));
        }
        QStringList written;
    };
    struct Case {
        const char* name;
        QString storedKey;
        int probeWrites;
    };
    // A session that can be read back already shows that the key store works, so no probe entry is
    // written. An empty storedKey means nothing is inserted; then start-up has to write the probe
    // entry exactly once.
    const Case cases[] = {
        { "station session", QString::fromLatin1(kStationSessionKey), 0 },
        { "user session", authStorageKey(), 0 },
        { "nothing stored", QString(), 1 },
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<WriteLog>();
        // A new store each round keeps entries from the round before out. The separate log pointer
        // keeps the derived type, through which the written keys are reached.
        keyStore = log;
        if (!c.storedKey.isEmpty())
            keyStore->entries.insert(c.storedKey, stationSessionJson());
        AppWindow window;
        auto startup = makeStartup(window, Preferences::openFile(dir.filePath(u"prefs.ini"_s)),
            [](AppScope&, QWidget* parent) { return new QWidget(parent); });
        runTask(startApp(*startup, nullptr));
        EXPECT_NE(startup->scope(), nullptr) << c.name;
        EXPECT_EQ(log->written.count(QString::fromLatin1(kKeyStoreProbeKey)), c.probeWrites) << c.name;
        EXPECT_FALSE(keyStore->entries.contains(QString::fromLatin1(kKeyStoreProbeKey))) << c.name;
    }
}

// Writes the first screen of a fresh computer to <build>/screenshots/first_screen-fresh.png; under
// Xvfb with QT_QPA_PLATFORM=xcb it is the real window system's rendering.
TEST_F(AppStartupTest, FirstScreenScreenshot)
{
    if (!inAProcessOfItsOwn())
        return;
    AppWindow window;
    auto startup = makeStartup(window, Preferences::openFile(dir.filePath(u"prefs.ini"_s)));
    window.show();
    runTask(startApp(*startup, nullptr));
    // makeStartup was given no factory, so the real root view is built and the cast must succeed.
    auto* root = qobject_cast<RootApp*>(window.root());
    ASSERT_NE(root, nullptr);
    // The stored pass is read first; there is none on a fresh computer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->chooser()->screen() != RootScreen::waiting; }, 5000));
    EXPECT_EQ(root->chooser()->current()->objectName(), u"AccountSignInScreen"_s);
    // The window system may paint the window only once it is exposed, so the size and the picture
    // are checked after that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(1280, 800));
    EXPECT_TRUE(screenshotLooksRight(&window, u"first_screen"_s, u"fresh"_s));
}
