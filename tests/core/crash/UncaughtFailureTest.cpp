// The hooks run in a child process that really dies; the parent reads what it left behind.
#include "core/crash/CrashReportClient.h"
#include "core/crash/CrashReporting.h"
#include "core/crash/NativeCrashHandler.h"
#include "core/crash/UncaughtFailureHooks.h"
#include "core/errors/AppError.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// A child process inherits the environment, so this variable carries the folder's path from the
// parent to the process that dies.
constexpr const char* kDirVariable = "QUARN_TEST_CRASH_PENDING";

class UncaughtFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This style starts the test program afresh for the child instead of only forking, so it
        // must be set before EXPECT_EXIT runs.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The child runs this test again from the start; it must use the parent's folder.
        if (!qEnvironmentVariableIsSet(kDirVariable)) {
            // Only the parent gets here and owns the folder. In the child m_dir stays null, and
            // the reports outlive the child.
            m_dir = std::make_unique<QTemporaryDir>();
            qputenv(kDirVariable, m_dir->path().toLocal8Bit());
        }
        m_path = qEnvironmentVariable(kDirVariable);
    }
    void TearDown() override
    {
        // The owner clears the variable, so the next test in this process makes a new folder. With
        // the old one, the earlier report would break the count in storedEvent.
        if (m_dir)
            qunsetenv(kDirVariable);
    }

    // In the child: the client that the hooks report to.
    void installHooks()
    {
        CrashReportOptions options
            = quarnCrashReportOptions(QStringLiteral("prod"), QStringLiteral("quarn@1"));
        options.dsn = QStringLiteral("http://k@127.0.0.1:1/42");
        options.pendingDirectory = m_path;
        // It must outlive this method, because the hooks use it while the process is dying.
        // Nothing here deletes it.
        auto* client = new CrashReportClient(options);
        setCrashReportClient(client);
        installUncaughtFailureHooks();
        installNativeCrashHandler(options);
        configureReportScope(*client);
    }

    // The one report of the failure: the abort that ends the process leaves no second one.
    QJsonObject storedEvent() const
    {
        const QDir dir(m_path);
        EXPECT_EQ(dir.entryList({ QStringLiteral("*.crash") }, QDir::Files), QStringList());
        const QStringList files = dir.entryList({ QStringLiteral("*.envelope") }, QDir::Files);
        // A wrong count fails the test but still returns an empty object, so the caller's
        // comparisons fail on empty texts and nothing reads a missing file.
        if (files.size() != 1) {
            ADD_FAILURE() << files.size() << " stored reports";
            return {};
        }
        QFile file(dir.filePath(files.first()));
        file.open(QIODevice::ReadOnly);
        // The event is the third line of the envelope. With fewer lines, value(2) is empty and the
        // result is an empty object.
        return QJsonDocument::fromJson(file.readAll().split('\n').value(2)).object();
    }

    // A missing key gives an empty value at each step, so a malformed event shows up as a failed
    // comparison.
    static QJsonObject exceptionOf(const QJsonObject& event)
    {
        return event.value("exception").toObject().value("values").toArray().at(0).toObject();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// The report must take its exception type from typeName and its value from text.
class KioskWentAway : public AppError {
public:
    QString typeName() const override { return QStringLiteral("KioskWentAway"); }
    QString text() const override { return QStringLiteral("KioskWentAway: bad_response:quarn_session"); }
};

} // namespace

TEST_F(UncaughtFailureTest, UncaughtExceptionIsStoredAsFatalReport)
{
    EXPECT_EXIT(
        {
            installHooks();
            try {
                throw KioskWentAway();
            } catch (...) {
                // Inside the handler the exception is still the current one, so a terminate
                // handler can read it. It can't simply escape the block, because the death test
                // macro catches what leaves its statement.
                std::terminate();
            }
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const QJsonObject event = storedEvent();
    EXPECT_EQ(event.value("level").toString(), QStringLiteral("fatal"));
    EXPECT_EQ(event.value("tags").toObject().value("app").toString(), QStringLiteral("quarn"));
    EXPECT_EQ(exceptionOf(event).value("type").toString(), QStringLiteral("KioskWentAway"));
    EXPECT_EQ(exceptionOf(event).value("value").toString(),
        QStringLiteral("KioskWentAway: bad_response:quarn_session"));
    EXPECT_EQ(exceptionOf(event).value("mechanism").toObject().value("type").toString(),
        QStringLiteral("terminate"));
}

TEST_F(UncaughtFailureTest, FatalQtMessageIsStoredAndStillPrinted)
{
    // The last argument is matched against the child's error output, which proves that the message
    // is printed as well as stored.
    EXPECT_EXIT(
        {
            installHooks();
            qFatal("key-value store lost: %s", "lodan_kv");
        },
        ::testing::KilledBySignal(SIGABRT), "key-value store lost: lodan_kv");
    const QJsonObject event = storedEvent();
    EXPECT_EQ(exceptionOf(event).value("type").toString(), QStringLiteral("QtFatalMsg"));
    EXPECT_EQ(exceptionOf(event).value("value").toString(), QStringLiteral("key-value store lost: lodan_kv"));
    EXPECT_EQ(event.value("tags").toObject().value("app").toString(), QStringLiteral("quarn"));
}
