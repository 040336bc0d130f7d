/*
 * Checks the sign-in rules that need no backend: the e-mail language, the match for the review
 * account, the address behind the authenticator QR code, and the mapping from errors to failure
 * kinds. The mapping is tested first as a plain function on caught errors, then through the
 * coroutine wrapper, which turns a mapped error into a SignInFailure and lets others pass.
 */
#include "account/SignInRules.h"

#include "account/SignInFailure.h"
#include "core/backend/BackendErrors.h"
#include "core/rpc/CallTimeoutError.h"
#include "support/TaskRunner.h"

#include <QCoroTask>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

TEST(SignInRules, EmailsArePolishOnlyForPolish)
{
    EXPECT_EQ(emailLanguageFor(QLocale(QLocale::Polish, QLocale::Poland)), "pl");
    EXPECT_EQ(emailLanguageFor(QLocale(QLocale::Slovak)), "en");
    EXPECT_EQ(emailLanguageFor(QLocale(QLocale::German)), "en");
    EXPECT_EQ(emailLanguageFor(QLocale(QLocale::Ukrainian)), "en");
}

TEST(SignInRules, ReviewAccountMatchesWithoutCaseAndBlanks)
{
    const std::optional<QString> review = QString("review@zelmor.test");
    // Blanks at the ends and letter case are ignored, but the whole address has to match: one with
    // two more letters is refused.
    EXPECT_TRUE(isReviewAccount("  Review@Zelmor.TEST ", review));
    EXPECT_FALSE(isReviewAccount("reviewer@zelmor.test", review));
    EXPECT_FALSE(isReviewAccount("review@zelmor.test", std::nullopt));
    EXPECT_FALSE(isReviewAccount("", QString()));
}

TEST(SignInRules, QrAddressGetsTheIconUnlessItNamesOne)
{
    // The icon address has its own question mark and ampersand. Put in unencoded, its size part
    // would become a parameter of the outer address and image would end at v=2.
    const QString icon = "https://cdn.zelmor.test/icon.png?v=2&size=512";
    const QString added
        = authenticatorQrAddress("otpauth://totp/Zelmor:anna%40example.org?secret=ABC&issuer=Zelmor", icon);
    const QUrlQuery query { QUrl(added) };
    EXPECT_EQ(query.queryItemValue("secret"), "ABC");
    EXPECT_EQ(query.queryItemValue("issuer"), "Zelmor");
    EXPECT_EQ(query.queryItemValue("image", QUrl::FullyDecoded), icon)
        << "the icon's own query must not leak into the TOTP address: " << added.toStdString();
    EXPECT_TRUE(added.startsWith("otpauth://totp/Zelmor:anna%40example.org?")) << added.toStdString();

    const QString own = "otpauth://totp/Zelmor:a?secret=ABC&image=https%3A%2F%2Fown.test%2Fi.png";
    EXPECT_EQ(authenticatorQrAddress(own, icon), own);
}

namespace {

struct FailureCase {
    const char* name;
    std::function<void()> raise;
    std::optional<SignInFailureKind> expected;
};

} // namespace

TEST(SignInFailureMapping, ByStatusAndCode)
{
    using K = SignInFailureKind;
    const auto api = [](const char* status, const char* code) {
        return [=] { throw BackendAuthError("refused", status, code); };
    };
    // The code is looked at before the status: otp_disabled gives unknownAccount even with 429. A
    // 403 means invalidCode if it has no code or otp_expired, but other with forbidden.
    const std::vector<FailureCase> cases {
        { "transport", [] { throw BackendAuthTransportError("connection refused"); }, K::offline },
        { "time-out", [] { throw CallTimeoutError(std::chrono::seconds(15)); }, K::offline },
        { "otp disabled", api("422", "otp_disabled"), K::unknownAccount },
        { "otp disabled beats 429", api("429", "otp_disabled"), K::unknownAccount },
        { "email rate limit", api("400", "over_email_send_rate_limit"), K::rateLimited },
        { "429 any code", api("429", "whatever"), K::rateLimited },
        { "429 no code", api("429", ""), K::rateLimited },
        { "otp expired", api("403", "otp_expired"), K::invalidCode },
        { "403 without code", api("403", ""), K::invalidCode },
        { "403 with code", api("403", "forbidden"), K::other },
        { "400", api("400", "invalid_credentials"), K::invalidCode },
        { "401", api("401", ""), K::invalidCode },
        { "mfa verification failed", api("422", "mfa_verification_failed"), K::invalidCode },
        { "500", api("500", "unexpected_failure"), K::other },
        { "client refusal", [] { throw BackendAuthError("no_session"); }, K::invalidCode },
        { "database error", [] { throw BackendDatabaseError("boom", "P0001", {}, {}, 400); }, std::nullopt },
        { "foreign", [] { throw std::runtime_error("boom"); }, std::nullopt },
    };
    for (const FailureCase& c : cases) {
        try {
            c.raise();
        } catch (const std::exception& error) {
            // Caught by reference, the error keeps its real type, which the mapping needs to tell
            // the cases apart.
            EXPECT_EQ(signInFailureKindOf(error), c.expected) << c.name;
        }
    }
}

TEST(SignInFailureMapping, RunSignInCallMapsAuthFailuresAndRethrowsTheRest)
{
    // The exception is raised inside the coroutine, so it is kept in the task and comes out when
    // the wrapper awaits it.
    const auto failing = [](std::function<void()> raise) -> QCoro::Task<int> {
        raise();
        co_return 1;
    };
    EXPECT_EQ(runTask(runSignInCall(failing([] {}))), 1);

    try {
        runTask(runSignInCall(failing([] { throw BackendAuthError("x", "429", ""); })));
        ADD_FAILURE() << "no failure";
    } catch (const SignInFailure& failure) {
        EXPECT_EQ(failure.kind(), SignInFailureKind::rateLimited);
    }
    // A programming error must pass through unchanged rather than show up as a failed sign-in.
    EXPECT_THROW(runTask(runSignInCall(failing([] { throw std::logic_error("bug"); }))), std::logic_error);

    // The co_return is not reached, but it makes the lambda a coroutine; without it the throw
    // would leave the call itself, before the wrapper had a task to await.
    const auto failingVoid = []() -> QCoro::Task<void> {
        throw BackendAuthTransportError("down");
        co_return;
    };
    try {
        runTask(runSignInCall(failingVoid()));
        ADD_FAILURE() << "no failure";
    } catch (const SignInFailure& failure) {
        EXPECT_EQ(failure.kind(), SignInFailureKind::offline);
    }
}
