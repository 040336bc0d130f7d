// The fingerprint service over fprintd, against a fake fprintd on the test's session bus.

#include "account/lock/FingerprintService.h"

#include "account/lock/FprintdAuthenticator.h"
#include "core/errors/ErrorReporter.h"
#include "support/FakeFprintService.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The members are built in the order they need each other: the authenticator takes the fake's bus
// and the service takes the authenticator.
struct FingerprintTest : ::testing::Test {
    FingerprintTest()
    {
        // The reporter is shared by the whole process, so every line reported during a case lands
        // in this fixture's list.
        appErrorReporter().setSink([this](const QString& line) { reports << line; });
    }
    // The sink holds a pointer to this fixture, so it has to be taken out before the members are
    // destroyed.
    ~FingerprintTest() override { appErrorReporter().setSink({}); }

    // A service for each case: it can be told to leave the bus.
    std::unique_ptr<FakeFprintService> fake = std::make_unique<FakeFprintService>();
    std::shared_ptr<FprintdAuthenticator> authenticator
        = std::make_shared<FprintdAuthenticator>(fake->clientBus(), 2s);
    FingerprintService service { authenticator };
    QStringList reports;
};

TEST_F(FingerprintTest, AvailableOnlyWithTheServiceADeviceAndAnEnrolledFinger)
{
    struct Case {
        const char* name;
        std::function<void(FakeFprintService&)> setUp;
        bool available;
    };
    const Case cases[] = {
        { "device and finger", [](FakeFprintService&) {}, true },
        { "no device", [](FakeFprintService& s) { s.hasDevice = false; }, false },
        { "no enrolled finger", [](FakeFprintService& s) { s.enrolledFingers.clear(); }, false },
        { "no service", [](FakeFprintService& s) { s.vanish(); }, false },
    };
    // All cases share one fake, so device and finger are put back each round. That does not bring
    // a vanished service back, which is why that case stands last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->hasDevice = true;
        fake->enrolledFingers = QStringList { u"right-index-finger"_s };
        c.setUp(*fake);
        EXPECT_EQ(runTask(service.isFingerprintAvailable()), c.available);
    }
    // None of these is a fault worth a report: the desk simply has no fingerprint.
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST_F(FingerprintTest, VerifyIsTrueOnlyForAMatchAndAlwaysReleasesTheReader)
{
    // The reference hides the member of the same name, so the lambdas below read the fake
    // directly.
    FakeFprintService& fake = *this->fake;
    EXPECT_TRUE(runTask(service.verifyFingerprint(u"Unlock"_s)));
    // The verify can return before the release reaches the fake, so the count is waited for and
    // not read at once.
    EXPECT_TRUE(waitUntil([&] { return fake.releases == 1; }));

    fake.verify = FakeFprintService::Verify::noMatch;
    EXPECT_FALSE(runTask(service.verifyFingerprint(u"Unlock"_s)));
    // The counters run on through the test: the second verify brings the releases to 2.
    EXPECT_TRUE(waitUntil([&] { return fake.releases == 2; }));
    EXPECT_EQ(fake.verifyStarts, 2);
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST_F(FingerprintTest, AVerifyEndsFalseWhenCancelledOrWhenTheServiceGoesAway)
{
    FakeFprintService& fake = *this->fake;
    // The fake now gives no result at all, so a verify can end only by the cancel, the service's
    // leaving or the time limit.
    fake.verify = FakeFprintService::Verify::never;
    QCoro::Task<bool> cancelled = service.verifyFingerprint(u"Unlock"_s);
    // Cancelling before the fake has seen the start would test a verify that is not yet running.
    ASSERT_TRUE(waitUntil([&] { return fake.verifyStarts == 1; }));
    service.cancelVerify();
    EXPECT_FALSE(runTask(std::move(cancelled)));
    EXPECT_TRUE(waitUntil([&] { return fake.releases == 1; }));

    QCoro::Task<bool> vanished = service.verifyFingerprint(u"Unlock"_s);
    ASSERT_TRUE(waitUntil([&] { return fake.verifyStarts == 2; }));
    fake.vanish();
    // The limit of 1.5 s lies below the authenticator's 2 s, so a verify that merely timed out
    // would come too late to pass.
    EXPECT_FALSE(runTask(std::move(vanished), 1500ms)) << "ends when the name goes, not at the time limit";
    EXPECT_TRUE(reports.isEmpty()) << reports.join(u'\n').toStdString();
}

TEST_F(FingerprintTest, OtherServiceErrorsAreReportedAndCountAsFailure)
{
    FakeFprintService& fake = *this->fake;
    fake.claimed = true; // somebody else holds the reader
    EXPECT_FALSE(runTask(service.verifyFingerprint(u"Unlock"_s)));
    // The size is asserted because first() needs a list that isn't empty. The line opens with the
    // operation and carries the service's error name further on.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().startsWith(u"quarn_fingerprint.verify"_s)) << reports.first().toStdString();
    EXPECT_TRUE(reports.first().contains(u"AlreadyInUse"_s)) << reports.first().toStdString();
}

// A lockout and an internal service error do not count as unusable: the device can still
// authenticate at another time.
TEST(FingerprintUnusable, OnlyTheCodesThatSayTheDeviceCannotAuthenticate)
{
    for (const auto& [code, unusable] : { std::pair { "NotAvailable", true },
             std::pair { "PasscodeNotSet", true }, std::pair { "NotEnrolled", true },
             std::pair { "LockedOut", false }, std::pair { "net.reactivated.Fprint.Error.Internal", false } })
        EXPECT_EQ(isFingerprintUnusableError(FingerprintPlatformError(QString::fromLatin1(code))), unusable)
            << code;
}

} // namespace
