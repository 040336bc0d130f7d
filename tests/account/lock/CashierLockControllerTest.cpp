// The idle rules of the cash desk lock, on a clock the test moves.

#include "account/lock/CashierLockController.h"

#include "account/AuthStateController.h"
#include "account/lock/FingerprintService.h"
#include "core/store/KvStore.h"
#include "support/ScriptedAuthService.h"
#include "support/ScriptedAuthenticator.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QString kLock = QString::fromLatin1(kCashierLockKey);
const QString kLastActive = QString::fromLatin1(kLastActiveKey);

// Puts a real lock controller and a real auth state over a scripted service and a scripted
// authenticator. Time passes only when a test moves now.
struct CashierLockTest : ::testing::Test {
    // Both entries live in the store and not in the controller, so one left by an earlier test
    // would make the next start look like a restart.
    CashierLockTest()
    {
        kvRemove(kLock);
        kvRemove(kLastActive);
    }
    ~CashierLockTest() override
    {
        if (controller)
            controller->dispose();
        kvRemove(kLock);
        kvRemove(kLastActive);
    }

    // Builds the controller (a restart when something is stored) and lets the fingerprint answer.
    void start()
    {
        CashierLockController::Dependencies deps;
        deps.auth = auth;
        deps.fingerprint = std::make_shared<FingerprintService>(authenticator);
        deps.clock = [this] { return now; };
        deps.isStationComputer = [this] { return stationComputer; };
        // Taken before the controller exists, since its query may be answered as soon as it is
        // made; a later count could include that answer and the wait would run out.
        const int answered = authenticator->answers;
        controller = CashierLockController::create(std::move(deps));
        if (controller->isSignedIn())
            settleFingerprint(answered);
    }
    // Signs the user in and lets the controller's fingerprint query answer.
    void signIn()
    {
        const int answered = authenticator->answers;
        service->signInAs(u"user-1"_s);
        ASSERT_TRUE(waitUntil([&] { return auth->state().status == AuthStatus::signedIn; }));
        settleFingerprint(answered);
    }
    // A higher count shows that the authenticator has answered; the event loop then runs once more
    // so the controller can take the answer in.
    void settleFingerprint(int answeredBefore)
    {
        ASSERT_TRUE(waitUntil([&] { return authenticator->answers > answeredBefore; }));
        QCoreApplication::processEvents();
    }
    bool signedOut()
    {
        return waitUntil([&] { return auth->state().status == AuthStatus::signedOut; });
    }

    std::shared_ptr<ScriptedAuthService> service = std::make_shared<ScriptedAuthService>();
    std::shared_ptr<AuthStateController> auth = std::make_shared<AuthStateController>(service);
    std::shared_ptr<ScriptedAuthenticator> authenticator = std::make_shared<ScriptedAuthenticator>();
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC);
    bool stationComputer = false;
    std::shared_ptr<CashierLockController> controller;
};

TEST_F(CashierLockTest, FiveIdleMinutesLockAndTheEntryNamesTheUser)
{
    start();
    signIn();
    ASSERT_TRUE(controller->state().fingerprintAvailable);

    // The limit is inclusive: five minutes are 300,000 ms, so the desk is open at 299,999 ms and
    // locked one millisecond later.
    now = now.addMSecs(5 * 60 * 1000 - 1);
    controller->checkCashierIdle();
    EXPECT_FALSE(controller->state().locked);
    now = now.addMSecs(1);
    controller->checkCashierIdle();
    EXPECT_TRUE(controller->state().locked);
    const QJsonObject entry = QJsonDocument::fromJson(kvGet(kLock).value_or(QString()).toUtf8()).object();
    EXPECT_EQ(entry.value(u"user_id"_s).toString(), u"user-1"_s);
    EXPECT_EQ(QDateTime::fromString(entry.value(u"at"_s).toString(), Qt::ISODateWithMs), now);
}

TEST_F(CashierLockTest, TheFirstInputAfterTheIdleLimitLocksInsteadOfCounting)
{
    start();
    signIn();
    now = now.addSecs(5 * 60);
    // No idle check came before this input. The controller has to judge the idle time before it
    // counts the input, or the first touch after five minutes would wipe that time out and leave
    // the desk open.
    controller->recordCashierActivity();
    EXPECT_TRUE(controller->state().locked);
    // Input on the lock screen is no activity of the cash desk.
    const QDateTime before = controller->lastActivity();
    now = now.addSecs(10);
    controller->recordCashierActivity();
    EXPECT_EQ(controller->lastActivity(), before);
}

TEST_F(CashierLockTest, IdlenessByPlace)
{
    struct Case {
        const char* name;
        bool fingerprint;
        bool station;
        int idleMinutes;
        bool locked;
        bool signedOut;
    };
    // The station flag decides before the fingerprint does. Without a reader elsewhere, 11 hours
    // leave the desk open, and 12 hours, again inclusive, end the session.
    const Case cases[] = {
        { "a station computer signs out instead of locking", true, true, 5, false, true },
        { "a station without fingerprint signs out too", false, true, 5, false, true },
        { "without fingerprint the desk stays open", false, false, 11 * 60, false, false },
        { "twelve hours sign out everywhere", false, false, 12 * 60, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        authenticator->available = c.fingerprint;
        stationComputer = c.station;
        start();
        signIn();
        // The clock is not set back between rows: the first goes from 9:00 to 9:05 and the second
        // from 9:05 to 9:10, each counted from its own sign-in.
        now = now.addSecs(c.idleMinutes * 60);
        controller->checkCashierIdle();
        EXPECT_EQ(controller->state().locked, c.locked);
        if (c.signedOut) {
            EXPECT_TRUE(signedOut());
            // Signing out leaves neither entry behind.
            EXPECT_FALSE(kvGet(kLock));
            EXPECT_FALSE(kvGet(kLastActive));
        } else {
            EXPECT_EQ(auth->state().status, AuthStatus::signedIn);
        }
        controller->dispose();
        service->signOutNow();
    }
}

TEST_F(CashierLockTest, TheLockSurvivesARestart)
{
    struct Case {
        const char* name;
        qint64 secondsSinceActive;
        bool lockEntry;
        bool fingerprint;
        bool locked;
        bool signedOut;
    };
    const Case cases[] = {
        { "one idle minute", 60, false, true, false, false },
        { "six idle minutes", 6 * 60, false, true, true, false },
        { "a lock left before the restart", 60, true, true, true, false },
        { "thirteen hours", 13 * 3600, false, true, false, true },
        // The desk was locked and nothing can verify any more: it must not open to anyone.
        { "locked, and the authenticator gone", 60, true, false, false, true },
        // Nothing could have locked it: without a reader idleness never locks a running desk
        // either, so it opens once the authenticator has answered.
        { "six idle minutes without a reader", 6 * 60, false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user signs in before start here, so the new controller meets a session and stored
        // entries, as after a restart.
        service->signInAs(u"user-1"_s);
        ASSERT_TRUE(waitUntil([&] { return auth->state().status == AuthStatus::signedIn; }));
        // Dated back from the test clock; for six minutes that is 8:54, past the limit although
        // the new controller has seen no idle time itself.
        kvPut(kLastActive, now.addSecs(-c.secondsSinceActive).toString(Qt::ISODateWithMs));
        // The entry names the user signed in above. In its rows only a minute has passed, so a
        // lock can come from this entry alone and not from idleness.
        if (c.lockEntry)
            kvPut(kLock, uR"({"user_id":"user-1","at":"2026-12-31T08:00:00Z"})"_s);
        authenticator->available = c.fingerprint;
        start();
        EXPECT_EQ(controller->state().locked, c.locked);
        if (c.signedOut)
            EXPECT_TRUE(signedOut());
        else
            EXPECT_EQ(auth->state().status, AuthStatus::signedIn);
        // The entry exists exactly when the desk is locked: six idle minutes must write one, and
        // the sign-out of a locked desk must remove it.
        EXPECT_EQ(kvGet(kLock).has_value(), c.locked);
        controller->dispose();
        service->signOutNow();
        kvRemove(kLock);
        kvRemove(kLastActive);
    }
}

// What the state says of the lock here: the rail offers the lock only where a finger can open it
// again, and a lock by hand does nothing elsewhere.
TEST_F(CashierLockTest, TheStateSaysWhereTheLockWorks)
{
    struct Case {
        const char* name;
        bool authenticator;
        bool fingerprint;
        bool station;
        bool enabled;
        bool canLock;
    };
    const Case cases[] = {
        { "a reader with a finger at a desk", true, true, false, true, true },
        { "a reader without a finger", true, false, false, true, false },
        { "no authenticator on this system", false, false, false, true, false },
        { "a station computer", true, true, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        authenticator->available = c.fingerprint;
        stationComputer = c.station;
        // Built by hand, as start would give the controller a fingerprint service in each row and
        // wait for its answer, while here one row has none and the moment before the answer is
        // checked too.
        CashierLockController::Dependencies deps;
        deps.auth = auth;
        if (c.authenticator)
            deps.fingerprint = std::make_shared<FingerprintService>(authenticator);
        deps.clock = [this] { return now; };
        deps.isStationComputer = [this] { return stationComputer; };
        controller = CashierLockController::create(std::move(deps));
        EXPECT_FALSE(controller->state().fingerprintEnabled) << "nobody signed in";
        service->signInAs(u"user-1"_s);
        ASSERT_TRUE(waitUntil([&] { return auth->state().status == AuthStatus::signedIn; }));
        if (c.authenticator)
            EXPECT_FALSE(controller->state().ready) << "the authenticator has not answered yet";
        ASSERT_TRUE(waitUntil([&] { return controller->state().ready; }));
        EXPECT_EQ(controller->state().fingerprintOffered, c.authenticator);
        EXPECT_EQ(controller->state().fingerprintAvailable, c.fingerprint);
        // Enabled depends on the place and not on the reader: it holds in the two rows without a
        // usable finger and fails only on the station computer.
        EXPECT_EQ(controller->state().fingerprintEnabled, c.enabled);
        EXPECT_EQ(controller->state().canLock(), c.canLock);

        controller->lockCashier();
        // A lock by hand shows and stores something only in the first row; on a station computer
        // it signs out, so neither a locked state nor an entry may remain.
        EXPECT_EQ(controller->state().locked, c.canLock);
        EXPECT_EQ(kvGet(kLock).has_value(), c.canLock);
        if (c.station)
            EXPECT_TRUE(signedOut()) << "a lock on a station computer ends the session";
        controller->dispose();
        service->signOutNow();
        kvRemove(kLock);
        kvRemove(kLastActive);
    }
}

TEST_F(CashierLockTest, OnlyAVerifiedFingerprintUnlocks)
{
    start();
    signIn();
    now = now.addSecs(5 * 60);
    controller->checkCashierIdle();
    ASSERT_TRUE(controller->state().locked);

    authenticator->match = false;
    EXPECT_FALSE(runTask(controller->unlockCashierWithFingerprint(QString())));
    EXPECT_TRUE(controller->state().locked);
    EXPECT_EQ(authenticator->lastReason, u"Zelmor Quarn"_s) << "an empty reason shows the program's title";

    authenticator->match = true;
    EXPECT_TRUE(runTask(controller->unlockCashierWithFingerprint(u"Unlock the cash desk"_s)));
    EXPECT_FALSE(controller->state().locked);
    EXPECT_FALSE(kvGet(kLock));
    // Unlocking counts as activity. Were the last one still five minutes old, the next idle check
    // would lock the desk again.
    EXPECT_EQ(controller->lastActivity(), now);
}

TEST_F(CashierLockTest, AnAuthenticatorLostWhileLockedSignsOutInsteadOfUnlocking)
{
    start();
    signIn();
    now = now.addSecs(5 * 60);
    controller->checkCashierIdle();
    ASSERT_TRUE(controller->state().locked);
    // The reader is gone when the user tries it: the failed verify asks again.
    authenticator->available = false;
    // A failed match alone leaves the desk locked, as the test above shows; it is the missing
    // reader that turns the failure into a sign-out.
    authenticator->match = false;
    EXPECT_FALSE(runTask(controller->unlockCashierWithFingerprint(u"Unlock"_s)));
    EXPECT_TRUE(signedOut());
    EXPECT_FALSE(controller->state().locked) << "signed out, the lock has nothing left to cover";
}

TEST_F(CashierLockTest, ActivityIsWrittenAtMostOnceAMinute)
{
    start();
    signIn();
    QStringList written;
    // In 180 steps of one second, one write a minute gives three distinct values, or four if a
    // value stored at the start is counted.
    for (int second = 0; second < 180; ++second) {
        now = now.addSecs(1);
        controller->recordCashierActivity();
        const QString value = kvGet(kLastActive).value_or(QString());
        if (written.isEmpty() || written.last() != value)
            written << value;
    }
    EXPECT_LE(written.size(), 4) << written.join(u' ').toStdString();
    EXPECT_GE(written.size(), 3) << written.join(u' ').toStdString();
    // The value in memory follows each input, although the stored one may lag behind by up to a
    // minute.
    EXPECT_EQ(controller->lastActivity(), now);
}

TEST_F(CashierLockTest, AClockThatWentBackNeverCountsAsIdle)
{
    start();
    signIn();
    // The elapsed time is now minus 3,600 seconds; taken without its sign it would be an hour and
    // would lock the desk.
    now = now.addSecs(-3600);
    controller->checkCashierIdle();
    controller->recordCashierActivity();
    EXPECT_FALSE(controller->state().locked);
    EXPECT_EQ(auth->state().status, AuthStatus::signedIn);
}

} // namespace
