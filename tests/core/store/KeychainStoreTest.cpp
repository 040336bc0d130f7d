// Runs against the real key ring. The test command provides one (a throwaway, unlocked key ring in
// its own D-Bus session) and fails without it; elsewhere the test skips.

#include "core/store/KeychainStore.h"

#include "core/rpc/ClientEntryId.h"
#include "support/KeyRing.h"
#include "support/TaskRunner.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

TEST(KeychainStore, WritesReadsAndDeletesThroughTheKeyRing)
{
    REQUIRE_REAL_KEY_RING();

    KeychainStore store;
    const QString key = u"zelmor_quarn_test_"_s + newClientEntryId();
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);

    runTask(store.write(key, u"secret value ż"_s));
    EXPECT_EQ(runTask(store.read(key)), u"secret value ż"_s);

    runTask(store.remove(key));
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
    // Deleting a missing entry is not a failure.
    runTask(store.remove(key));
}

} // namespace

namespace {

// Run in a child process whose session bus leads nowhere, so the case holds wherever the suite
// runs, a live key ring included.
TEST(KeychainStore, WithoutSecretServiceStoreFailsInsteadOfReadingEmpty)
{
    if (qEnvironmentVariableIsSet("QUARN_KEYRING_CHILD")) {
        ASSERT_FALSE(secretServiceAnswers());
        KeychainStore store;
        EXPECT_TRUE(failureAs<KeyStoreError>(store.read(u"zelmor_quarn_device_id"_s)));
        EXPECT_TRUE(failureAs<KeyStoreError>(store.write(u"zelmor_quarn_device_id"_s, u"x"_s)));
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUARN_KEYRING_CHILD"_s, u"1"_s);
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent/quarn-test-bus"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QString filter
        = u"--gtest_filter=KeychainStore.WithoutSecretServiceStoreFailsInsteadOfReadingEmpty"_s;
    child.start(QCoreApplication::applicationFilePath(), { filter });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
}

} // namespace
