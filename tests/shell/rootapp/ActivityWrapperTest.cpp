// The wrapper over the application: activity, the lock views it lays over the application, and
// what the covered application still receives.

#include "shell/rootapp/ActivityWrapper.h"

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "account/lock/CashierLockController.h"
#include "account/lock/CashierLockProviders.h"
#include "account/lock/CashierLockScreen.h"
#include "account/lock/FingerprintService.h"
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/store/KvStore.h"
#include "core/store/Preferences.h"
#include "core/store/StoreProviders.h"
#include "core/store/StoredKeys.h"
#include "kiosk/QuarnPassController.h"
#include "l10n/LocalizationScope.h"
#include "shell/rootapp/ActivityTicker.h"
#include "station/StationProviders.h"
#include "support/FakeBackend.h"
#include "support/MemoryKeyStore.h"
#include "support/ScriptedAuthService.h"
#include "support/ScriptedAuthenticator.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Sets up a small application with a field, a button and a shortcut under the wrapper, with a
// scripted sign-in and fingerprint reader. Time stands still until a test moves now, and idle
// checks run when a test asks for one or sends input.
class ActivityWrapperTest : public ::testing::Test {
protected:
    ActivityWrapperTest()
    {
        // These two entries are not kept in the temporary directory, so a lock or an activity time
        // left by an earlier test would otherwise carry over into this one.
        kvRemove(QString::fromLatin1(kCashierLockKey));
        kvRemove(QString::fromLatin1(kLastActiveKey));
        std::vector<ProviderOverride> overrides = cashierLockHookOverrides();
        // The empty interval at the end of this list keeps the ticker from checking on its own, so
        // that a lock appears only at a step of the test.
        std::vector<ProviderOverride> own {
            preferencesProvider.overrideWithValue(Preferences::openFile(dir.filePath(u"prefs.ini"_s))),
            secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(keys)),
            backendClientProvider.overrideWithValue(BackendClient::create(backend.url(), u"k"_s)),
            authServiceProvider.overrideWithValue(std::shared_ptr<AuthService>(service)),
            fingerprintServiceProvider.overrideWithValue(std::make_shared<FingerprintService>(authenticator)),
            cashierLockClockProvider.overrideWithValue(std::function<QDateTime()>([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>()),
        };
        overrides.insert(overrides.end(), own.begin(), own.end());
        scope = std::make_unique<AppScope>(std::move(overrides));
        auto* app = new QWidget;
        auto* layout = new QVBoxLayout(app);
        field = new QLineEdit(app);
        field->setObjectName(u"app_field"_s);
        button = new QPushButton(u"Pay"_s, app);
        layout->addWidget(field);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        // Counts activations, to show whether a shortcut of the application still works while it
        // is covered.
        auto* shortcut = new QShortcut(QKeySequence(u"Ctrl+P"_s), app);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcuts; });
        new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &window);
        auto* windowLayout = new QVBoxLayout(&window);
        wrapper = new ActivityWrapper(*scope, app, {}, &window);
        ticker = std::make_unique<ActivityTicker>(*scope);
        windowLayout->addWidget(wrapper);
        window.resize(900, 700);
        window.show();
        // A widget has the keyboard focus only in the active window, and several tests check
        // hasFocus().
        QApplication::setActiveWindow(&window);
    }
    ~ActivityWrapperTest() override
    {
        // Cleared again for whatever test runs next in the same process.
        kvRemove(QString::fromLatin1(kCashierLockKey));
        kvRemove(QString::fromLatin1(kLastActiveKey));
    }

    // Waits for the fingerprint to be reported as available, because the desk does not lock
    // without it; moving the clock too early would leave the test without a lock screen. A failed
    // assertion here ends only this helper, not the calling test.
    void signIn()
    {
        service->signInAs(u"user-1"_s);
        ASSERT_TRUE(waitUntil([&] { return scope->read(cashierLockStateProvider).fingerprintAvailable; }));
    }
    // Null while no lock screen is laid over the application, so it is asked again after each
    // change instead of being kept.
    CashierLockScreen* lockScreen() const { return wrapper->findChild<CashierLockScreen*>(); }

    QTemporaryDir dir;
    FakeBackend backend;
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    std::shared_ptr<ScriptedAuthService> service = std::make_shared<ScriptedAuthService>();
    std::shared_ptr<ScriptedAuthenticator> authenticator = std::make_shared<ScriptedAuthenticator>();
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(9, 0), Qt::UTC);
    // Declared before window and ticker, which makes it the last of the three to be destroyed. The
    // wrapper, a child of the window, and the ticker were both built on this scope.
    std::unique_ptr<AppScope> scope;
    QWidget window;
    ActivityWrapper* wrapper = nullptr;
    std::unique_ptr<ActivityTicker> ticker;
    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
    int shortcuts = 0;
};

TEST_F(ActivityWrapperTest, TheCoveredApplicationIsInertAndGetsItsFocusBack)
{
    signIn();
    field->setFocus();
    field->setText(u"draft"_s);
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    // The lock screen tries the fingerprint once by itself. That attempt must fail, or the screen
    // would be gone before the checks below.
    authenticator->match = false;
    // Exactly five minutes are already enough to count as idle.
    now = now.addSecs(5 * 60);
    scope->read(cashierLockProvider)->checkCashierIdle();
    ASSERT_NE(lockScreen(), nullptr);

    // Nothing reaches the application below: clicks, keys, shortcuts.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    // Typed into whatever has the focus, as a real keyboard would do, or into the window when
    // nothing has it.
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &window, u"xyz"_s);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(shortcuts, 0);
    EXPECT_EQ(field->text(), u"draft"_s);
    EXPECT_FALSE(wrapper->app()->isAncestorOf(QApplication::focusWidget()));

    // From here the reader accepts the finger, so the click on the button below unlocks.
    authenticator->match = true;
    QTest::mouseClick(lockScreen()->findChild<QPushButton*>(u"quarn_lock_fingerprint"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return lockScreen() == nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    EXPECT_EQ(field->text(), u"draft"_s);
    // The count ends at 1: the click made under the lock was dropped, not kept for later.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ActivityWrapperTest, TheClickThatFindsTheDeskIdleLocksAndDoesNotAct)
{
    signIn();
    authenticator->match = false;
    now = now.addSecs(5 * 60);
    // No idle check is called here. The click itself has to bring up the lock before the button
    // gets it, and is used up by that.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_NE(lockScreen(), nullptr);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ActivityWrapperTest, EnterStartsTheUnlockOnlyWhenItCan)
{
    signIn();
    authenticator->match = false;
    now = now.addSecs(5 * 60);
    scope->read(cashierLockProvider)->checkCashierIdle();
    ASSERT_NE(lockScreen(), nullptr);
    // The automatic attempt, once: it failed and shows no error.
    ASSERT_TRUE(waitUntil([&] { return authenticator->verifies == 1 && !lockScreen()->isBusy(); }));
    // The user did not ask for the automatic attempt, so its failure stays silent, unlike the one
    // checked after the loop.
    EXPECT_EQ(lockScreen()->findChild<QWidget*>(u"quarn_lock_error"_s), nullptr);
    UnlockTrigger* trigger = lockScreen()->trigger();

    // starts tells whether the key may set off one more fingerprint attempt.
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool starts;
    };
    const Case cases[] = {
        { "Enter", Qt::Key_Return, {}, true },
        { "the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, true },
        { "Space", Qt::Key_Space, {}, false },
        { "a digit", Qt::Key_5, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each key, since the earlier attempts add up: after the automatic one,
        // Enter makes it 2 and the keypad's Enter 3, and the other two keys leave it there.
        const int before = authenticator->verifies;
        QTest::keyClick(trigger, c.key, c.modifiers);
        // An attempt must be over before the next key is sent, so that the keys do not meet a busy
        // screen.
        EXPECT_TRUE(waitUntil([&] { return !lockScreen()->isBusy(); }));
        EXPECT_EQ(authenticator->verifies, before + (c.starts ? 1 : 0));
    }
    // A failed attempt the user started shows why.
    EXPECT_NE(lockScreen()->findChild<QWidget*>(u"quarn_lock_error"_s), nullptr);

    // Enter does nothing while the log-out is being confirmed.
    QTest::mouseClick(lockScreen()->findChild<QPushButton*>(u"quarn_lock_logout"_s), Qt::LeftButton);
    ASSERT_NE(lockScreen()->findChild<QWidget*>(u"quarn_lock_logout_confirm"_s), nullptr);
    const int before = authenticator->verifies;
    QTest::keyClick(trigger, Qt::Key_Return);
    // Gives an attempt started by mistake the chance to run before the count is compared.
    QApplication::processEvents();
    EXPECT_EQ(authenticator->verifies, before);
}

// Goes through the conditions in turn on one scope, so the steps build on each other: the clock
// keeps adding up, and the pass is accepted before the desk becomes idle.
TEST_F(ActivityWrapperTest, WhatCoversTheApplication)
{
    // Signed out, nothing to cover.
    EXPECT_EQ(wrapper->lockView(), nullptr);
    signIn();
    // Without a fingerprint the desk does not lock.
    authenticator->available = false;
    // Changing the reader alone is not enough: the lock works with the availability it last asked
    // for, so it has to ask again.
    runTask(scope->read(cashierLockProvider)->refreshFingerprintAvailability());
    now = now.addSecs(6 * 60);
    scope->read(cashierLockProvider)->checkCashierIdle();
    EXPECT_EQ(wrapper->lockView(), nullptr);

    // A kiosk pass on the device suspends the cash desk lock; it covers again once the pass ends.
    authenticator->available = true;
    runTask(scope->read(cashierLockProvider)->refreshFingerprintAvailability());
    const std::shared_ptr<QuarnPassController> pass = scope->read(quarnPassProvider);
    pass->acceptStationPass(
        decodeQuarnPass(QJsonObject { { u"ok"_s, true }, { u"kind"_s, u"staff"_s }, { u"pass"_s, u"p-1"_s },
            { u"venue_name"_s, u"Range"_s }, { u"expires_at"_s, u"2027-01-01T00:00:00Z"_s } }));
    authenticator->match = false;
    now = now.addSecs(6 * 60);
    scope->read(cashierLockProvider)->checkCashierIdle();
    // The lock state and what is shown are two things: the desk is locked here, yet the pass keeps
    // the cover away.
    ASSERT_TRUE(scope->read(cashierLockStateProvider).locked);
    EXPECT_EQ(wrapper->lockView(), nullptr);
    pass->dropStationPass();
    // Neither a new idle check nor a wait is needed: the lock was already set, and dropping the
    // pass shows it at once.
    EXPECT_NE(lockScreen(), nullptr);
}

} // namespace
