// The key ring's check at start, in the program's window: on a computer without a stored session
// the probe is asked while start-up's reads are still under way, a locked key ring shows its error
// until a retry finds it working, and a stored session read back opens the program without waiting
// for the probe.
#include "flows/ProgramFlowFixture.h"

#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString probeKey = QString::fromLatin1(kKeyStoreProbeKey);

// A key ring whose every answer comes late; it notes how many operations were still unanswered
// when the probe's write was asked, and can hold the probe's answers back longer still.
struct ProbeWatchingStore : MemoryKeyStore {
    QCoro::Task<void> write(QString key, QString value) override
    {
        if (key == probeKey && unansweredAtProbe < 0)
            unansweredAtProbe = pending;
        return writeAfter(std::move(key), std::move(value));
    }
    QCoro::Task<void> writeAfter(QString key, QString value)
    {
        if (key == probeKey && probeHeld.count() > 0) {
            ++heldProbes;
            co_await QCoro::sleepFor(probeHeld);
            --heldProbes;
        }
        co_await MemoryKeyStore::write(std::move(key), std::move(value));
    }

    int unansweredAtProbe = -1;
    std::chrono::milliseconds probeHeld { 0 };
    int heldProbes = 0;
};

struct KeyStoreCheckFlow : ProgramFlowFixture {
    std::shared_ptr<ProbeWatchingStore> store = std::make_shared<ProbeWatchingStore>();

    KeyStoreCheckFlow()
    {
        store->delay = 30ms;
        keys = store;
    }
};

TEST_F(KeyStoreCheckFlow, AFreshComputerProbesWhileItsReadsAreUnderWay)
{
    startProgram();
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    EXPECT_GT(store->unansweredAtProbe, 0) << "the probe waited for the reads";
    EXPECT_FALSE(store->entries.contains(probeKey));
}

TEST_F(KeyStoreCheckFlow, ALockedKeyRingShowsItsErrorUntilARetryFindsItWorking)
{
    store->locked = true;
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_keyring_missing"_s));
    EXPECT_FALSE(shown(u"AccountSignInScreen"_s));
    store->locked = false;
    click(u"quarn_keyring_retry"_s);
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    EXPECT_FALSE(store->entries.contains(probeKey));
}

// The session read back proves the key ring works: the probe under way holds nothing back.
TEST_F(KeyStoreCheckFlow, AStoredSessionOpensTheProgramWhileTheProbeIsUnanswered)
{
    store->probeHeld = 20s;
    signedIn();
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_nav_contact"_s)) << "the venue shell did not open";
    EXPECT_EQ(store->heldProbes, 1);
}

} // namespace
