// The cash desk's lock in the program's window: the rail offers it where a finger can open the desk
// again, the lock screen's log-out asks with its reason, and a restart after idle minutes keeps a
// lock only where there was one to keep.

#include "account/lock/CashierLockProviders.h"
#include "account/lock/FingerprintService.h"
#include "account/lock/FprintdAuthenticator.h"
#include "core/store/KvStore.h"
#include "flows/StationProgramFixture.h"
#include "shell/startup/AppStartup.h"
#include "support/FakeFprintService.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kLock = QString::fromLatin1(kCashierLockKey);
const QString kLastActive = QString::fromLatin1(kLastActiveKey);

struct CashDeskLockFlow : StationProgramFixture {
    FakeFprintService fprintd;

    void SetUp() override
    {
        StationProgramFixture::SetUp();
        standIns = { fingerprintServiceProvider.overrideWithValue(std::make_shared<FingerprintService>(
            std::make_shared<FprintdAuthenticator>(fprintd.clientBus(), 5s))) };
    }
    void TearDown() override
    {
        StationProgramFixture::TearDown();
        kvRemove(kLock);
        kvRemove(kLastActive);
    }
    // At a station the staff member signs in with the account from the person picker.
    void signInAtTheStation()
    {
        registeredStation({ stationfx::person(u"p-1"_s) });
        startProgram();
        click(u"station_login_account"_s);
        auth.codeSent();
        auth.codeAccepted(scenario.session());
        type(u"quarn_login_email"_s, u"anna.nowak@example.org"_s);
        enter(u"quarn_login_email"_s);
        type(u"quarn_login_code"_s, u"123456"_s);
        enter(u"quarn_login_code"_s);
        ASSERT_TRUE(waitFor(u"quarn_nav_contact"_s)) << "the venue shell did not open";
    }
    CashierLockState lockState() const { return program->startup().scope()->read(cashierLockStateProvider); }
    // What start-up reads back of the lock, as the last run left it.
    void storedBeforeStart(const QString& key, const QString& value)
    {
        preferences->setText(KvStore::preferenceKey(key), value);
    }
};

TEST_F(CashDeskLockFlow, TheRailOffersTheLockWhereAFingerOpensTheDeskAgain)
{
    const struct {
        const char* name;
        bool finger;
        bool station;
        bool offered;
    } cases[] = {
        { "a reader with the user's finger", true, false, true },
        { "a reader without an enrolled finger", false, false, false },
        { "a station computer, where idleness signs out", true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fprintd.enrolledFingers = c.finger ? QStringList { u"right-index-finger"_s } : QStringList {};
        if (c.station)
            signInAtTheStation();
        else
            startSignedIn();
        ASSERT_TRUE(waitUntil([&] { return lockState().ready; }));
        if (c.offered)
            EXPECT_TRUE(waitFor(u"quarn_cashier_lock"_s));
        drainEvents();
        EXPECT_EQ(shown(u"quarn_cashier_lock"_s) != nullptr, c.offered);
        program.reset();
        keys->entries.clear();
    }
}

// The rail's lock covers the desk; the lock screen's log-out asks first and says what follows.
TEST_F(CashDeskLockFlow, TheLockScreensLogOutSaysWhatFollows)
{
    fprintd.verify = FakeFprintService::Verify::never;
    startSignedIn();
    click(u"quarn_cashier_lock"_s);
    ASSERT_TRUE(waitFor(u"quarn_lock_screen"_s));
    EXPECT_TRUE(lockState().locked);
    click(u"quarn_lock_logout"_s);
    QWidget* panel = waitFor(u"quarn_lock_logout_confirm"_s);
    ASSERT_TRUE(panel);
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(u"To get back to the cash desk, you will have to log in again."_s))
        << texts.join(u" | "_s).toStdString();
}

// A restart after six idle minutes: a desk whose finger can open it comes up locked; one without
// a reader never could have been locked and comes up open; one that was locked and has lost its
// reader signs the user out rather than opening.
TEST_F(CashDeskLockFlow, ARestartAfterIdleMinutesLocksOnlyWhereALockCanBe)
{
    const struct {
        const char* name;
        bool reader;
        bool lockEntry;
        bool locked;
        bool signedIn;
    } cases[] = {
        { "a reader with a finger", true, false, true, true },
        { "no reader", false, false, false, true },
        { "locked before, and the reader gone", false, true, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fprintd.hasDevice = c.reader;
        fprintd.verify = FakeFprintService::Verify::never;
        storedBeforeStart(
            kLastActive, QDateTime::currentDateTimeUtc().addSecs(-6 * 60).toString(Qt::ISODateWithMs));
        if (c.lockEntry)
            storedBeforeStart(kLock, uR"({"user_id":"user-1","at":"2026-12-31T08:00:00Z"})"_s);
        signedIn();
        startProgram();
        ASSERT_TRUE(waitUntil([&] { return program->startup().scope() && lockState().ready; }));
        EXPECT_TRUE(waitUntil([&] { return lockState().locked == c.locked; }));
        if (c.signedIn) {
            EXPECT_TRUE(waitFor(u"quarn_nav_contact"_s)) << "the desk is signed in";
            EXPECT_EQ(shown(u"quarn_lock_screen"_s) != nullptr, c.locked);
        } else {
            EXPECT_TRUE(waitUntil([&] { return shown(u"quarn_nav_contact"_s) == nullptr; }))
                << "the desk is signed out";
        }
        program.reset();
        keys->entries.clear();
        kvRemove(kLock);
        kvRemove(kLastActive);
        preferences->remove(KvStore::preferenceKey(kLock));
        preferences->remove(KvStore::preferenceKey(kLastActive));
    }
}

} // namespace
