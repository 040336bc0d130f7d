// A key ring that never answers (one waiting for its password prompt, a hung service) must not
// hold the program: every operation fails as a key-store error once its time is up.

#include "core/store/KeychainStore.h"
#include "support/TaskRunner.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Takes every call to the key ring's service and never replies.
class SilentSecretService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

// Run in a child process on a bus of its own (dbus-run-session), where this process itself owns
// the key ring's name and leaves every call unanswered.
TEST(KeyStoreTimeLimit, AKeyRingThatNeverAnswersFailsEachOperationInTime)
{
    if (qEnvironmentVariableIsSet("QUARN_SILENT_KEYRING_CHILD")) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected());
        SilentSecretService silent;
        ASSERT_TRUE(bus.registerService(u"org.freedesktop.secrets"_s));
        ASSERT_TRUE(bus.registerVirtualObject(u"/"_s, &silent, QDBusConnection::SubPath));

        KeychainStore store(KeyStoreOptions { u"zelmor_quarn"_s, 300ms });
        QElapsedTimer elapsed;
        elapsed.start();
        const auto read = failureAs<KeyStoreError>(store.read(u"zelmor_quarn_device_id"_s));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->reason(), KeyStoreError::Reason::unavailable);
        EXPECT_TRUE(failureAs<KeyStoreError>(store.write(u"zelmor_quarn_device_id"_s, u"x"_s)));
        EXPECT_TRUE(failureAs<KeyStoreError>(store.remove(u"zelmor_quarn_device_id"_s)));
        EXPECT_LT(elapsed.elapsed(), 5000);
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUARN_SILENT_KEYRING_CHILD"_s, u"1"_s);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(u"dbus-run-session"_s,
        { u"--"_s, QCoreApplication::applicationFilePath(),
            u"--gtest_filter=KeyStoreTimeLimit.AKeyRingThatNeverAnswersFailsEachOperationInTime"_s });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test"_s)) << output.toStdString();
}

} // namespace
