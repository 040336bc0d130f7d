/*
 * Runs startApp and appRunner against scripted steps and checks which steps ran, in which order,
 * and what was shown at the end. RecordingSteps answers from its public fields and keeps a log; a
 * test sets the fields, runs the task and compares the log. Two tests also let a crash report
 * client send to a local FakeBackend and read the event back from the request body. The last two
 * park a step on a coroutine handle, so that they decide when the sequence goes on.
 */
#include "shell/startup/StartupSequence.h"

#include "core/crash/CrashReportClient.h"
#include "core/errors/AppError.h"
#include "core/errors/ErrorReporter.h"
#include "support/FakeBackend.h"
#include "support/HeldAwait.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <coroutine>

namespace {

using namespace Qt::StringLiterals;

// A failure for the tests to throw. Its type name is fixed, and the tests look for that same
// string in the reported events.
class Failure : public AppError {
public:
    explicit Failure(QString text)
        : m_text(std::move(text))
    {
    }
    QString typeName() const override { return u"PreferencesError"_s; }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

// Records each step and answers as it is told.
class RecordingSteps : public StartupSteps {
public:
    QStringList log;
    StoredSessionRead sessions = StoredSessionRead::none;
    bool keyStoreWorks = true;
    bool stationStored = false;
    QString failAt;

    QCoro::Task<StoredSessionRead> readStoredSessions() override
    {
        step(u"readStoredSessions"_s);
        co_return sessions;
    }
    QCoro::Task<bool> probeKeyStore() override
    {
        step(u"probeKeyStore"_s);
        co_return keyStoreWorks;
    }
    void buildConfigs() override { step(u"buildConfigs"_s); }
    QCoro::Task<bool> hasStoredStationSession() override
    {
        step(u"hasStoredStationSession"_s);
        co_return stationStored;
    }
    QCoro::Task<void> initBackend(bool stationSessionStored) override
    {
        // The argument goes into the log entry, so a comparison also shows that the answer of
        // hasStoredStationSession reached this step: false gives initBackend(keyStore).
        step(stationSessionStored ? u"initBackend(memory)"_s : u"initBackend(keyStore)"_s);
        co_return;
    }
    QCoro::Task<void> recoverStationSession() override
    {
        step(u"recoverStationSession"_s);
        co_return;
    }
    QCoro::Task<void> loadKvStore() override
    {
        step(u"loadKvStore"_s);
        co_return;
    }
    void prepareRootApp() override { step(u"prepareRootApp"_s); }
    void attachRootApp() override { step(u"attachRootApp"_s); }
    void discardRootApp() override { step(u"discardRootApp"_s); }
    void attachKeyStoreError() override { step(u"attachKeyStoreError"_s); }
    void attachStartupError(std::exception_ptr error) override
    {
        // Logged directly instead of through step(), so failAt cannot make it throw. The entry
        // carries the reason, for example "attachStartupError: cannot initBackend(keyStore)".
        log << u"attachStartupError: "_s + failureText(error);
    }

private:
    void step(const QString& name)
    {
        // Logged before the throw, so a failing step still leaves its entry.
        log << name;
        // failAt is a prefix: "initBackend" also matches "initBackend(keyStore)". An empty failAt
        // means no failure and needs its own check, because every string starts with the empty
        // one.
        if (name.startsWith(failAt) && !failAt.isEmpty())
            throw Failure(u"cannot "_s + name);
    }
};

} // namespace

TEST(StartupSequence, TheProbeDecidesBeforeAnythingIsShownWhereNoSessionWasReadBack)
{
    const QStringList steps { u"buildConfigs"_s, u"hasStoredStationSession"_s, u"initBackend(keyStore)"_s,
        u"loadKvStore"_s, u"prepareRootApp"_s };
    const QString read = u"readStoredSessions"_s;
    const QString probe = u"probeKeyStore"_s;
    using R = StoredSessionRead;
    struct Case {
        const char* name;
        StoredSessionRead sessions;
        bool keyStoreWorks;
        QString failAt;
        QStringList expected;
    };
    // In the first row keyStoreWorks is false and the app is attached all the same, since a
    // session that was found means the probe is not called. In the row where initBackend fails,
    // the log has no loadKvStore or prepareRootApp, yet the probe is still awaited and its failure
    // wins: there is attachKeyStoreError but no attachStartupError.
    const Case cases[] = {
        { "a session read back stands for the probe", R::found, false, {},
            QStringList { read } + steps + QStringList { u"attachRootApp"_s } },
        // None proves nothing; the steps run while the probe answers, and it decides what is shown.
        { "none, the probe passes", R::none, true, {},
            QStringList { read } + steps + QStringList { probe, u"attachRootApp"_s } },
        // A locked key ring reads as none: what was made meanwhile is dropped.
        { "none, the probe fails", R::none, false, {},
            QStringList { read } + steps
                + QStringList { probe, u"discardRootApp"_s, u"attachKeyStoreError"_s } },
        { "none, a step and the probe fail: the key store is told", R::none, false, u"initBackend"_s,
            { read, u"buildConfigs"_s, u"hasStoredStationSession"_s, u"initBackend(keyStore)"_s, probe,
                u"discardRootApp"_s, u"attachKeyStoreError"_s } },
        // After a failed read nothing runs before the probe.
        { "a read failed, the probe passes", R::failed, true, {},
            QStringList { read, probe } + steps + QStringList { u"attachRootApp"_s } },
        { "a read failed, the probe fails", R::failed, false, {}, { read, probe, u"attachKeyStoreError"_s } },
    };
    for (const Case& c : cases) {
        RecordingSteps recording;
        recording.sessions = c.sessions;
        recording.keyStoreWorks = c.keyStoreWorks;
        recording.failAt = c.failAt;
        runTask(startApp(recording, nullptr));
        EXPECT_EQ(recording.log, c.expected) << c.name;
    }
}

TEST(StartupSequence, FailureOfBackendOrStoreShowsTheReasonAndIsReported)
{
    FakeBackend ingest;
    ingest.on(u"/api/42/envelope/"_s, FakeReply::json(QJsonObject()));
    CrashReportOptions options;
    // The project number 42 at the end of the DSN gives the path /api/42/envelope/ that the fake
    // server answers.
    options.dsn = u"http://k@127.0.0.1:%1/42"_s.arg(ingest.url().port());
    CrashReportClient crashReports(options);

    for (const QString& failAt : { u"initBackend"_s, u"loadKvStore"_s }) {
        RecordingSteps steps;
        steps.failAt = failAt;
        QSignalSpy sent(&crashReports, &CrashReportClient::reportFinished);
        runTask(startApp(steps, &crashReports));
        ASSERT_FALSE(steps.log.isEmpty());
        EXPECT_TRUE(steps.log.last().startsWith(u"attachStartupError: cannot "_s + failAt))
            << steps.log.last().toStdString();
        EXPECT_FALSE(steps.log.contains(u"attachRootApp"_s));
        ASSERT_TRUE(sent.wait(5000));
    }
    // An envelope is a series of lines: its header, the item header, then the event, hence index
    // 2. Only the last request is read, the one from the loadKvStore round. If the line were
    // missing, value(2) would give an empty array and the expectations below would fail without a
    // crash.
    const QJsonObject event
        = QJsonDocument::fromJson(ingest.requests().last().body.split('\n').value(2)).object();
    EXPECT_EQ(event.value("level").toString(), u"fatal"_s);
    EXPECT_EQ(event.value("exception")
                  .toObject()
                  .value("values")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("type")
                  .toString(),
        u"PreferencesError"_s);
}

TEST(StartupSequence, AppRunnerTagsTheScopeAndConnectsTheReporterBeforeStarting)
{
    FakeBackend ingest;
    ingest.on(u"/api/42/envelope/"_s, FakeReply::json(QJsonObject()));
    CrashReportOptions options;
    options.dsn = u"http://k@127.0.0.1:%1/42"_s.arg(ingest.url().port());
    CrashReportClient crashReports(options);
    setCrashReportClient(&crashReports);
    // The sink starts empty, so a report that reaches the server below proves that appRunner
    // connected it.
    appErrorReporter().setSink({});

    RecordingSteps steps;
    runTask(appRunner(&crashReports, steps));
    EXPECT_EQ(steps.log.last(), u"attachRootApp"_s);

    QSignalSpy sent(&crashReports, &CrashReportClient::reportFinished);
    reportError(u"startup_test.sink"_s, Failure(u"x"_s));
    ASSERT_TRUE(sent.wait(5000));
    // The client and the sink are set for the whole process, while crashReports is local to this
    // test, so both are cleared before it goes.
    setCrashReportClient(nullptr);
    appErrorReporter().setSink({});
    const QJsonObject event
        = QJsonDocument::fromJson(ingest.requests().last().body.split('\n').value(2)).object();
    EXPECT_EQ(event.value("message").toObject().value("formatted").toString(),
        u"startup_test.sink: PreferencesError: x"_s);
    EXPECT_EQ(event.value("tags").toObject().value("app").toString(), u"quarn"_s);
}

TEST(StartupSequence, StepsGoneWhileAStepRunsAreNotTouchedAgain)
{
    // The key-store check is still running when the application quits: before the steps (a read
    // failed) or after them (none was read back).
    struct Pending : RecordingSteps {
        std::coroutine_handle<> waiting;
        // Points to a list owned by the test, since the inherited log dies with the steps and
        // could not show a later call.
        QStringList* outside = nullptr;
        QCoro::Task<bool> probeKeyStore() override
        {
            co_await HeldAwait { waiting };
            co_return true;
        }
        void buildConfigs() override { *outside << u"buildConfigs"_s; }
        void attachRootApp() override { *outside << u"attachRootApp"_s; }
        void discardRootApp() override { *outside << u"discardRootApp"_s; }
    };
    for (const StoredSessionRead read : { StoredSessionRead::failed, StoredSessionRead::none }) {
        QStringList outside;
        auto steps = std::make_unique<Pending>();
        steps->outside = &outside;
        steps->sessions = read;
        QCoro::Task<void> running = startApp(*steps, nullptr);
        // startApp runs at once up to the held probe, so the handle is set by now. It is copied
        // out because the object that holds it is destroyed before the resume.
        const std::coroutine_handle<> waiting = steps->waiting;
        ASSERT_TRUE(waiting);
        // Empty for a failed read, where the probe comes first; holds buildConfigs for none, where
        // the steps have already run. Either way the list must not grow once the steps are gone
        // and the probe answers.
        const QStringList before = outside;
        steps.reset();
        waiting.resume();
        EXPECT_EQ(outside, before) << int(read);
    }
}

TEST(StartupSequence, ASessionStillRestoringAfterTheWaitDoesNotHoldTheFirstScreen)
{
    struct SilentAuthService : RecordingSteps {
        std::coroutine_handle<> waiting;
        QCoro::Task<void> initBackend(bool stationSessionStored) override
        {
            // The step is logged first and then hangs, so only the 50 ms of backendWait can let
            // the sequence go on.
            co_await RecordingSteps::initBackend(stationSessionStored);
            co_await HeldAwait { waiting };
        }
        std::chrono::milliseconds backendWait() const override { return std::chrono::milliseconds(50); }
    };
    SilentAuthService steps;
    runTask(startApp(steps, nullptr), std::chrono::seconds(5));
    EXPECT_EQ(steps.log.last(), u"attachRootApp"_s);
    // The restore ends later, in the background, with nothing left for it to do here.
    ASSERT_TRUE(steps.waiting);
    steps.waiting.resume();
}
