// Runs against the real key ring. The test command provides one (a throwaway, unlocked key ring in
// its own D-Bus session); elsewhere the test skips.

#include "core/store/KeychainStore.h"

#include "core/rpc/ClientEntryId.h"
#include "support/TaskRunner.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

bool secretServiceAnswers()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(u"org.freedesktop.secrets"_s).value();
}

TEST(KeychainStore, WritesReadsAndDeletesThroughTheKeyRing)
{
    if (!secretServiceAnswers())
        GTEST_SKIP() << "no Secret Service on the session bus (run the suite through scripts/test.sh)";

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

TEST(KeychainStore, WithoutSecretServiceAReadFailsInsteadOfReadingEmpty)
{
    if (secretServiceAnswers())
        GTEST_SKIP() << "a Secret Service answers here; this case needs its absence";
    KeychainStore store;
    EXPECT_TRUE(failureAs<KeyStoreError>(store.read(u"zelmor_quarn_device_id"_s)));
    EXPECT_TRUE(failureAs<KeyStoreError>(store.write(u"zelmor_quarn_device_id"_s, u"x"_s)));
}

} // namespace
