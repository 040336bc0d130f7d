/*
 * Drives an ErrorReporter with a clock that the tests move by hand and a sink that collects the
 * lines, then checks what was sent. Each report passes the network filter and the throttle before
 * its line reaches the sink, so the number of lines shows what was held back. The last test calls
 * summarizeError directly, which builds the short property text from an error's status, code and
 * message.
 */
#include "core/errors/ErrorReporter.h"

#include "core/backend/BackendErrors.h"
#include "core/rpc/CallTimeoutError.h"
#include "core/scope/MissingScopeError.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct ReporterFixture : ::testing::Test {
    // Time stands still until a test moves it, so the limits can be checked to the second.
    std::chrono::microseconds now { 1'000'000 };
    QStringList sent;
    // The clock reads the member above through this. That member is declared first, so it has its
    // value before the reporter is built.
    ErrorReporter reporter { [this] { return now; } };

    void SetUp() override
    {
        reporter.setSink([this](const QString& line) { sent << line; });
    }
};

TEST_F(ReporterFixture, SameFailureIsSentOncePerTenMinutes)
{
    const BackendDatabaseError error(u"bill_changed"_s, u"P0001"_s, std::nullopt, std::nullopt, 400);
    reporter.report(u"cash.pay"_s, error);
    // One second short of the ten minutes, so the same failure is still held back.
    now += 599s;
    reporter.report(u"cash.pay"_s, error);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first(), u"cash.pay: BackendDatabaseError [400/P0001] bill_changed"_s);

    // Another tag is another key.
    reporter.report(u"cash.load"_s, error);
    EXPECT_EQ(sent.size(), 2);

    // Exactly 600 seconds after the first report the failure is sent again. The attempt at 599
    // seconds did not restart the wait.
    now += 1s;
    reporter.report(u"cash.pay"_s, error);
    EXPECT_EQ(sent.size(), 3);
}

// Over a long uptime every distinct server message is a failure of its own: the reporter keeps a
// bounded memory of them, forgetting the expired first and then the oldest, and still holds back
// the newest.
TEST_F(ReporterFixture, TheMemoryOfSentFailuresStaysBounded)
{
    // The number goes into the message, which makes every failure a different one for the
    // throttle.
    const auto failure = [](int n) {
        return BackendDatabaseError(u"code_%1"_s.arg(n), u"P0001"_s, std::nullopt, std::nullopt, 400);
    };
    for (int n = 0; n < 3 * ErrorReporter::keptFailures; ++n) {
        reporter.report(u"kiosk.call"_s, failure(n));
        // The small step gives each failure its own time, so it is clear which one is the oldest.
        now += 1ms;
    }
    EXPECT_EQ(sent.size(), 3 * ErrorReporter::keptFailures);
    EXPECT_LE(reporter.rememberedFailures(), ErrorReporter::keptFailures);
    // Numbering starts at 0, so newest + 1 is the number of lines already sent. An unchanged count
    // means the repeat was dropped.
    const int newest = 3 * ErrorReporter::keptFailures - 1;
    reporter.report(u"kiosk.call"_s, failure(newest));
    EXPECT_EQ(sent.size(), newest + 1) << "the newest is still held back";

    // Once their time is over, they make room before anything newer is forgotten.
    now += ErrorReporter::throttle;
    reporter.report(u"kiosk.other"_s, failure(0));
    EXPECT_EQ(reporter.rememberedFailures(), 1);
}

TEST_F(ReporterFixture, NetworkFailuresAndMissingSinkSendNothing)
{
    // The sink is set here, so it is the kind of error that keeps these back.
    reporter.report(u"t.x"_s, CallTimeoutError(15s));
    reporter.report(u"t.x"_s, BackendTransportError(BackendTransportError::Kind::refused, u"refused"_s));
    EXPECT_TRUE(sent.isEmpty());

    ErrorReporter silent;
    silent.report(u"t.x"_s, std::runtime_error("boom")); // no sink: dropped without failing
}

TEST_F(ReporterFixture, ErrorWithoutACodeIsSentWithItsOwnTextAndWhereItWasCaught)
{
    struct Case {
        const char* name;
        std::function<void(ErrorReporter&)> report;
        QString line;
    };
    // A line is the tag, then " at " and the path if one is given, then the type's name without
    // its namespace and the text. In the last row the digits, the mail address and the token's
    // value are replaced, while the key "refresh_token" stays readable.
    const Case cases[] = {
        { "a logic error says what failed",
            [](ErrorReporter& r) {
                r.report(u"async_loader.load"_s, std::logic_error("entry detail: no signature reader"));
            },
            u"async_loader.load: logic_error: entry detail: no signature reader"_s },
        { "a missing scope names the scope and the dialog, with the path of the press",
            [](ErrorReporter& r) {
                // The dialog lives only inside this function, so its name must be in the line
                // before the function returns.
                QObject dialog;
                dialog.setObjectName(u"venue-storno-dialog"_s);
                r.report(u"event_loop.MouseButtonRelease"_s, MissingScopeError(u"venue texts"_s, &dialog),
                    u"QPushButton 'venue-storno-confirm' < QWidget < QObject 'venue-storno-dialog'"_s);
            },
            u"event_loop.MouseButtonRelease at QPushButton 'venue-storno-confirm' < QWidget < QObject "
            "'venue-storno-dialog': MissingScopeError: Bad state: no venue texts above QObject "
            "'venue-storno-dialog'"_s },
        { "a text of several lines is one line",
            [](ErrorReporter& r) { r.report(u"book.pdf"_s, std::runtime_error("page 2\nfont missing")); },
            u"book.pdf: runtime_error: page 2 font missing"_s },
        { "secrets in the text go, the rest stays",
            [](ErrorReporter& r) {
                r.report(u"account_login.verify"_s,
                    std::runtime_error("code 482913 for anna.nowak@example.com refused, "
                                       "refresh_token=v1.Qm9vbXNoYWth"));
            },
            u"account_login.verify: runtime_error: code [digits] for [email] refused, refresh_token=[redacted]"_s },
    };
    for (const Case& c : cases) {
        // Only the lines are cleared, not what the reporter remembers. The cases don't block each
        // other because their tags differ.
        sent.clear();
        c.report(reporter);
        EXPECT_EQ(sent, QStringList { c.line }) << c.name;
    }
}

TEST_F(ReporterFixture, TheSameTextIsThrottledAnotherIsSent)
{
    // Four reports give three lines: the second repeats the first, B is a new text, and the same B
    // with a path counts as another failure.
    reporter.report(u"async_loader.load"_s, std::logic_error("no scope above A"));
    reporter.report(u"async_loader.load"_s, std::logic_error("no scope above A"));
    reporter.report(u"async_loader.load"_s, std::logic_error("no scope above B"));
    reporter.report(u"async_loader.load"_s, std::logic_error("no scope above B"), u"QWidget 'b'"_s);
    EXPECT_EQ(sent.size(), 3);
}

TEST(SummarizeError, CutsAndJoinsProperties)
{
    // The code is cut from 50 characters to 40, and the line break becomes a blank.
    const QString longCode(50, u'c');
    const BackendDatabaseError db(u"line one\nline two"_s, longCode, std::nullopt, std::nullopt, 409);
    EXPECT_EQ(summarizeError(db), u"[409/"_s + QString(40, u'c') + u"] line one line two"_s);

    // Without a status the message is not read.
    const BackendAuthError noStatus(u"message"_s, {}, u"mfa_stale"_s);
    EXPECT_EQ(summarizeError(noStatus), u"[mfa_stale]"_s);

    // A question mark stands in for the absent code. The message is cut to 160 characters: "long "
    // and 155 of the 200 letters.
    const BackendAuthError noCode(u"long "_s + QString(200, u'm'), u"401"_s);
    EXPECT_EQ(summarizeError(noCode), u"[401/?] "_s + (u"long "_s + QString(200, u'm')).left(160));

    // The text "null" counts as absent for status and code alike, which leaves nothing to show. An
    // error without such properties gives an empty text too.
    EXPECT_EQ(summarizeError(BackendAuthError(u"m"_s, u"null"_s, u"null"_s)), QString());
    EXPECT_EQ(summarizeError(std::runtime_error("x")), QString());
}

} // namespace
