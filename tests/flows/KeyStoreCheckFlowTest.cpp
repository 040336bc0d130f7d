// The key ring's check at start, in the program's window: on a computer without a stored session
// the probe is asked while start-up's reads are still under way and the first screen is made while
// it answers, but shown only once it has passed; a locked key ring shows its error until a retry
// finds it working, and a stored session read back opens the program without waiting for the probe.
#include "flows/ProgramFlowFixture.h"
#include "shell/rootapp/RootApp.h"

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
        if (key == probeKey && (probeHeld.count() > 0 || holdProbe)) {
            ++heldProbes;
            if (probeHeld.count() > 0)
                co_await QCoro::sleepFor(probeHeld);
            while (holdProbe)
                co_await QCoro::sleepFor(5ms);
            --heldProbes;
        }
        // A real key ring that is locked answers every read with none and refuses the write.
        if (key == probeKey && refuseProbe) {
            co_await QCoro::sleepFor(delay);
            throw KeyStoreError(KeyStoreError::Reason::accessDenied, u"the collection is locked"_s);
        }
        co_await MemoryKeyStore::write(std::move(key), std::move(value));
    }

    int unansweredAtProbe = -1;
    std::chrono::milliseconds probeHeld { 0 };
    // The probe's write waits until this is false again.
    bool holdProbe = false;
    bool refuseProbe = false;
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

TEST_F(KeyStoreCheckFlow, TheFirstScreenIsMadeWhileTheProbeAnswersAndShownOnceItPasses)
{
    store->holdProbe = true;
    startProgram();
    ASSERT_TRUE(waitUntil([&] {
        return window().findChild<RootApp*>() != nullptr && store->heldProbes == 1;
    })) << "the root view was not made while the probe answered";
    EXPECT_FALSE(window().findChild<RootApp*>()->isVisible());
    EXPECT_FALSE(shown(u"AccountSignInScreen"_s));
    EXPECT_TRUE(shown(u"quarn_starting"_s));
    store->holdProbe = false;
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    EXPECT_FALSE(store->entries.contains(probeKey));
}

// Reads that answer none prove nothing: the screen made meanwhile is dropped for the error, and
// the retry makes it anew.
TEST_F(KeyStoreCheckFlow, AKeyRingThatReadsNoneButRefusesTheProbeShowsItsError)
{
    store->refuseProbe = true;
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_keyring_missing"_s));
    EXPECT_FALSE(shown(u"AccountSignInScreen"_s));
    EXPECT_TRUE(waitUntil([&] { return window().findChild<RootApp*>() == nullptr; }))
        << "the root view made during the probe is still there";
    store->refuseProbe = false;
    click(u"quarn_keyring_retry"_s);
    ASSERT_TRUE(waitFor(u"AccountSignInScreen"_s));
    EXPECT_EQ(window().findChildren<RootApp*>().size(), 1);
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
