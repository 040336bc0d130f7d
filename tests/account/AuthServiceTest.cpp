/*
 * Runs the real sign-in service, and the state holder built on it, against a loopback backend
 * whose replies each test scripts beforehand. A test queues replies through the fake, runs a
 * service call to its end with runTask, then checks the failure kind, the recorded requests or the
 * session. The second fixture leaves the start of the controller to the test, because some tests
 * need a session to exist before the controller does. Names for the label arrive after the sign-in
 * has returned, so these tests wait for a wanted state.
 */
#include "account/AuthService.h"

#include "account/AuthProviders.h"
#include "account/AuthStateController.h"
#include "account/SignInFailure.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/config/ConfigProviders.h"
#include "core/scope/AppScope.h"
#include "support/ChildTest.h"
#include "support/FakeAuthService.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr auto email = "anna.nowak@example.org";

class SignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        client = BackendClient::create(backend.url(), u"sb_publishable_test"_s);
        service = std::make_shared<BackendAuthService>(client);
    }

    // The reply is queued before the call, as the password sign-in asks for a token at once.
    // Callers give each session of a test its own tag; with the default aal1, a user who has a
    // verified factor is left with the second factor pending.
    void signIn(const FakeAuthUser& who, const QString& tag, const QString& aal = u"aal1"_s)
    {
        fake.tokenGranted(FakeAuthService::session(who, tag, aal));
        runTask(service->signInWithPassword(email, u"pw"_s));
    }

    std::optional<SignInFailureKind> kindOf(QCoro::Task<void>&& step)
    {
        const auto failure = failureAs<SignInFailure>(std::move(step));
        return failure ? std::optional(failure->kind()) : std::nullopt;
    }

    // The order matters: the fake is built on the backend, and as members are destroyed in
    // reverse, service and client go before the backend they talk to.
    FakeBackend backend;
    FakeAuthService fake { backend };
    FakeAuthUser user;
    std::shared_ptr<BackendClient> client;
    std::shared_ptr<BackendAuthService> service;
};

} // namespace

TEST_F(SignInTest, EveryFailureKindThroughTheService)
{
    using K = SignInFailureKind;
    const QString otp = FakeAuthService::path(u"otp"_s);
    struct Case {
        const char* name;
        std::function<void()> script;
        std::function<QCoro::Task<void>()> step;
        K expected;
    };
    const auto send = [&] { return service->sendEmailCode(email, u"en"_s); };
    // The code within the reply can outweigh the status: a 422 with otp_disabled means an unknown
    // account, while a 500 or a 403 with an unrelated code ends as other. The last case scripts
    // nothing, since it has to fail before a request goes out.
    const std::vector<Case> cases {
        { "no account for the address",
            [&] { backend.once(otp, FakeAuthService::refusal(422, u"otp_disabled"_s)); }, send,
            K::unknownAccount },
        { "too many e-mails",
            [&] { backend.once(otp, FakeAuthService::legacyRefusal(429, u"over_email_send_rate_limit"_s)); },
            send, K::rateLimited },
        { "service down", [&] { backend.once(otp, FakeReply::raw(502, "bad gateway")); }, send, K::offline },
        { "server failure",
            [&] { backend.once(otp, FakeAuthService::refusal(500, u"unexpected_failure"_s)); }, send,
            K::other },
        { "forbidden with a code", [&] { backend.once(otp, FakeAuthService::refusal(403, u"forbidden"_s)); },
            send, K::other },
        { "wrong password", [&] { fake.tokenRefused(400, u"invalid_credentials"_s); },
            [&] { return service->signInWithPassword(email, u"wrong"_s); }, K::invalidCode },
        { "second factor without a session", [] {},
            [&] { return service->verifyTotpCode(u"123456"_s, u"f"_s); }, K::invalidCode },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must run before the step, or the request would find no scripted reply.
        c.script();
        EXPECT_EQ(kindOf(c.step()), c.expected);
    }
    // Without a session there is nobody to challenge a factor for, so the call has to be refused
    // on the client side.
    EXPECT_TRUE(fake.requestsTo(u"factors/f/challenge"_s).isEmpty());
}

TEST_F(SignInTest, EmailCodeIsSentWithoutAccountCreationInTheGivenLanguage)
{
    fake.codeSent();
    runTask(service->sendEmailCode(email, u"pl"_s));
    const QJsonObject body = fake.last(u"otp"_s).json();
    EXPECT_EQ(body.value("email"), email);
    EXPECT_EQ(body.value("create_user"), false);
    EXPECT_EQ(body.value("data"), (QJsonObject { { "locale", "pl" } }));
}

// The service sends the code first as type email and, if that is refused, once more as magiclink.
// When both are refused the caller gets the first refusal.
TEST_F(SignInTest, EmailCodeIsTriedAsALinkCodeAndTheFirstRefusalIsReported)
{
    // The two refusals map to different kinds, 429 to rateLimited and 403 with otp_expired to
    // invalidCode, so the result shows which one was reported.
    fake.codeRefused(429, u"over_request_rate_limit"_s);
    fake.codeRefused(403, u"otp_expired"_s);
    EXPECT_EQ(kindOf(service->verifyEmailCode(u"123456"_s, email)), SignInFailureKind::rateLimited);
    const auto tries = fake.requestsTo(u"verify"_s);
    ASSERT_EQ(tries.size(), 2);
    EXPECT_EQ(tries.at(0).json().value("type"), "email");
    EXPECT_EQ(tries.at(1).json().value("type"), "magiclink");
    EXPECT_EQ(tries.at(1).json().value("token"), "123456");

    fake.codeRefused(403, u"otp_expired"_s);
    fake.codeAccepted(FakeAuthService::session(user, u"s1"_s));
    runTask(service->verifyEmailCode(u"654321"_s, email));
    EXPECT_TRUE(service->hasSession());

    // Four verify requests are on record by now, two from each call; clearing them lets the count
    // below speak for the next call alone.
    backend.clearRequests();
    backend.once(FakeAuthService::path(u"verify"_s), FakeReply::raw(504, "time-out"));
    EXPECT_EQ(kindOf(service->verifyEmailCode(u"123456"_s, email)), SignInFailureKind::offline);
    EXPECT_EQ(fake.requestsTo(u"verify"_s).size(), 1) << "no link-code attempt while offline";
}

TEST_F(SignInTest, EnrolmentRemovesOnlyUnfinishedTotpFactors)
{
    // Only u1 and u2 are both totp and unverified. The verified v1 and the phone factor p1 each
    // miss one condition and must survive.
    FakeAuthUser withFactors = user;
    withFactors.factors = QJsonArray { FakeAuthService::factor(u"u1"_s, u"totp"_s, u"unverified"_s),
        FakeAuthService::factor(u"v1"_s, u"totp"_s, u"verified"_s),
        FakeAuthService::factor(u"p1"_s, u"phone"_s, u"unverified"_s),
        FakeAuthService::factor(u"u2"_s, u"totp"_s, u"unverified"_s) };
    signIn(withFactors, u"s1"_s, u"aal2"_s);
    fake.currentUser(withFactors);
    fake.factorUnenrolled(u"u1"_s);
    fake.factorUnenrolled(u"u2"_s);
    fake.factorEnrolled(u"f-new"_s, u"otpauth://totp/Zelmor:anna?secret=K"_s, u"K"_s);

    const TotpEnrolment enrolment = runTask(service->enrolTotpFactor());
    EXPECT_EQ(enrolment.factorId, "f-new");
    EXPECT_EQ(enrolment.uri, "otpauth://totp/Zelmor:anna?secret=K");
    EXPECT_EQ(enrolment.secret, "K");

    QStringList deleted;
    // Gathering all DELETE requests, not just looking for the two expected ones, also catches a
    // removal of v1 or p1. The list comparison fixes the order too.
    for (const FakeRequest& request : backend.requests()) {
        if (request.method == "DELETE")
            deleted.append(request.path);
    }
    EXPECT_EQ(deleted, (QStringList { "/auth/v1/factors/u1", "/auth/v1/factors/u2" }));
    const QJsonObject enrol = fake.last(u"factors"_s).json();
    EXPECT_EQ(enrol.value("issuer"), "Zelmor");
    // The name ends in a date and time to the second, which the test does not control, so only its
    // shape is checked.
    EXPECT_TRUE(QRegularExpression(R"(^Zelmor Quarn \d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)")
                    .match(enrol.value("friendly_name").toString())
                    .hasMatch())
        << enrol.value("friendly_name").toString().toStdString();

    EXPECT_EQ(runTask(service->findVerifiedTotpFactor()), "v1");
}

// Proving a code takes two requests: one for a challenge, whose id comes back, and one that sends
// the code with that id.
TEST_F(SignInTest, TotpCodeIsProvenThroughAChallenge)
{
    FakeAuthUser enrolled = user;
    enrolled.factors = QJsonArray { FakeAuthService::factor(u"v1"_s, u"totp"_s, u"verified"_s) };
    signIn(enrolled, u"s1"_s);
    EXPECT_TRUE(service->secondFactorPending());

    fake.challengeIssued(u"v1"_s, u"ch-9"_s);
    fake.factorRefused(u"v1"_s, 422, u"mfa_verification_failed"_s);
    EXPECT_EQ(kindOf(service->verifyTotpCode(u"000000"_s, u"v1"_s)), SignInFailureKind::invalidCode);
    EXPECT_TRUE(service->secondFactorPending());

    fake.challengeIssued(u"v1"_s, u"ch-10"_s);
    fake.factorVerified(u"v1"_s, FakeAuthService::session(enrolled, u"s2"_s, u"aal2"_s));
    runTask(service->verifyTotpCode(u"123456"_s, u"v1"_s));
    // The second try has to carry the id of its own challenge, not ch-9 from the refused one.
    EXPECT_EQ(fake.last(u"factors/v1/verify"_s).json().value("challenge_id"), "ch-10");
    EXPECT_FALSE(service->secondFactorPending());
}

// The state holder over the real service and the loopback backend.
class AuthStateTest : public SignInTest {
protected:
    // The signal is connected after construction, so the state worked out in the constructor is
    // not in states; only later changes are.
    void startController()
    {
        controller = std::make_unique<AuthStateController>(service);
        QObject::connect(controller.get(), &AuthStateController::stateChanged,
            [this](const AuthState& state) { states.append(state); });
    }
    bool settlesAt(const AuthState& wanted)
    {
        return waitUntil([&] { return controller->state() == wanted; });
    }
    static QJsonObject context(const QJsonValue& first, const QJsonValue& last)
    {
        return QJsonObject { { "first_name", first }, { "last_name", last },
            { "organizations", QJsonArray() } };
    }

    std::unique_ptr<AuthStateController> controller;
    QList<AuthState> states;
};

TEST_F(AuthStateTest, LabelIsTheServersNameAndTheAddressUntilThen)
{
    startController();
    EXPECT_EQ(controller->state(), AuthState::signedOut());

    // The delay of 50 ms leaves a gap in which the address is the label, so that the first
    // recorded state can be checked. The padded first name with a null last name has to come out
    // without blanks on either side.
    backend.onRpc(u"app_my_context"_s,
        FakeReply::json(context(u"  Anna  "_s, QJsonValue::Null)).after(std::chrono::milliseconds(50)));
    signIn(user, u"s1"_s);
    ASSERT_TRUE(settlesAt({ AuthStatus::signedIn, u"Anna"_s })) << "trimmed, without a trailing blank";
    EXPECT_EQ(states.first(), (AuthState { AuthStatus::signedIn, QString(email) }));

    // A refresh fetches the name again; the known name stays meanwhile.
    states.clear();
    backend.onRpc(u"app_my_context"_s,
        FakeReply::json(context(u"Anna"_s, u"Nowak"_s)).after(std::chrono::milliseconds(50)));
    fake.tokenGranted(FakeAuthService::session(user, u"s2"_s));
    runTask(client->auth().refreshSession());
    ASSERT_TRUE(settlesAt({ AuthStatus::signedIn, u"Anna Nowak"_s }));
    // One entry exactly: had the label gone back to the address during the 50 ms, that change
    // would be listed before the full name.
    EXPECT_EQ(states, (QList<AuthState> { { AuthStatus::signedIn, u"Anna Nowak"_s } }));
}

TEST_F(AuthStateTest, ANameFetchedForOneUserNeverLabelsAnother)
{
    using namespace std::chrono_literals;
    FakeAuthUser other;
    other.id = u"user-2"_s;
    other.email = u"bruno.kowal@example.org"_s;
    auto contextCalls = [&] { return backend.requestsTo(FakeBackend::rpcPath(u"app_my_context"_s)).size(); };
    startController();
    backend.onceRpc(u"app_my_context"_s, FakeReply::json(context(u"Anna"_s, u"Nowak"_s)));
    signIn(user, u"s1"_s);
    ASSERT_TRUE(settlesAt({ AuthStatus::signedIn, u"Anna Nowak"_s }));

    // Another user signs in: until the server names them, they carry their own address.
    states.clear();
    backend.onceRpc(u"app_my_context"_s, FakeReply::json(context(u"Bruno"_s, u"Kowal"_s)).after(50ms));
    signIn(other, u"s2"_s);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first(), (AuthState { AuthStatus::signedIn, other.email }));
    ASSERT_TRUE(settlesAt({ AuthStatus::signedIn, u"Bruno Kowal"_s }));

    // The first user's name comes back only after the second user signed in again.
    backend.onceRpc(u"app_my_context"_s, FakeReply::json(context(u"Anna"_s, u"Nowak"_s)).after(200ms));
    backend.onceRpc(u"app_my_context"_s, FakeReply::json(context(u"Bruno"_s, u"Kowal"_s)));
    signIn(user, u"s3"_s);
    // The third call is the one for s3, after s1 and s2. Waiting for it makes sure the slow
    // request has been sent before the user changes; otherwise the second user could be given the
    // slow reply.
    ASSERT_TRUE(waitUntil([&] { return contextCalls() == 3; }));
    signIn(other, u"s4"_s);
    ASSERT_TRUE(settlesAt({ AuthStatus::signedIn, u"Bruno Kowal"_s }));
    // Watches for 400 ms, twice the delay of the late reply, so the outdated name has had time to
    // arrive and be dropped. A false result means the label stayed as it was.
    EXPECT_FALSE(waitUntil([&] { return controller->state().label != u"Bruno Kowal"_s; }, 400ms));
}

TEST_F(AuthStateTest, LabelFallsBackToTheAddress)
{
    const std::vector<std::pair<const char*, FakeReply>> replies {
        { "empty names", FakeReply::json(context(u" "_s, u""_s)) },
        { "not an object", FakeReply::json(QJsonArray { 1 }) },
        { "refused", FakeReply::databaseError(u"not_allowed"_s) },
    };
    startController();
    int session = 0;
    for (const auto& [name, reply] : replies) {
        SCOPED_TRACE(name);
        backend.onRpc(u"app_my_context"_s, reply);
        signIn(user, u"s"_s + QString::number(++session));
        // The address is the label before the reply too, so waiting for the state alone would not
        // show that the server was asked.
        EXPECT_TRUE(waitUntil(
            [&] { return !backend.requestsTo(FakeBackend::rpcPath(u"app_my_context"_s)).isEmpty(); }));
        EXPECT_TRUE(settlesAt({ AuthStatus::signedIn, QString(email) }));
        // Emptied for the next round, whose wait for a request would otherwise be met by this one.
        backend.clearRequests();
        fake.logoutAccepted();
        runTask(controller->signOut());
        EXPECT_EQ(controller->state(), AuthState::signedOut());
    }
}

TEST_F(AuthStateTest, SecondFactorGatesTheSignIn)
{
    FakeAuthUser enrolled = user;
    enrolled.factors = QJsonArray { FakeAuthService::factor(u"v1"_s, u"totp"_s, u"verified"_s) };
    backend.onRpc(u"app_my_context"_s, context(u"Anna"_s, u"Nowak"_s));
    startController();

    signIn(enrolled, u"s1"_s, u"aal1"_s);
    ASSERT_TRUE(settlesAt({ AuthStatus::secondFactorRequired, std::nullopt }));
    EXPECT_TRUE(backend.requestsTo(FakeBackend::rpcPath(u"app_my_context"_s)).isEmpty())
        << "nothing is asked of the server on the first factor alone";

    fake.challengeIssued(u"v1"_s, u"ch-1"_s);
    fake.factorVerified(u"v1"_s, FakeAuthService::session(enrolled, u"s2"_s, u"aal2"_s));
    runTask(service->verifyTotpCode(u"123456"_s, u"v1"_s));
    EXPECT_TRUE(settlesAt({ AuthStatus::signedIn, u"Anna Nowak"_s }));

    // A user without a factor is signed in on the first one.
    fake.logoutAccepted();
    runTask(controller->signOut());
    signIn(user, u"s3"_s, u"aal1"_s);
    EXPECT_TRUE(settlesAt({ AuthStatus::signedIn, u"Anna Nowak"_s }));
}

// A restart with a stored session: the first state is worked out while the controller is being
// made, from the session alone. Made in memory nothing was written to, it must read no member that
// is not made yet; the test runs again under valgrind, which fails it on any such read.
TEST_F(AuthStateTest, ARestartWithAStoredSessionReadsNothingUnmade)
{
    // Tells the child run that it already is under valgrind; without it the child would start a
    // further child.
    static const char* const kUnderValgrind = "QUARN_UNDER_VALGRIND";
#if defined(__SANITIZE_ADDRESS__)
    // Valgrind cannot run a program built with AddressSanitizer: here the body runs as it is, and
    // the plain build's run of the suite is the one under valgrind.
    const bool underValgrind = true;
#else
    const bool underValgrind = qEnvironmentVariableIsSet(kUnderValgrind);
#endif
    if (!underValgrind) {
        const QString valgrind = QStandardPaths::findExecutable(u"valgrind"_s);
        if (valgrind.isEmpty())
            GTEST_SKIP() << "valgrind is not installed (scripts/packages.txt)";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kUnderValgrind), u"1"_s);
        // With this option valgrind ends with code 9 if it found an error and otherwise passes the
        // test's own exit code on, so either kind of failure shows in the exit code.
        runChildTest(u"AuthStateTest.ARestartWithAStoredSessionReadsNothingUnmade"_s, environment,
            { valgrind, u"--quiet"_s, u"--error-exitcode=9"_s });
        return;
    }
    backend.onRpc(u"app_my_context"_s, context(u"Anna"_s, u"Nowak"_s));
    signIn(user, u"s1"_s);
    // Left unwritten, as an allocator may hand memory out.
    alignas(AuthStateController) std::array<unsigned char, sizeof(AuthStateController)> memory;
    auto* made = new (memory.data()) AuthStateController(service);
    EXPECT_EQ(made->state().status, AuthStatus::signedIn);
    EXPECT_TRUE(waitUntil([&] {
        return made->state() == AuthState { AuthStatus::signedIn, u"Anna Nowak"_s };
    }));
    // Nothing else ends an object made by placement new; it must go before the array that holds it
    // does.
    made->~AuthStateController();
}

TEST_F(AuthStateTest, AnonymousSessionIsNoSignInAndIsNotSignedOut)
{
    fake.anonymousSignIn(FakeAuthService::session(FakeAuthUser::anonymousStation(), u"a1"_s));
    runTask(client->auth().signInAnonymously());
    startController();
    EXPECT_EQ(controller->state(), AuthState::signedOut());
    runTask(controller->signOut());
    // Signing out here must leave the anonymous session alone: no logout request goes out and the
    // state stays as it was.
    EXPECT_TRUE(fake.requestsTo(u"logout"_s).isEmpty());
    EXPECT_EQ(controller->state(), AuthState::signedOut());
}

TEST_F(AuthStateTest, SignOutSwallowsTheServiceRefusal)
{
    backend.onRpc(u"app_my_context"_s, context(u"Anna"_s, u""_s));
    startController();
    signIn(user, u"s1"_s);
    ASSERT_TRUE(settlesAt({ AuthStatus::signedIn, u"Anna"_s }));
    fake.logoutFails(500);
    // The refusal must not leave signOut as an exception, and the local session is dropped all the
    // same, so a user can leave while the server fails.
    runTask(controller->signOut());
    EXPECT_EQ(controller->state(), AuthState::signedOut());
    EXPECT_FALSE(service->hasSession());
}

TEST_F(AuthStateTest, ScopeHandsOutOneStateThatFollowsTheSession)
{
    AppScope scope({ backendClientProvider.overrideWithValue(client) });
    EXPECT_EQ(scope.read(authStateProvider), AuthState::signedOut());
    QList<AuthState> seen;
    const auto subscription
        = scope.listen<AuthState>(authStateProvider, [&](const AuthState& state) { seen.append(state); });

    backend.onRpc(u"app_my_context"_s, context(u"Anna"_s, u"Nowak"_s));
    // Queued by hand, as the fixture's signIn would use the fixture's service and not the one in
    // the scope.
    fake.tokenGranted(FakeAuthService::session(user, u"s1"_s));
    runTask(scope.read(authServiceProvider)->signInWithPassword(email, u"pw"_s));
    const AuthState wanted { AuthStatus::signedIn, u"Anna Nowak"_s };
    EXPECT_TRUE(waitUntil([&] { return scope.read(authStateProvider) == wanted; }));
    EXPECT_EQ(seen.last(), wanted);
    EXPECT_EQ(scope.read(authStateControllerProvider), scope.read(authStateControllerProvider));
}
