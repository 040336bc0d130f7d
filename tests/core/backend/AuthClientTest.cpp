/*
 * Exercises sign-in, refresh, second factor, sign-out and restart of an AuthClient that is reached
 * through a BackendClient. A test first scripts the replies of the fake backend, then runs a
 * coroutine to its end with runTask, and last compares the requests received, the events reported
 * and the text left in the key store. The fixture's clock, key store and event list are shared by
 * the clients it makes, so a second client behaves like the program after a restart. Replies must
 * be scripted before the call that consumes them, because the call can reach the server as soon as
 * it is made.
 */
#include "core/backend/AuthClient.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/backend/Pkce.h"
#include "core/config/AppConfig.h"
#include "core/store/SecureSessionStore.h"
#include "support/FakeAuthService.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using Event = AuthClient::Event;

namespace {

// The refusal test searches error texts for the first part of this address, so the two have to
// change together.
constexpr auto email = "anna.nowak@example.org";

// Holds one backend, one key store and one clock for a test. Members are built in declaration
// order, and that order matters: the fake service is built from the backend, so the backend has to
// come first.
class AuthClientTest : public ::testing::Test {
protected:
    // The client is made here and not in a member initializer, because makeClient uses the key
    // store, the storage key, the clock and the event list, and all of them exist by now.
    void SetUp() override { client = makeClient(backend.url()); }

    // Builds a client on the shared key store and storage key. Calling it again gives a client
    // that knows only what an earlier one stored, which is how the restart test works. Events of
    // each client made here end up in the same list.
    std::shared_ptr<BackendClient> makeClient(const QUrl& url)
    {
        BackendClientOptions options;
        options.auth.sessionStorage = std::make_shared<SecureSessionStore>(keys, storageKey);
        auto made = BackendClient::create(url, u"sb_publishable_test"_s, options);
        // The lambda captures the fixture and reads now at each call, so a test that adds to now
        // also moves the time of clients that already exist.
        made->auth().setClock([this] { return now; });
        // With no context object the lambda runs directly inside the emission, so the list is up
        // to date as soon as the signal has been emitted, without another turn of the event loop.
        QObject::connect(
            &made->auth(), &AuthClient::authChanged, [this](Event event) { events.append(event); });
        return made;
    }

    AuthClient& auth() { return client->auth(); }
    // Reads the key store directly instead of asking a client, so it shows what a restart would
    // find. It gives nullopt both for a missing entry and for text that is no session; a test that
    // must know the entry itself is gone looks at keys->entries.
    std::optional<AuthSession> stored() const
    {
        const auto found = keys->entries.constFind(storageKey);
        if (found == keys->entries.cend())
            return std::nullopt;
        return readAuthSessionText(*found, now);
    }
    // Brings the fixture's client into the signed-in state. The tag names the session: s1 gives
    // the refresh token refresh-s1, which later checks use to tell sessions apart.
    void signInWithPassword(const QString& tag)
    {
        fake.tokenGranted(FakeAuthService::session(user, tag));
        runTask(auth().signInWithPassword(email, u"secret pass"_s));
        // Drops the signedIn event, so that a test can compare the whole list with just the events
        // its own steps caused.
        events.clear();
    }
    // Password sign-in, code exchange and refresh all post to the same token path and differ in
    // grant_type. Counting plain token requests would therefore include the sign-in that precedes
    // most refresh tests.
    QList<FakeRequest> refreshRequests() const
    {
        QList<FakeRequest> found;
        for (const FakeRequest& request : fake.requestsTo(u"token"_s)) {
            if (request.query.queryItemValue(u"grant_type"_s) == "refresh_token"_L1)
                found.append(request);
        }
        return found;
    }

    FakeBackend backend;
    FakeAuthService fake { backend };
    FakeAuthUser user;
    // Shared with the session store of each client, so the entries outlive a client that is
    // replaced.
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    QString storageKey = u"sb-test-quarn-auth"_s;
    // Seconds since the epoch. It starts at the real time and then stands still until a test adds
    // to it, so expiry checks do not depend on how long a test runs.
    qint64 now = QDateTime::currentSecsSinceEpoch();
    std::shared_ptr<BackendClient> client;
    QList<Event> events;
};

} // namespace

// Follows one PKCE verifier through two sign-ins: the challenge goes out with the code request, a
// typed code signs in without using the verifier, and a link code is then exchanged with it. The
// verifier therefore has to survive verifyOtp.
TEST_F(AuthClientTest, EmailCodeSignInSendsWhatTheServiceExpectsAndKeepsTheSession)
{
    fake.codeSent();
    runTask(auth().signInWithOtp(email, QJsonObject { { "locale", "pl" } }, false));
    const FakeRequest sent = fake.last(u"otp"_s);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("X-Supabase-Api-Version"), "2024-01-01");
    EXPECT_EQ(sent.header("apikey"), "sb_publishable_test");
    EXPECT_EQ(sent.json().value("email"), email);
    // Comes from the last argument of signInWithOtp; false asks the service not to create an
    // account for an unknown address.
    EXPECT_EQ(sent.json().value("create_user"), false);
    EXPECT_EQ(sent.json().value("data").toObject().value("locale"), "pl");
    EXPECT_EQ(sent.json().value("code_challenge_method"), "s256");
    const QString challenge = sent.json().value("code_challenge").toString();
    // A SHA-256 hash has 32 bytes, that is 256 bits; at 6 bits per base64url character this takes
    // 43 characters without padding.
    EXPECT_EQ(challenge.size(), 43);
    EXPECT_TRUE(events.isEmpty()) << "sending a code changes no session";

    const QJsonObject session = FakeAuthService::session(user, u"s1"_s);
    fake.codeAccepted(session);
    runTask(auth().verifyOtp(email, u"123456"_s, u"email"_s));
    const QJsonObject verified = fake.last(u"verify"_s).json();
    EXPECT_EQ(verified.value("type"), "email");
    EXPECT_EQ(verified.value("email"), email);
    EXPECT_EQ(verified.value("token"), "123456");
    // Comparing the whole list also proves that no second event was reported.
    EXPECT_EQ(events, QList { Event::signedIn });
    ASSERT_TRUE(stored()) << "the new session goes to the key store at once";
    EXPECT_EQ(stored()->refreshToken, "refresh-s1");

    // REST calls now carry the session's access token.
    backend.onRpc(u"app_my_context"_s, QJsonObject());
    runTask(client->rpc(u"app_my_context"_s, {}));
    EXPECT_EQ(backend.lastRpc(u"app_my_context"_s).header("Authorization"),
        "Bearer " + session.value("access_token").toString().toLatin1());

    // A sign-in link's code is exchanged with the verifier kept from the send.
    fake.tokenGranted(FakeAuthService::session(user, u"s2"_s));
    runTask(auth().exchangeCodeForSession(u"link-code"_s));
    const FakeRequest exchange = fake.last(u"token"_s);
    EXPECT_EQ(exchange.query.queryItemValue("grant_type"), "pkce");
    EXPECT_EQ(exchange.json().value("auth_code"), "link-code");
    // The verifier was not part of the code request, so it is hashed again here and must give the
    // challenge that was sent then.
    EXPECT_EQ(pkceChallengeOf(exchange.json().value("code_verifier").toString()), challenge);
}

// Runs each failure through the same checks: the error type, the status and code, no personal data
// in the text, and no session left behind. The cases share one client, so a session left by one
// would show up in the next.
TEST_F(AuthClientTest, RefusalsCarryStatusAndCodeButNoSecrets)
{
    // One failure: script queues the replies, call makes the request that consumes them. With
    // transport set, a BackendAuthTransportError is expected and status and code are not compared;
    // otherwise an empty code means that the reply named none.
    struct Case {
        const char* name;
        std::function<void()> script;
        std::function<QCoro::Task<AuthSession>(AuthClient&)> call;
        bool transport;
        const char* status;
        const char* code;
    };
    // The code here and the password below are the secrets that the text checks look for, so a
    // changed value has to be changed there too.
    const auto verify = [](AuthClient& a) { return a.verifyOtp(email, u"123456"_s, u"email"_s); };
    const auto password = [](AuthClient& a) { return a.signInWithPassword(email, u"hunter2 secret"_s); };
    const std::vector<Case> cases {
        { "expired code", [&] { fake.codeRefused(403, u"otp_expired"_s); }, verify, false, "403",
            "otp_expired" },
        { "rate limited", [&] { fake.codeRefused(429, u"over_request_rate_limit"_s); }, verify, false, "429",
            "over_request_rate_limit" },
        { "wrong password, older error body",
            [&] {
                backend.once(FakeAuthService::path(u"token"_s),
                    FakeAuthService::legacyRefusal(400, u"invalid_credentials"_s));
            },
            password, false, "400", "invalid_credentials" },
        { "server failure without body",
            [&] {
                backend.once(FakeAuthService::path(u"verify"_s),
                    FakeReply::raw(500, "<html>oops</html>", "text/html"));
            },
            verify, false, "500", "" },
        { "gateway", [&] { backend.once(FakeAuthService::path(u"token"_s), FakeReply::raw(503, "busy")); },
            password, true, "", "" },
        // Twice: the HTTP client resends once on a fresh connection.
        { "dropped connection",
            [&] {
                backend.once(FakeAuthService::path(u"verify"_s), FakeReply::dropped());
                backend.once(FakeAuthService::path(u"verify"_s), FakeReply::dropped());
            },
            verify, true, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        const std::exception_ptr failure = failureOf(c.call(auth()));
        ASSERT_TRUE(failure);
        try {
            // The transport error derives from BackendAuthError, so this one handler takes both
            // kinds and the dynamic_cast tells them apart. An exception of another type leaves the
            // block and fails the test.
            std::rethrow_exception(failure);
        } catch (const BackendAuthError& error) {
            EXPECT_EQ(dynamic_cast<const BackendAuthTransportError*>(&error) != nullptr, c.transport)
                << error.text().toStdString();
            if (!c.transport) {
                EXPECT_EQ(error.status(), c.status);
                EXPECT_EQ(error.code(), c.code);
            }
            // Both forms of the message are searched, since an exception can be printed through
            // either.
            const QString text = error.text() + QString::fromUtf8(error.what());
            EXPECT_FALSE(text.contains("anna.nowak")) << text.toStdString();
            EXPECT_FALSE(text.contains("123456")) << text.toStdString();
            EXPECT_FALSE(text.contains("hunter2")) << text.toStdString();
        }
        EXPECT_FALSE(auth().currentSession());
    }
    EXPECT_FALSE(stored());
    EXPECT_TRUE(events.isEmpty());

    // Here nothing listens on the port, so the failure comes from the connection itself and not
    // from a scripted reply.
    const auto offline = makeClient(FakeBackend::closedPortUrl());
    EXPECT_TRUE(
        failureAs<BackendAuthTransportError>(offline->auth().verifyOtp(email, u"123456"_s, u"email"_s)));
}

// Covers the refresh that the client starts by itself; no call in this test asks for one.
TEST_F(AuthClientTest, RefreshesShortlyBeforeExpiryAndStoresTheRotatedSession)
{
    signInWithPassword(u"s1"_s);
    fake.tokenGranted(FakeAuthService::session(user, u"s2"_s));
    // Ten seconds before the expiry the refresh is due.
    now += 3590;
    // The clock is moved before the timings are set. With 10 seconds left and a margin of 60, the
    // refresh is already due, so the wait below stays short.
    auth().setRefreshTimings(std::chrono::seconds(60), std::chrono::milliseconds(20));
    ASSERT_TRUE(waitUntil([&] { return events.contains(Event::tokenRefreshed); }));

    ASSERT_EQ(refreshRequests().size(), 1);
    EXPECT_EQ(refreshRequests().first().json().value("refresh_token"), "refresh-s1");
    // The refresh is authorized with the publishable key and not with the access token that is
    // about to expire.
    EXPECT_EQ(refreshRequests().first().header("Authorization"), "Bearer sb_publishable_test");
    EXPECT_EQ(auth().currentSession()->refreshToken, "refresh-s2");
    // REST calls take their token from the BackendClient, so it has to follow the rotation along
    // with the session.
    EXPECT_EQ(client->accessToken(), auth().currentSession()->accessToken);
    // The tokenRefreshed event does not promise that the key store has been written, so the test
    // waits for the storage before reading it.
    runTask(auth().storageSettled());
    EXPECT_EQ(stored()->refreshToken, "refresh-s2") << "the rotated refresh token is what a restart needs";
}

// A refresh token is rotated on use, so a second request with the same one could be refused and
// end the session. Callers that overlap have to share the request and its result.
TEST_F(AuthClientTest, ConcurrentRefreshesShareOneRequest)
{
    signInWithPassword(u"s1"_s);
    // The delay of 100 ms keeps the first refresh unanswered while the second is started. Without
    // it the two might not overlap.
    backend.once(FakeAuthService::path(u"token"_s),
        FakeReply::json(FakeAuthService::session(user, u"s2"_s)).after(std::chrono::milliseconds(100)));
    QCoro::Task<AuthSession> first = auth().refreshSession();
    QCoro::Task<AuthSession> second = auth().refreshSession();
    EXPECT_EQ(runTask(std::move(first)).refreshToken, "refresh-s2");
    EXPECT_EQ(runTask(std::move(second)).refreshToken, "refresh-s2");
    EXPECT_EQ(refreshRequests().size(), 1);
    EXPECT_EQ(events, QList { Event::tokenRefreshed });
}

// Queues a 504, a 503 and a success. The explicit call takes the 504 and fails, the first retry
// takes the 503, and the second retry succeeds, which makes three requests.
TEST_F(AuthClientTest, RefreshFailingForNetworkReasonsKeepsTheSessionAndRetries)
{
    signInWithPassword(u"s1"_s);
    // A retry delay of 20 ms has to be set before the failure, so that both retries fit into the
    // wait below.
    auth().setRefreshTimings(std::chrono::seconds(60), std::chrono::milliseconds(20));
    backend.once(FakeAuthService::path(u"token"_s), FakeReply::raw(504, "gateway time-out"));
    backend.once(FakeAuthService::path(u"token"_s), FakeReply::raw(503, "unavailable"));
    fake.tokenGranted(FakeAuthService::session(user, u"s2"_s));
    EXPECT_TRUE(failureAs<BackendAuthTransportError>(auth().refreshSession()));
    EXPECT_EQ(auth().currentSession()->refreshToken, "refresh-s1") << "offline is not signed out";
    ASSERT_TRUE(waitUntil([&] { return events.contains(Event::tokenRefreshed); }));
    EXPECT_EQ(refreshRequests().size(), 3);
    EXPECT_FALSE(events.contains(Event::signedOut));
    EXPECT_EQ(auth().currentSession()->refreshToken, "refresh-s2");
}

// The counterpart of the network failures above: the service answered and refused the token, so a
// retry cannot help and the session is dropped in memory and in the key store.
TEST_F(AuthClientTest, RefusedRefreshTokenEndsTheSession)
{
    signInWithPassword(u"s1"_s);
    fake.tokenRefused(400, u"refresh_token_already_used"_s);
    const auto failure = failureAs<BackendAuthError>(auth().refreshSession());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code(), "refresh_token_already_used");
    EXPECT_FALSE(auth().currentSession());
    EXPECT_FALSE(client->accessToken());
    EXPECT_EQ(events, QList { Event::signedOut });
    runTask(auth().storageSettled());
    EXPECT_FALSE(stored());
}

// The reply to the refresh is held back for 150 ms, so that sign-out finishes while the refresh is
// still under way.
TEST_F(AuthClientTest, RefreshAnsweredAfterSignOutIsDropped)
{
    signInWithPassword(u"s1"_s);
    backend.once(FakeAuthService::path(u"token"_s),
        FakeReply::json(FakeAuthService::session(user, u"late"_s)).after(std::chrono::milliseconds(150)));
    fake.logoutAccepted();
    // A QCoro task starts running when it is called, so the refresh is already under way before
    // signOut begins. Swapping the two lines would test a refresh without a session instead.
    QCoro::Task<AuthSession> refresh = auth().refreshSession();
    runTask(auth().signOut());
    // The waiting caller gets an error and not the late session, which it might otherwise go on
    // using.
    EXPECT_TRUE(failureOf(std::move(refresh)));
    EXPECT_FALSE(auth().currentSession()) << "the late refresh must not sign the user in again";
    EXPECT_FALSE(client->accessToken());
    EXPECT_FALSE(stored());
    EXPECT_EQ(events, QList { Event::signedOut });
}

TEST_F(AuthClientTest, AnonymousSignInNeedsASessionInTheReply)
{
    fake.anonymousSignIn(FakeAuthService::session(FakeAuthUser::anonymousStation(), u"a1"_s));
    const AuthSession session = runTask(auth().signInAnonymously());
    EXPECT_TRUE(session.user.isAnonymous);
    EXPECT_EQ(session.user.id, "station-user");
    // The extra parentheses keep the commas inside the braces from being read as macro arguments.
    // The exact comparison also shows that nothing but an empty data object is sent.
    EXPECT_EQ(fake.last(u"signup"_s).json(), (QJsonObject { { "data", QJsonObject() } }));

    // This reply names a user but has no tokens. The client itself turns it into the no_session
    // error, so there is no HTTP status to report.
    backend.once(FakeAuthService::path(u"signup"_s),
        FakeReply::json(QJsonObject { { "user", FakeAuthUser::anonymousStation().json() } }));
    const auto failure = failureAs<BackendAuthError>(auth().signInAnonymously());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message(), "no_session");
    EXPECT_TRUE(failure->status().isEmpty());
}

// Walks through the life of a factor in order; each step relies on the session left by the one
// before.
TEST_F(AuthClientTest, SecondFactorEnrolChallengeVerifyAndUnenrol)
{
    EXPECT_TRUE(failureAs<BackendAuthError>(auth().listFactors())) << "without a session nothing is sent";
    EXPECT_TRUE(fake.requestsTo(u"user"_s).isEmpty());

    signInWithPassword(u"s1"_s);
    FakeAuthUser enrolled = user;
    // The unverified factor comes first, so hasVerifiedTotpFactor has to look beyond the first
    // entry to give true.
    enrolled.factors = QJsonArray { FakeAuthService::factor(u"f-old"_s, u"totp"_s, u"unverified"_s),
        FakeAuthService::factor(u"f-ok"_s, u"totp"_s, u"verified"_s) };
    fake.currentUser(enrolled);
    const QList<AuthFactor> factors = runTask(auth().listFactors());
    ASSERT_EQ(factors.size(), 2);
    EXPECT_TRUE(factors.at(1).isVerifiedTotp());
    EXPECT_EQ(fake.last(u"user"_s).method, "GET");
    EXPECT_EQ(events, QList { Event::userUpdated }) << "the session takes the user's new factors";
    EXPECT_TRUE(auth().currentSession()->user.hasVerifiedTotpFactor());

    fake.factorEnrolled(u"f-new"_s, u"otpauth://totp/Zelmor:anna?secret=ABC"_s, u"ABC"_s);
    const TotpEnrolment enrolment = runTask(auth().enrollTotpFactor(u"Zelmor"_s, u"Zelmor Quarn 1"_s));
    EXPECT_EQ(enrolment.factorId, "f-new");
    EXPECT_EQ(enrolment.uri, "otpauth://totp/Zelmor:anna?secret=ABC");
    EXPECT_EQ(enrolment.secret, "ABC");
    const QJsonObject enrol = fake.last(u"factors"_s).json();
    EXPECT_EQ(enrol.value("factor_type"), "totp");
    EXPECT_EQ(enrol.value("issuer"), "Zelmor");
    EXPECT_EQ(enrol.value("friendly_name"), "Zelmor Quarn 1");

    fake.challengeIssued(u"f-new"_s, u"ch-1"_s);
    // Verifying answers with a whole new session at aal2, which replaces the one from the password
    // sign-in.
    fake.factorVerified(u"f-new"_s, FakeAuthService::session(enrolled, u"s2"_s, u"aal2"_s));
    const QString challenge = runTask(auth().challengeFactor(u"f-new"_s));
    EXPECT_EQ(challenge, "ch-1");
    runTask(auth().verifyFactor(u"f-new"_s, challenge, u"654321"_s));
    const FakeRequest verify = fake.last(u"factors/f-new/verify"_s);
    EXPECT_EQ(verify.json().value("challenge_id"), "ch-1");
    EXPECT_EQ(verify.json().value("code"), "654321");
    // A JSON token begins with an encoded brace and quote, which base64 turns into ey. The check
    // therefore tells the session token from the publishable key, which starts with sb_.
    EXPECT_EQ(verify.header("Authorization").startsWith("Bearer ey"), true);
    // Only the last event is compared, because listFactors has already put userUpdated into the
    // list.
    EXPECT_EQ(events.last(), Event::mfaChallengeVerified);
    EXPECT_EQ(auth().assuranceLevel(), "aal2");

    fake.factorUnenrolled(u"f-old"_s);
    runTask(auth().unenrollFactor(u"f-old"_s));
    EXPECT_EQ(fake.last(u"factors/f-old"_s).method, "DELETE");
}

// Sign-out can fail at the service and still has to succeed on this device. The error is reported
// to the caller only after the session, the access token and the stored entry are gone.
TEST_F(AuthClientTest, SignOutAlwaysDropsTheLocalSession)
{
    signInWithPassword(u"s1"_s);
    // Copied before the sign-out, since there is no current session to read it from afterwards.
    const QByteArray token = auth().currentSession()->accessToken.toLatin1();
    fake.logoutFails(500);
    const auto failure = failureAs<BackendAuthError>(auth().signOut());
    ASSERT_TRUE(failure) << "the failed request is still reported";
    EXPECT_EQ(failure->status(), "500");
    const FakeRequest logout = fake.last(u"logout"_s);
    EXPECT_EQ(logout.header("Authorization"), "Bearer " + token);
    EXPECT_EQ(logout.query.queryItemValue("scope"), "local") << "other devices of the user stay signed in";
    EXPECT_FALSE(auth().currentSession());
    EXPECT_FALSE(client->accessToken());
    // Looks at the raw entry, because stored() would also be empty for an entry that is merely
    // unreadable.
    EXPECT_FALSE(keys->entries.contains(storageKey));
    EXPECT_EQ(events, QList { Event::signedOut });

    // A session the service no longer knows is simply gone.
    signInWithPassword(u"s2"_s);
    // This answer means that the goal is already reached, so signOut returns normally where the
    // 500 above made it fail.
    backend.once(FakeAuthService::path(u"logout"_s), FakeAuthService::refusal(404, u"session_not_found"_s));
    runTask(auth().signOut());
    EXPECT_FALSE(auth().currentSession());
}

// Each block writes an entry into the key store and starts a new client on it. Only a refusal or
// unreadable text may erase the entry; a dropped connection must leave it for the next start.
TEST_F(AuthClientTest, RestartRestoresTheStoredSessionAndRefreshesItWhenExpired)
{
    // Writes the entry directly, without a client, and replaces the expiry so that a block can
    // choose between a session that is still valid and one that has run out.
    const auto storeSession = [&](const QString& tag, qint64 expiresAt) {
        QJsonObject session = FakeAuthService::session(user, tag);
        session.insert("expires_at", expiresAt);
        keys->entries.insert(storageKey, QString::fromUtf8(QJsonDocument(session).toJson()));
    };

    // With 3000 seconds left the session is used as it is, and no refresh request may be sent.
    storeSession(u"valid"_s, now + 3000);
    auto restarted = makeClient(backend.url());
    runTask(restarted->auth().initialize());
    ASSERT_TRUE(restarted->auth().currentSession());
    EXPECT_EQ(restarted->auth().currentSession()->refreshToken, "refresh-valid");
    EXPECT_TRUE(restarted->accessToken());
    EXPECT_TRUE(refreshRequests().isEmpty());

    storeSession(u"old"_s, now - 10);
    fake.tokenGranted(FakeAuthService::session(user, u"fresh"_s));
    restarted = makeClient(backend.url());
    runTask(restarted->auth().initialize());
    ASSERT_TRUE(restarted->auth().currentSession());
    EXPECT_EQ(restarted->auth().currentSession()->refreshToken, "refresh-fresh");
    EXPECT_EQ(refreshRequests().last().json().value("refresh_token"), "refresh-old");
    runTask(restarted->auth().storageSettled());
    EXPECT_EQ(stored()->refreshToken, "refresh-fresh");

    storeSession(u"old"_s, now - 10);
    // A standing reply and not a single one, since the HTTP client resends after a dropped
    // connection and the second attempt has to fail as well.
    backend.on(FakeAuthService::path(u"token"_s), FakeReply::dropped());
    restarted = makeClient(backend.url());
    runTask(restarted->auth().initialize());
    ASSERT_TRUE(restarted->auth().currentSession()) << "offline at start keeps the user signed in";
    EXPECT_EQ(stored()->refreshToken, "refresh-old");

    storeSession(u"old"_s, now - 10);
    fake.tokenRefused(400, u"refresh_token_not_found"_s);
    restarted = makeClient(backend.url());
    runTask(restarted->auth().initialize());
    EXPECT_FALSE(restarted->auth().currentSession());
    runTask(restarted->auth().storageSettled());
    EXPECT_FALSE(keys->entries.contains(storageKey));

    // Text that cannot be read is removed, so that later starts do not meet it again.
    keys->entries.insert(storageKey, u"{not a session"_s);
    restarted = makeClient(backend.url());
    runTask(restarted->auth().initialize());
    EXPECT_FALSE(restarted->auth().currentSession());
    runTask(restarted->auth().storageSettled());
    EXPECT_FALSE(keys->entries.contains(storageKey));

    // Nothing unlocks the store afterwards, so a block added below would start with a locked key
    // ring.
    keys->locked = true;
    restarted = makeClient(backend.url());
    runTask(restarted->auth().initialize());
    EXPECT_FALSE(restarted->auth().currentSession()) << "a locked key ring leaves the client signed out";
}

// Calls check the expiry themselves and do not rely on the timer alone. The test moves the clock
// without setting new timings, so the refresh it sees comes from the call.
TEST_F(AuthClientTest, ACallWithARunOutTokenRefreshesFirst)
{
    signInWithPassword(u"s1"_s);
    backend.onRpc(u"app_my_context"_s, QJsonObject { { u"first_name"_s, u"Anna"_s } });
    fake.tokenGranted(FakeAuthService::session(user, u"s2"_s));

    // Still valid: no refresh before the call.
    runTask(client->rpc(u"app_my_context"_s, {}));
    EXPECT_TRUE(refreshRequests().isEmpty());

    // The computer slept past the expiry; the refresh timer has not fired yet.
    now += 4000;
    runTask(client->rpc(u"app_my_context"_s, {}));
    ASSERT_EQ(refreshRequests().size(), 1);
    // The call has to wait for the refresh and carry the new token; with the old one the service
    // would see an expired session.
    EXPECT_EQ(backend.lastRpc(u"app_my_context"_s).header("Authorization"),
        "Bearer "_ba + auth().currentSession()->accessToken.toUtf8());
    EXPECT_EQ(auth().currentSession()->refreshToken, "refresh-s2");

    // A refused refresh ends the session; the call still goes out, with the publishable key.
    now += 4000;
    fake.tokenRefused(400, u"refresh_token_not_found"_s);
    runTask(client->rpc(u"app_my_context"_s, {}));
    EXPECT_FALSE(auth().currentSession());
    EXPECT_EQ(backend.lastRpc(u"app_my_context"_s).header("Authorization"), "Bearer sb_publishable_test");
}

// While the service is unreachable, each call would otherwise add a failing refresh of its own.
// The first call tries once, and the two that follow go out without another attempt.
TEST_F(AuthClientTest, CallsAfterARefreshThatCouldNotReachTheServiceWaitForTheRetry)
{
    signInWithPassword(u"s1"_s);
    // With a retry delay of ten minutes no timed retry can happen during the test, so the count
    // below shows only what the calls did.
    auth().setRefreshTimings(std::chrono::seconds(60), std::chrono::minutes(10));
    backend.onRpc(u"app_my_context"_s, QJsonObject { { u"first_name"_s, u"Anna"_s } });
    backend.on(FakeAuthService::path(u"token"_s), FakeReply::raw(503, "unavailable"));
    now += 4000;
    for (int call = 0; call < 3; ++call)
        runTask(client->rpc(u"app_my_context"_s, {}));
    EXPECT_EQ(refreshRequests().size(), 1);
    EXPECT_EQ(backend.requestsTo(FakeBackend::rpcPath(u"app_my_context"_s)).size(), 3);
    EXPECT_EQ(auth().currentSession()->refreshToken, "refresh-s1") << "offline is not signed out";
}
