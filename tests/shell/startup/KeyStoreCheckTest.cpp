#include "shell/startup/KeyStoreCheck.h"

#include "core/store/SecureKeyStore.h"
#include "l10n/LanguageCodes.h"
#include "l10n/LocalizationScope.h"
#include "shell/startup/KeyStoreErrorApp.h"
#include "shell/startup/StartupErrorView.h"
#include "support/HeldAwait.h"
#include "support/TaskRunner.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <coroutine>

namespace {

using namespace Qt::StringLiterals;

// A key store in memory whose steps can be made to fail.
class ScriptedKeyStore : public SecureKeyStore {
public:
    QHash<QString, QString> entries;
    QStringList calls;
    bool failWrite = false;
    bool failRemove = false;
    std::optional<QString> readOverride;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        calls << u"read "_s + key;
        if (readOverride)
            co_return readOverride;
        if (!entries.contains(key))
            co_return std::nullopt;
        co_return entries.value(key);
    }
    QCoro::Task<void> write(QString key, QString value) override
    {
        calls << u"write "_s + key;
        if (failWrite)
            throw KeyStoreError(KeyStoreError::Reason::unavailable, u"no key ring"_s);
        entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override
    {
        calls << u"remove "_s + key;
        if (failRemove)
            throw KeyStoreError(KeyStoreError::Reason::accessDenied, u"locked"_s);
        entries.remove(key);
        co_return;
    }
};

} // namespace

TEST(KeyStoreCheck, WithoutProbeAnswersTrueAndLeavesTheStoreAlone)
{
    auto store = std::make_shared<ScriptedKeyStore>();
    store->failWrite = true;
    EXPECT_TRUE(runTask(probeKeyStore()));
    EXPECT_TRUE(runTask(probeKeyStore(false, store)));
    EXPECT_TRUE(store->calls.isEmpty());
}

TEST(KeyStoreCheck, ProbeWritesReadsBackAndDeletes)
{
    struct Case {
        const char* name;
        bool failWrite;
        bool failRemove;
        std::optional<QString> readBack;
        bool expected;
    };
    const Case cases[] = {
        { "working store", false, false, std::nullopt, true },
        { "write fails", true, false, std::nullopt, false },
        { "read-back differs", false, false, u"OK"_s, false },
        { "nothing read back", false, false, u""_s, false },
        { "delete fails", false, true, std::nullopt, false },
    };
    for (const Case& c : cases) {
        auto store = std::make_shared<ScriptedKeyStore>();
        store->failWrite = c.failWrite;
        store->failRemove = c.failRemove;
        store->readOverride = c.readBack;
        EXPECT_EQ(runTask(probeKeyStore(true, store)), c.expected) << c.name;
        EXPECT_EQ(store->calls.value(0), u"write zelmor_quarn_keyring_probe"_s) << c.name;
    }
    auto store = std::make_shared<ScriptedKeyStore>();
    runTask(probeKeyStore(true, store));
    EXPECT_EQ(store->calls,
        (QStringList { u"write zelmor_quarn_keyring_probe"_s, u"read zelmor_quarn_keyring_probe"_s,
            u"remove zelmor_quarn_keyring_probe"_s }));
    EXPECT_TRUE(store->entries.isEmpty());
}

namespace {

// A check the test finishes by hand, to look at the screen while it runs.
struct PendingCheck {
    bool answer = false;
    int runs = 0;
    std::coroutine_handle<> waiting;

    QCoro::Task<bool> operator()()
    {
        ++runs;
        co_await HeldAwait { waiting };
        co_return answer;
    }
    void finish(bool result)
    {
        answer = result;
        std::exchange(waiting, nullptr).resume();
    }
};

} // namespace

TEST(KeyStoreErrorApp, RetryDisablesTheButtonAndShowsStillFailingOnlyAfterAFailedRetry)
{
    PendingCheck check;
    int successes = 0;
    KeyStoreErrorApp app([&] { return check(); }, [&] { ++successes; });
    app.resize(800, 600);
    app.show();
    auto* retry = app.findChild<QPushButton*>(u"quarn_keyring_retry"_s);
    auto* still = app.findChild<QLabel*>(u"quarn_keyring_still"_s);
    auto* command = app.findChild<QLabel*>(u"quarn_keyring_command"_s);
    ASSERT_TRUE(retry && still && command);
    EXPECT_NE(app.findChild<QWidget*>(u"quarn_keyring_missing"_s), nullptr);
    EXPECT_EQ(command->text(), u"sudo apt install gnome-keyring libsecret-1-0"_s);
    EXPECT_TRUE(command->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(still->isVisible());

    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(check.runs, 1);
    EXPECT_FALSE(retry->isEnabled());
    // A second press while the check runs cannot start another.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(check.runs, 1);
    check.finish(false);
    EXPECT_TRUE(retry->isEnabled());
    EXPECT_TRUE(still->isVisible());
    EXPECT_EQ(successes, 0);

    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_FALSE(still->isVisible());
    check.finish(true);
    EXPECT_EQ(check.runs, 2);
    EXPECT_EQ(successes, 1);
}

TEST(KeyStoreErrorApp, ScreenClosedDuringTheCheckRunsNoSuccess)
{
    PendingCheck check;
    int successes = 0;
    auto* app = new KeyStoreErrorApp([&] { return check(); }, [&] { ++successes; });
    app->show();
    QTest::mouseClick(app->findChild<QPushButton*>(u"quarn_keyring_retry"_s), Qt::LeftButton);
    delete app;
    check.finish(true);
    EXPECT_EQ(successes, 0);
}

TEST(KeyStoreErrorApp, HasOnlyTheAppTextsInTheSystemsLanguage)
{
    KeyStoreErrorApp app([] { return probeKeyStore(); }, [] {});
    const LocalizationScope* scope
        = LocalizationScope::find(app.findChild<QWidget*>(u"quarn_keyring_missing"_s));
    ASSERT_TRUE(scope);
    EXPECT_EQ(scope->locale(), resolveAppLocale(QLocale::system().uiLanguages()));
    EXPECT_NE(scope->app(), nullptr);
    EXPECT_EQ(scope->venue(), nullptr);
    EXPECT_EQ(scope->account(), nullptr);
}

TEST(StartupErrorView, ShowsTheReasonAndAWayToQuit)
{
    StartupErrorView view(u"PreferencesError(the settings file cannot be read)"_s);
    auto* reason = view.findChild<QLabel*>(u"quarn_startup_reason"_s);
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->text(), u"PreferencesError(the settings file cannot be read)"_s);
    EXPECT_TRUE(reason->textInteractionFlags() & Qt::TextSelectableByMouse);
    auto* quit = view.findChild<QPushButton*>(u"quarn_startup_quit"_s);
    ASSERT_TRUE(quit);
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_FALSE(quit->text().isEmpty());
}
