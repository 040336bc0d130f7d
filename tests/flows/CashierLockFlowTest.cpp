// A signed-in cash desk over FakeBackend and a fake fprintd: the idle lock, the unlock with a
// finger, restarts with the lock kept or the session ended, and the reader going away.

#include "account/AuthProviders.h"
#include "account/AuthService.h"
#include "account/lock/CashierLockProviders.h"
#include "account/lock/FingerprintService.h"
#include "account/lock/FprintdAuthenticator.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/store/KvStore.h"
#include "core/store/Preferences.h"
#include "core/store/SecureSessionStore.h"
#include "core/store/StoreProviders.h"
#include "core/store/StoredKeys.h"
#include "shell/rootapp/ActivityTicker.h"
#include "shell/rootapp/ActivityWrapper.h"
#include "shell/rootapp/RootApp.h"
#include "support/FakeAuthService.h"
#include "support/FakeBackend.h"
#include "support/FakeFprintService.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kLock = QString::fromLatin1(kCashierLockKey);
const QString kLastActive = QString::fromLatin1(kLastActiveKey);

class CashierLockFlow : public ::testing::Test {
protected:
    CashierLockFlow()
    {
        kvRemove(kLock);
        kvRemove(kLastActive);
        backend.onRpc(u"app_my_context"_s,
            QJsonObject { { u"first_name"_s, u"Anna"_s }, { u"last_name"_s, u"Nowak"_s } });
        backend.on(FakeAuthService::path(u"logout"_s), FakeReply::raw(204, {}));
    }
    ~CashierLockFlow() override
    {
        root.reset();
        scope.reset();
        kvRemove(kLock);
        kvRemove(kLastActive);
    }

    // Starts the program's root view: a new backend client restores the stored user session, as
    // after a restart.
    void startProgram()
    {
        root.reset();
        scope.reset();
        BackendClientOptions options;
        options.auth.sessionStorage = std::make_shared<SecureSessionStore>(keys, u"sb-test-quarn-auth"_s);
        client = BackendClient::create(backend.url(), u"publishable"_s, options);
        runTask(client->auth().initialize());
        std::vector<ProviderOverride> overrides = cashierLockHookOverrides();
        std::vector<ProviderOverride> own {
            preferencesProvider.overrideWithValue(Preferences::openFile(dir.filePath(u"prefs.ini"_s))),
            secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(keys)),
            backendClientProvider.overrideWithValue(client),
            fingerprintServiceProvider.overrideWithValue(std::make_shared<FingerprintService>(
                std::make_shared<FprintdAuthenticator>(fprintd.clientBus(), 5s))),
            cashierLockClockProvider.overrideWithValue(std::function<QDateTime()>([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(20ms)),
        };
        overrides.insert(overrides.end(), own.begin(), own.end());
        scope = std::make_unique<AppScope>(std::move(overrides));
        root = std::make_unique<RootApp>(*scope, appRootScreenWiring(*scope));
        root->resize(1280, 800);
        root->show();
    }
    void signIn()
    {
        fake.tokenGranted(FakeAuthService::session(user, u"s1"_s));
        runTask(scope->read(authServiceProvider)->signInWithPassword(user.email, u"pw"_s));
        ASSERT_TRUE(waitUntil([&] { return scope->read(authStateProvider).status == AuthStatus::signedIn; }));
        ASSERT_TRUE(waitUntil([&] { return scope->read(cashierLockStateProvider).fingerprintAvailable; }));
    }
    QWidget* lockScreen() const { return root->findChild<QWidget*>(u"quarn_lock_screen"_s); }
    ActivityWrapper* wrapper() const { return root->findChild<ActivityWrapper*>(); }
    bool signedOut() const
    {
        return waitUntil([&] { return scope->read(authStateProvider).status == AuthStatus::signedOut; });
    }

    QTemporaryDir dir;
    FakeBackend backend;
    FakeAuthService fake { backend };
    FakeAuthUser user;
    FakeFprintService fprintd;
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    std::shared_ptr<BackendClient> client;
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC);
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<RootApp> root;
};

TEST_F(CashierLockFlow, FiveIdleMinutesLockAndAFingerUnlocks)
{
    startProgram();
    signIn();
    EXPECT_EQ(lockScreen(), nullptr);

    // The automatic prompt on the lock screen finds the wrong finger: no error, the screen stays.
    fprintd.verify = FakeFprintService::Verify::noMatch;
    now = now.addSecs(5 * 60);
    ASSERT_TRUE(waitUntil([&] { return lockScreen() != nullptr; }));
    EXPECT_FALSE(wrapper()->app()->isEnabled()) << "the application under the lock takes no input";
    ASSERT_TRUE(kvGet(kLock));
    ASSERT_TRUE(waitUntil([&] { return fprintd.verifyStarts == 1 && fprintd.releases == 1; }));
    auto* unlock = lockScreen()->findChild<QPushButton*>(u"quarn_lock_fingerprint"_s);
    ASSERT_TRUE(unlock);
    ASSERT_TRUE(waitUntil([&] { return unlock->isVisible() && unlock->isEnabled(); }));
    EXPECT_EQ(lockScreen()->findChild<QWidget*>(u"quarn_lock_error"_s), nullptr);

    fprintd.verify = FakeFprintService::Verify::match;
    QTest::mouseClick(unlock, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return lockScreen() == nullptr; }));
    EXPECT_TRUE(wrapper()->app()->isEnabled());
    EXPECT_FALSE(kvGet(kLock)) << "the lock entry is removed";
    EXPECT_EQ(fprintd.verifyStarts, 2);
}

TEST_F(CashierLockFlow, ARestartKeepsTheLockOrEndsTheSession)
{
    startProgram();
    signIn();
    runTask(client->auth().storageSettled());
    const QDateTime lastActive = now;

    // Six minutes later the program starts locked.
    fprintd.verify = FakeFprintService::Verify::never;
    now = lastActive.addSecs(6 * 60);
    startProgram();
    ASSERT_TRUE(waitUntil([&] { return scope->read(authStateProvider).status == AuthStatus::signedIn; }));
    EXPECT_TRUE(waitUntil([&] { return lockScreen() != nullptr; }));

    // Thirteen hours later it signs the user out.
    now = lastActive.addSecs(13 * 3600);
    startProgram();
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(lockScreen(), nullptr);
    EXPECT_FALSE(kvGet(kLastActive));
}

TEST_F(CashierLockFlow, TheReaderGoingAwayWhileLockedSignsOut)
{
    startProgram();
    signIn();
    fprintd.verify = FakeFprintService::Verify::never;
    now = now.addSecs(5 * 60);
    ASSERT_TRUE(waitUntil([&] { return lockScreen() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return fprintd.verifyStarts == 1; }));
    fprintd.vanish();
    EXPECT_TRUE(signedOut());
    EXPECT_TRUE(waitUntil([&] { return lockScreen() == nullptr; }));
    EXPECT_FALSE(kvGet(kLock));
}

} // namespace
