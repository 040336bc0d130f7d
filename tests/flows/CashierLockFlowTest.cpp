// A signed-in cash desk in the program's window, with a fingerprint reader of our own (a fake fprintd
// on a private bus) and a clock the test moves: the idle lock, the unlock with a finger, restarts
// with the lock kept or the session ended, and the reader going away.

#include "account/AuthProviders.h"
#include "account/lock/CashierLockProviders.h"
#include "account/lock/FingerprintService.h"
#include "account/lock/FprintdAuthenticator.h"
#include "core/store/KvStore.h"
#include "core/store/StoredKeys.h"
#include "flows/ProgramFlowFixture.h"
#include "shell/rootapp/ActivityTicker.h"
#include "shell/rootapp/ActivityWrapper.h"
#include "support/FakeFprintService.h"

#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kLock = QString::fromLatin1(kCashierLockKey);
const QString kLastActive = QString::fromLatin1(kLastActiveKey);

struct CashierLockFlow : ProgramFlowFixture {
    CashierLockFlow()
    {
        kvRemove(kLock);
        kvRemove(kLastActive);
        standIns = {
            // Each start has its own, as each run of the program has.
            fingerprintServiceProvider.overrideWith([this](ProviderRef&) {
                return std::make_shared<FingerprintService>(
                    std::make_shared<FprintdAuthenticator>(fprintd.clientBus(), 5s));
            }),
            cashierLockClockProvider.overrideWithValue(std::function<QDateTime()>([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(20ms)),
        };
    }
    ~CashierLockFlow() override
    {
        program.reset();
        kvRemove(kLock);
        kvRemove(kLastActive);
    }

    AppScope& scope() const { return AppScope::of(&window()); }
    // Signed in and the reader found, as after the program opened on the cash desk.
    void startAtTheDesk()
    {
        startSignedIn();
        ASSERT_TRUE(waitUntil([&] { return scope().read(cashierLockStateProvider).fingerprintAvailable; }));
    }
    QWidget* lockScreen() const { return window().findChild<QWidget*>(u"quarn_lock_screen"_s); }
    ActivityWrapper* wrapper() const { return window().findChild<ActivityWrapper*>(); }
    bool signedOut() const
    {
        return waitUntil([&] { return scope().read(authStateProvider).status == AuthStatus::signedOut; });
    }
    void restart()
    {
        program.reset();
        startProgram();
    }

    FakeFprintService fprintd;
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC);
};

TEST_F(CashierLockFlow, FiveIdleMinutesLockAndAFingerUnlocks)
{
    startAtTheDesk();
    EXPECT_EQ(lockScreen(), nullptr);

    // The automatic prompt on the lock screen finds the wrong finger: no error, the screen stays.
    fprintd.verify = FakeFprintService::Verify::noMatch;
    now = now.addSecs(5 * 60);
    ASSERT_TRUE(waitUntil([&] { return lockScreen() != nullptr; }));
    EXPECT_FALSE(wrapper()->app()->isEnabled()) << "the application under the lock takes no input";
    ASSERT_TRUE(kvGet(kLock));
    ASSERT_TRUE(waitUntil([&] { return fprintd.verifyStarts == 1 && fprintd.releases == 1; }));
    auto* unlock = waitFor<QPushButton>(u"quarn_lock_fingerprint"_s);
    ASSERT_TRUE(unlock);
    ASSERT_TRUE(waitUntil([&] { return unlock->isEnabled(); }));
    EXPECT_EQ(lockScreen()->findChild<QWidget*>(u"quarn_lock_error"_s), nullptr);

    fprintd.verify = FakeFprintService::Verify::match;
    click(u"quarn_lock_fingerprint"_s);
    EXPECT_TRUE(waitUntil([&] { return lockScreen() == nullptr; }));
    EXPECT_TRUE(wrapper()->app()->isEnabled());
    EXPECT_FALSE(kvGet(kLock)) << "the lock entry is removed";
    EXPECT_EQ(fprintd.verifyStarts, 2);
    EXPECT_TRUE(waitFor(u"quarn_nav_contact"_s)) << "the desk is back";
}

TEST_F(CashierLockFlow, ARestartKeepsTheLockOrEndsTheSession)
{
    startAtTheDesk();
    ASSERT_TRUE(waitUntil([&] { return kvGet(kLastActive).has_value(); }));
    const QDateTime lastActive = now;

    // Six minutes later the program starts locked.
    fprintd.verify = FakeFprintService::Verify::never;
    now = lastActive.addSecs(6 * 60);
    restart();
    ASSERT_TRUE(waitUntil([&] { return scope().read(authStateProvider).status == AuthStatus::signedIn; }));
    EXPECT_TRUE(waitUntil([&] { return lockScreen() != nullptr; }));

    // Thirteen hours later it signs the user out.
    now = lastActive.addSecs(13 * 3600);
    restart();
    EXPECT_TRUE(signedOut());
    EXPECT_EQ(lockScreen(), nullptr);
    EXPECT_FALSE(kvGet(kLastActive));
}

TEST_F(CashierLockFlow, TheReaderGoingAwayWhileLockedSignsOut)
{
    startAtTheDesk();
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
