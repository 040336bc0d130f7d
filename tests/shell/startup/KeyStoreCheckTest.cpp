/*
 * Checks the key store probe and the two views shown when start-up cannot go on. The probe writes
 * an entry, reads it back and removes it; a failing write or removal, a different text read back,
 * or no answer within the limit makes it false. It runs over a scripted store, and over the real
 * one in child processes whose environment has no secret service or a locked key ring. The error
 * view takes its check and its success handler as callables, so a test can hold a check open and
 * look at the screen meanwhile.
 */
#include "shell/startup/KeyStoreCheck.h"

#include "core/store/KeychainStore.h"
#include "core/store/SecureKeyStore.h"
#include "l10n/LanguageCodes.h"
#include "l10n/LocalizationScope.h"
#include "shell/startup/KeyStoreErrorApp.h"
#include "shell/startup/ProgramLanguage.h"
#include "shell/startup/StartupErrorView.h"
#include "support/ChildTest.h"
#include "support/HeldAwait.h"
#include "support/KeyRing.h"
#include "support/ScreenChecks.h"
#include "support/TaskRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    // Each call is noted before it can fail, so a step that throws is listed too.
    QStringList calls;
    bool failWrite = false;
    bool failRemove = false;
    // When set, it answers reads of every key in place of entries. nullopt means no override, so
    // it cannot stand for a missing entry.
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
        // Thrown inside a coroutine, this reaches the caller when the task is awaited, not at the
        // call itself.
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
    // A probe that ran would fail on this store, so the two true answers and the empty call list
    // show that it was left out. With no arguments the probe is off.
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
    // A readBack of nullopt leaves the store's own answer in place. A failed delete gives false
    // although the write and the read went well, so a probe that leaves its entry behind does not
    // pass.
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
        // value(0) gives an empty text when no call was made, so the check fails instead of
        // reading past the end. The key is spelled out so that a changed constant is noticed.
        EXPECT_EQ(store->calls.value(0), u"write zelmor_quarn_keyring_probe"_s) << c.name;
    }
    auto store = std::make_shared<ScriptedKeyStore>();
    runTask(probeKeyStore(true, store));
    // The order matters: removing before reading would leave nothing to compare.
    EXPECT_EQ(store->calls,
        (QStringList { u"write zelmor_quarn_keyring_probe"_s, u"read zelmor_quarn_keyring_probe"_s,
            u"remove zelmor_quarn_keyring_probe"_s }));
    EXPECT_TRUE(store->entries.isEmpty());
}

TEST(KeyStoreCheck, AStoreThatNeverAnswersFailsTheProbeAtItsLimit)
{
    // A key ring that waits for its password to be typed holds the write forever.
    struct SilentStore : ScriptedKeyStore {
        // HeldAwait leaves the suspended write here and nobody resumes it, so only the probe's own
        // limit can end the wait.
        std::coroutine_handle<> held;
        QCoro::Task<void> write(QString, QString) override { co_await HeldAwait { held }; }
    };
    auto store = std::make_shared<SilentStore>();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(runTask(probeKeyStore(true, store, std::chrono::milliseconds(100))));
    // The limit is 100 ms; the bound of 2 s leaves room for a slow machine and still catches a
    // probe that waits much longer.
    EXPECT_LT(clock.elapsed(), 2000);
}

namespace {

// In the child: the probe over the real key store answers false, and within its limit.
void expectRealProbeFails()
{
    QElapsedTimer clock;
    clock.start();
    // The bound below is 10 s against a limit of 3 s, for the same reason as above: slack for a
    // slow start of the real key store.
    EXPECT_FALSE(runTask(probeKeyStore(true, nullptr, std::chrono::seconds(3))));
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace

TEST(KeyStoreCheck, RealProbeWithoutASecretService)
{
    // The test starts itself again by name. The parent finds the variable unset and goes on to
    // launch the child; the child finds it set and takes this branch. Without the variable the
    // child would launch a child in turn.
    if (qEnvironmentVariableIsSet("QUARN_PROBE_CHILD")) {
        // Makes sure of the condition first, as the probe could also be false for another reason.
        ASSERT_FALSE(secretServiceAnswers());
        expectRealProbeFails();
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUARN_PROBE_CHILD"_s, u"1"_s);
    // No socket lies at this path, so the child cannot reach the session bus, nor a secret service
    // through it.
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/quarn-test-bus"_s);
    runChildTest(u"KeyStoreCheck.RealProbeWithoutASecretService"_s, environment);
}

TEST(KeyStoreCheck, RealProbeOfALockedKeyRing)
{
    if (qEnvironmentVariableIsSet("QUARN_PROBE_CHILD")) {
        ASSERT_TRUE(secretServiceAnswers());
        expectRealProbeFails();
        return;
    }
    // A session of its own: a key ring is made with a password, and its daemon started again
    // without it, so the ring exists and is locked.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUARN_PROBE_CHILD"_s, u"1"_s);
    // Home and the data, config and cache folders all move under the temporary folder, each named
    // after its variable, so the key rings of whoever runs the test are not used.
    for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"run"_s));
    QDir().mkpath(home.filePath(u"run"_s));
    // The XDG rules want the runtime folder open to its owner alone, which is mode 0700.
    QFile::setPermissions(
        home.filePath(u"run"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The first daemon reads a password from its input and creates the login ring. The loop waits
    // for the file up to 500 times 10 ms, about 5 s, and the plain test after it ends the script
    // through set -e if the file is still missing. "|| true" is needed because wait returns the
    // killed daemon's non-zero status. The second daemon gets no password, and the next loop waits
    // until its name is owned on the bus, so the probe meets a locked ring and not an absent
    // service.
    const QString script = uR"sh(set -e
mkdir -p "$XDG_DATA_HOME"
printf 'locked-pw\n' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
first=$!
for i in $(seq 500); do test -e "$XDG_DATA_HOME/keyrings/login.keyring" && break; sleep 0.01; done
test -e "$XDG_DATA_HOME/keyrings/login.keyring"
kill "$first"; wait "$first" || true
gnome-keyring-daemon --foreground --components=secrets >/dev/null 2>&1 &
for i in $(seq 500); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q 'boolean true' && break
    sleep 0.01
done
exec "$0" "$@")sh"_s;
    // bash -c takes the first word after the script as $0 and the rest as $@, so the exec at its
    // end runs the command that follows these words, inside the new bus session.
    runChildTest(u"KeyStoreCheck.RealProbeOfALockedKeyRing"_s, environment,
        { u"dbus-run-session"_s, u"--"_s, u"bash"_s, u"-c"_s, script });
}

TEST(KeyStoreCheck, RealProbeOfAWorkingKeyRingLeavesNothingBehind)
{
    REQUIRE_REAL_KEY_RING();
    auto store = std::make_shared<KeychainStore>();
    EXPECT_TRUE(runTask(probeKeyStore(true, store)));
    EXPECT_EQ(runTask(store->read(QString::fromLatin1(kKeyStoreProbeKey))), std::nullopt);
}

namespace {

// A check the test finishes by hand, to look at the screen while it runs.
struct PendingCheck {
    bool answer = false;
    int runs = 0;
    std::coroutine_handle<> waiting;

    // The answer is read after the wait, not at the call, so finish can decide it while the check
    // is held.
    QCoro::Task<bool> operator()()
    {
        ++runs;
        co_await HeldAwait { waiting };
        co_return answer;
    }
    void finish(bool result)
    {
        answer = result;
        // The handle is cleared before resuming, because the resumed code may start another check
        // that stores a new one, which clearing afterwards would lose. A check must be waiting:
        // resuming a null handle is undefined.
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
    // The click runs the check up to its wait before returning, so the count and the disabled
    // button can be looked at without running the event loop.
    EXPECT_EQ(check.runs, 1);
    EXPECT_FALSE(retry->isEnabled());
    // A second press while the check runs cannot start another.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(check.runs, 1);
    // finish resumes the view's code directly, so the button and the message have changed by the
    // time it returns.
    check.finish(false);
    EXPECT_TRUE(retry->isEnabled());
    EXPECT_TRUE(still->isVisible());
    EXPECT_EQ(successes, 0);

    QTest::mouseClick(retry, Qt::LeftButton);
    // A new try hides the message of the last one at once, before its own result is known.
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
    // The view goes while its retry is suspended. When the check is then resumed, the code after
    // it has to find the view gone before it touches the button or calls the success handler.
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
    // No venue or account texts are set up for this view, so a widget placed in it must manage
    // with the app's own.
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

    // A failure's text is shown as it is, never read as markup.
    StartupErrorView markup(u"BackendDatabaseError <b>bill_changed</b>"_s);
    // QLabel's default format guesses from the content and would take the b tags as markup, hiding
    // them from the reader.
    EXPECT_EQ(markup.findChild<QLabel*>(u"quarn_startup_reason"_s)->textFormat(), Qt::PlainText);
}

// The explanation and the install command are the point of this screen: every line of them is
// shown, in the languages with the longest texts and on the window sizes of the desks.
TEST(KeyStoreErrorApp, TheExplanationAndTheCommandAreShownWhole)
{
    // The program language holds for the whole process, so it is kept here and set again at the
    // end for the tests that follow.
    const QLocale before = programLocale();
    const struct {
        QLocale::Language language;
        const char* code;
    } languages[] = { { QLocale::English, "en" }, { QLocale::Polish, "pl" }, { QLocale::German, "de" } };
    const QSize sizes[] = { { 1366, 768 }, { 1280, 800 }, { 480, 800 } };
    for (const auto& language : languages) {
        useProgramLanguage(QLocale(language.language));
        for (const QSize size : sizes) {
            // Gives names such as pl-1280x800, used both in failure messages and for the
            // screenshot.
            const QString state
                = u"%1-%2x%3"_s.arg(QLatin1StringView(language.code)).arg(size.width()).arg(size.height());
            SCOPED_TRACE(state.toStdString());
            KeyStoreErrorApp app([] { return probeKeyStore(); }, [] {});
            app.resize(size);
            app.show();
            // Lets pending layout events run, so the labels have their final sizes before they are
            // measured.
            QCoreApplication::processEvents();
            for (QLabel* label : app.findChildren<QLabel*>()) {
                // heightForWidth is the height the wrapped text needs at the width the label got.
                // A label squeezed below it would cut off lines, most likely on the 480 wide
                // window, where texts wrap most.
                if (label->isVisible() && label->wordWrap())
                    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                        << label->text().toStdString();
            }
            EXPECT_TRUE(screenshotLooksRight(&app, u"key_store_error"_s, state));
        }
    }
    useProgramLanguage(before);
}
