/*
 * Holds the session of the signed-in user, talks to the auth service through BackendClient and
 * renews the access token before it runs out. Replies that carry a session go through
 * installSession, and dropSession is its counterpart: both update the backend's token, queue a
 * storage write and emit authChanged. Callers that need a refresh at the same time share one
 * flight and so one request. m_generation rises whenever m_session is replaced or cleared, which
 * lets a late refresh answer notice that its session is gone.
 */
#include "core/backend/AuthClient.h"

#include "core/async/NextEmission.h"
#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/backend/BackendReplies.h"
#include "core/backend/Pkce.h"
#include "core/errors/ErrorReporter.h"
#include "core/store/SessionStorage.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

// One refresh and its outcome, shared by the callers that wait for it. Once `done` is true, either
// `failure` or `session` is set, or both are empty because the user signed out in the meantime.
struct AuthClient::RefreshFlight {
    bool done = false;
    std::exception_ptr failure;
    std::optional<AuthSession> session;
};

namespace {

// Asks the service for its error bodies with a machine-readable `code`.
constexpr QByteArrayView apiVersion = "2024-01-01";

// Used both when nobody is signed in and when a reply contains no readable session.
BackendAuthError missingSession()
{
    return BackendAuthError(u"no_session"_s);
}

// These answers come from a proxy in front of the service, so request() treats them like a network
// failure. A plain 500 is not among them.
bool isGatewayStatus(int status)
{
    return status == 502 || status == 503 || status == 504;
}

// The service refused the refresh token itself (unknown, used, revoked, user
// gone); a rate limit or a server failure says nothing about the token.
bool refusesRefreshToken(const BackendAuthError& error)
{
    // "400" and "401" count as a refusal; "429", "500" and an empty status do not.
    return error.status().startsWith(u'4') && error.status() != "429"_L1;
}

// A missing key and a value of another type both give an empty string, so callers have one case to
// test.
QString textOf(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

QString encodedSegment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

AuthClient::AuthClient(BackendClient& backend)
    : m_backend(backend)
    , m_storage(backend.authOptions().sessionStorage)
    , m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{
    // Single shot, because each new session plans its own next refresh.
    m_refreshTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
        if (!m_session)
            return;
        // Runs detached; its outcome is the session change it causes.
        [](AuthClient* self) -> QCoro::Task<void> {
            // `self` is a parameter and not a capture: parameters live in the coroutine frame,
            // while captures would end with the temporary lambda at the first suspension. A
            // failure can be swallowed because runRefresh has already acted on it.
            try {
                co_await self->refreshSession();
            } catch (...) {
            }
        }(this);
    });
}

AuthClient::~AuthClient() = default;

// The new margin applies to the present session at once. The retry delay takes effect at the next
// refresh that fails.
void AuthClient::setRefreshTimings(std::chrono::seconds margin, std::chrono::milliseconds retryDelay)
{
    m_refreshMargin = margin;
    m_retryDelay = retryDelay;
    scheduleRefresh();
}

std::optional<QString> AuthClient::assuranceLevel() const
{
    if (!m_session)
        return std::nullopt;
    return accessTokenAssuranceLevel(m_session->accessToken);
}

// Sends one call and returns the JSON object of a 2xx reply; everything else ends in an exception.
// Callers pass the publishable key as bearer for calls that need no session, and the access token
// for the others.
QCoro::Task<QJsonObject> AuthClient::request(
    QByteArray method, QString path, QJsonObject body, std::optional<QByteArray> bearer)
{
    // m_backend is only a reference. This copy keeps the backend alive until the coroutine ends,
    // even if its other owners let go during the wait.
    auto keep = m_backend.shared_from_this();
    QUrl url = m_backend.authUrl();
    // setPath would take a question mark as part of the path, so the query is split off:
    // "token?grant_type=pkce" gives the path part "token" and the query "grant_type=pkce". Without
    // one, queryAt is -1 and left(-1) returns the whole text.
    const qsizetype queryAt = path.indexOf(u'?');
    url.setPath(url.path() + u'/' + path.left(queryAt));
    if (queryAt >= 0)
        url.setQuery(path.mid(queryAt + 1));

    HttpHeaders headers { { "X-Supabase-Api-Version"_ba, apiVersion.toByteArray() } };
    if (bearer)
        headers.append({ "Authorization"_ba, "Bearer "_ba + *bearer });
    // A GET goes out without a body; other methods with an empty object send "{}".
    const QByteArray payload
        = method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);

    HttpReply reply;
    // Transport errors are turned into the auth family, so callers can handle them as
    // BackendAuthError. runRefresh still tells them apart by their type.
    try {
        reply = co_await m_backend.send(method, url, payload, headers);
    } catch (const BackendTransportError& error) {
        throw BackendAuthTransportError(error.message(), error.kind() == BackendTransportError::Kind::tls);
    }
    if (isGatewayStatus(reply.status))
        throw BackendAuthTransportError(u"gateway status %1"_s.arg(reply.status));

    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (reply.status >= 200 && reply.status <= 299) {
        // Success without a body is valid and gives an empty object. A body that is not a JSON
        // object, such as an array, is an error.
        if (reply.body.trimmed().isEmpty())
            co_return QJsonObject();
        if (!document.isObject())
            throw BackendAuthError(u"unreadable_reply"_s);
        co_return document.object();
    }
    throw authReplyFailure(reply);
}

QCoro::Task<QJsonObject> AuthClient::requestWithSession(QByteArray method, QString path, QJsonObject body)
{
    auto keep = m_backend.shared_from_this();
    co_await ensureFreshSession();
    // Tested again after the wait, since the user may have signed out while the token was being
    // refreshed. The token is read only now, so it is the newest one.
    if (!m_session)
        throw missingSession();
    co_return co_await request(method, path, body, m_session->accessToken.toUtf8());
}

// Unlike refreshIfExpired, this passes a failed refresh on to the caller. It uses the same margin
// as the timer.
QCoro::Task<void> AuthClient::ensureFreshSession()
{
    if (!m_session)
        throw missingSession();
    if (m_session->expiresWithin(now(), refreshMarginFor(*m_session)))
        co_await refreshSession();
}

QCoro::Task<void> AuthClient::refreshIfExpired()
{
    // A few seconds of slack for the request's own way to the server.
    constexpr qint64 kSlackSeconds = 10;
    // A token with 8 seconds left is refreshed, one with 60 seconds left is used as it is.
    if (!m_session || !m_session->expiresWithin(now(), kSlackSeconds))
        co_return;
    // After a refresh that could not reach the service, calls do not each try again at once: the
    // retry timer makes the next attempt.
    if (!m_refreshBackoff.hasExpired())
        co_return;
    try {
        co_await refreshSession();
    } catch (const std::exception&) {
        // A refused refresh has already ended the session; a network failure
        // will fail the call just as well.
    }
}

// Throws before anything is installed, so a reply without a session leaves the present one
// untouched.
AuthSession AuthClient::sessionFromReply(const QJsonObject& reply) const
{
    std::optional<AuthSession> session = readAuthSession(reply, now());
    if (!session)
        throw missingSession();
    return *session;
}

// The signal comes last: directly connected slots run inside the emit and must find the session,
// the backend's token and the timer already up to date. The storage write is started here but not
// awaited.
void AuthClient::installSession(AuthSession session, Event event)
{
    m_session = std::move(session);
    ++m_generation;
    m_backend.setAccessToken(m_session->accessToken);
    storeLatest(m_session->toJsonText());
    scheduleRefresh();
    Q_EMIT authChanged(event);
}

// Clears the code verifier too, so a code exchange that has not started yet fails with
// no_code_verifier after this.
void AuthClient::dropSession()
{
    m_session.reset();
    ++m_generation;
    m_codeVerifier.reset();
    m_refreshTimer.stop();
    m_backend.clearAccessToken();
    storeLatest(std::nullopt);
    Q_EMIT authChanged(Event::signedOut);
}

qint64 AuthClient::refreshMarginFor(const AuthSession& session) const
{
    // A margin longer than half the token's life would refresh again at once after every refresh.
    const qint64 lifetime = session.expiresIn > 0 ? session.expiresIn : session.expiresAt - now();
    // With a margin of 300 seconds, a token that lives 3600 keeps the 300, while one that lives
    // 400 gets 200. The lower bound of 1 covers a lifetime of zero or below.
    return std::min<qint64>(m_refreshMargin.count(), std::max<qint64>(lifetime / 2, 1));
}

void AuthClient::scheduleRefresh()
{
    if (!m_session || !m_backend.authOptions().autoRefreshToken) {
        m_refreshTimer.stop();
        return;
    }
    // With 3600 seconds left and a margin of 300 the timer waits 3300. A moment already past gives
    // 0, which fires on the next turn of the event loop, and the upper bound refreshes a
    // long-lived token after one day.
    const qint64 wait
        = std::clamp<qint64>(m_session->expiresAt - refreshMarginFor(*m_session) - now(), 0, 86400);
    m_refreshTimer.start(std::chrono::seconds(wait));
}

// None means that the stored session is to be deleted. A drain that is already running sees the
// dirty flag and picks up the new state, so no second one is started.
void AuthClient::storeLatest(std::optional<QString> sessionJson)
{
    if (!m_storage)
        return;
    m_storeWanted = std::move(sessionJson);
    m_storeDirty = true;
    if (!m_storing)
        drainStorage();
}

QCoro::Task<void> AuthClient::drainStorage()
{
    // One write at a time, always of the newest state, so an older session never
    // lands last.
    auto keep = m_backend.shared_from_this();
    m_storing = true;
    while (m_storeDirty) {
        // Cleared before the write, so a change that arrives during the wait sets it again and
        // causes another round. If B and C arrive while A is being written, only C follows.
        m_storeDirty = false;
        // A copy, because m_storeWanted may be replaced while the write is under way.
        const std::optional<QString> wanted = m_storeWanted;
        try {
            if (wanted)
                co_await m_storage->writeSession(*wanted);
            else
                co_await m_storage->deleteSession();
        } catch (...) {
            reportError(wanted ? u"auth_session.save"_s : u"auth_session.delete"_s, std::current_exception());
        }
    }
    // Must be false before the signal, since storageSettled tests it when it wakes.
    m_storing = false;
    Q_EMIT storageIdle();
}

// Loops because the wake-up comes through the event loop, and a new write may have begun by then.
QCoro::Task<void> AuthClient::storageSettled()
{
    auto keep = m_backend.shared_from_this();
    while (m_storing)
        co_await nextEmission(this, &AuthClient::storageIdle);
}

// Restores the stored session at start-up. Storage and recovery failures do not reach the caller;
// a failed read is reported and leaves the stored text alone.
QCoro::Task<void> AuthClient::initialize()
{
    auto keep = m_backend.shared_from_this();
    if (!m_storage)
        co_return;
    std::optional<QString> stored;
    try {
        co_await m_storage->initialise();
        stored = co_await m_storage->readSession();
    } catch (...) {
        reportError(u"auth_session.read"_s, std::current_exception());
        co_return;
    }
    if (!stored || stored->isEmpty())
        co_return;
    try {
        co_await recoverSession(*stored);
    } catch (const BackendAuthError& error) {
        // Offline: the session stays and its refresh is retried. Anything else has
        // already ended it, except a text that never was a session, which is
        // cleared here.
        if (error.message() == "invalid_session"_L1)
            storeLatest(std::nullopt);
    } catch (...) {
        reportError(u"auth_session.recover"_s, std::current_exception());
    }
}

// A session that is still fresh is installed as signedIn without a request. One that needs a
// refresh is announced by runRefresh as tokenRefreshed, and a failure of that refresh is thrown to
// the caller.
QCoro::Task<AuthSession> AuthClient::recoverSession(QString sessionJson)
{
    auto keep = m_backend.shared_from_this();
    std::optional<AuthSession> session = readAuthSessionText(sessionJson, now());
    if (!session)
        throw BackendAuthError(u"invalid_session"_s);
    if (!session->expiresWithin(now(), refreshMarginFor(*session))) {
        installSession(*session, Event::signedIn);
        co_return *session;
    }
    // Expired: the refresh token is all that counts. Until the refresh answers
    // the session is held without being announced; a network failure keeps it
    // (offline, retried later).
    m_session = std::move(*session);
    ++m_generation;
    m_backend.setAccessToken(m_session->accessToken);
    co_return co_await refreshSession();
}

// Only asks for the code and yields no session; verifyOtp or exchangeCodeForSession completes the
// sign-in.
QCoro::Task<void> AuthClient::signInWithOtp(QString email, QJsonObject userData, bool createUser)
{
    auto keep = m_backend.shared_from_this();
    QJsonObject body { { u"email"_s, email }, { u"data"_s, userData }, { u"create_user"_s, createUser } };
    std::optional<PkcePair> pkce;
    if (m_backend.authOptions().pkceFlow) {
        pkce = makePkcePair();
        body.insert(u"code_challenge"_s, pkce->challenge);
        body.insert(u"code_challenge_method"_s, u"s256"_s);
    }
    co_await request("POST"_ba, u"otp"_s, body, m_backend.publishableKey().toUtf8());
    // Stored only after the service has accepted the request, so a failed one leaves an earlier
    // verifier in place.
    if (pkce)
        m_codeVerifier = pkce->verifier;
}

QCoro::Task<AuthSession> AuthClient::verifyOtp(QString email, QString token, QString type)
{
    auto keep = m_backend.shared_from_this();
    const QJsonObject body { { u"type"_s, type }, { u"email"_s, email }, { u"token"_s, token } };
    const QJsonObject reply
        = co_await request("POST"_ba, u"verify"_s, body, m_backend.publishableKey().toUtf8());
    AuthSession session = sessionFromReply(reply);
    // Installs a copy, as the session is still to be returned. Slots directly connected to
    // authChanged run before the caller resumes.
    installSession(session, Event::signedIn);
    co_return session;
}

QCoro::Task<AuthSession> AuthClient::signInWithPassword(QString email, QString password)
{
    auto keep = m_backend.shared_from_this();
    const QJsonObject body { { u"email"_s, email }, { u"password"_s, password } };
    const QJsonObject reply = co_await request(
        "POST"_ba, u"token?grant_type=password"_s, body, m_backend.publishableKey().toUtf8());
    AuthSession session = sessionFromReply(reply);
    installSession(session, Event::signedIn);
    co_return session;
}

QCoro::Task<AuthSession> AuthClient::signInAnonymously()
{
    auto keep = m_backend.shared_from_this();
    // The body has neither an email nor a password, which makes this sign-up an anonymous one.
    const QJsonObject body { { u"data"_s, QJsonObject() } };
    const QJsonObject reply
        = co_await request("POST"_ba, u"signup"_s, body, m_backend.publishableKey().toUtf8());
    AuthSession session = sessionFromReply(reply);
    installSession(session, Event::signedIn);
    co_return session;
}

QCoro::Task<AuthSession> AuthClient::exchangeCodeForSession(QString authCode)
{
    auto keep = m_backend.shared_from_this();
    if (!m_codeVerifier)
        throw BackendAuthError(u"no_code_verifier"_s);
    // Copied before the wait, during which a sign-out or another signInWithOtp may change the
    // member.
    const QString verifier = *m_codeVerifier;
    const QJsonObject body { { u"auth_code"_s, authCode }, { u"code_verifier"_s, verifier } };
    const QJsonObject reply
        = co_await request("POST"_ba, u"token?grant_type=pkce"_s, body, m_backend.publishableKey().toUtf8());
    AuthSession session = sessionFromReply(reply);
    // Given up only once a session has arrived, so a failed exchange can be repeated with the same
    // verifier.
    m_codeVerifier.reset();
    installSession(session, Event::signedIn);
    co_return session;
}

// Joins the refresh in progress or starts one, then waits for its outcome. The local pointer keeps
// that outcome readable after m_flight has been reset.
QCoro::Task<AuthSession> AuthClient::refreshSession()
{
    auto keep = m_backend.shared_from_this();
    if (!m_session)
        throw missingSession();
    std::shared_ptr<RefreshFlight> flight = m_flight;
    if (!flight) {
        flight = std::make_shared<RefreshFlight>();
        // Set before the call, because a QCoro task starts at once and runRefresh compares
        // m_flight with its own flight at the end.
        m_flight = flight;
        runRefresh(flight);
    }
    // The flag decides, not the signal: a refresh that ended inside the call above is not waited
    // for, and a signal of another flight does not end the wait.
    while (!flight->done)
        co_await nextEmission(this, &AuthClient::refreshFinished);
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    // Neither a failure nor a session means that the user signed out during the refresh.
    if (!flight->session)
        throw missingSession();
    co_return AuthSession(*flight->session); // a copy: the task would move from an lvalue
}

// Needs a session on entry, which refreshSession has checked. The outcome goes into the flight
// instead of being thrown, as nobody awaits this task.
QCoro::Task<void> AuthClient::runRefresh(std::shared_ptr<RefreshFlight> flight)
{
    auto keep = m_backend.shared_from_this();
    // Noted before the wait. If it was 4 and a sign-out made it 5, the answer is not installed,
    // and a refusal does not end whatever session has followed.
    const quint64 generation = m_generation;
    const QString refreshToken = m_session->refreshToken;
    bool retry = false;
    try {
        const QJsonObject body { { u"refresh_token"_s, refreshToken } };
        const QJsonObject reply = co_await request(
            "POST"_ba, u"token?grant_type=refresh_token"_s, body, m_backend.publishableKey().toUtf8());
        AuthSession session = sessionFromReply(reply);
        if (generation == m_generation) {
            installSession(session, Event::tokenRefreshed);
            flight->session = std::move(session);
        } else {
            // Signed out or in again meanwhile: this answer belongs to a session that
            // is gone.
            flight->session = m_session;
        }
    } catch (const BackendAuthError& error) {
        flight->failure = std::current_exception();
        if (generation == m_generation) {
            // A network failure, a rate limit or a server error keeps the session for another
            // attempt; only a refusal of the token itself ends it.
            if (dynamic_cast<const BackendAuthTransportError*>(&error) || !refusesRefreshToken(error))
                retry = true;
            else
                dropSession();
        }
    } catch (...) {
        flight->failure = std::current_exception();
        retry = generation == m_generation;
    }
    // A default QDeadlineTimer has already expired, so refreshIfExpired is held back only after a
    // failure that is to be retried.
    m_refreshBackoff = retry ? QDeadlineTimer(m_retryDelay) : QDeadlineTimer();
    if (retry && m_session && m_backend.authOptions().autoRefreshToken)
        m_refreshTimer.start(m_retryDelay);
    // The flight is removed and marked as done before the signal, so a slot that asks for a
    // refresh starts a new one and the waiters find their loop condition met.
    if (m_flight == flight)
        m_flight.reset();
    flight->done = true;
    Q_EMIT refreshFinished();
}

QCoro::Task<AuthUser> AuthClient::getUser()
{
    auto keep = m_backend.shared_from_this();
    const QJsonObject reply = co_await requestWithSession("GET"_ba, u"user"_s, {});
    std::optional<AuthUser> user = readAuthUser(reply);
    if (!user)
        throw BackendAuthError(u"unreadable_reply"_s);
    // The factors in the session's user steer the second-factor rule; keep them
    // current.
    if (m_session && m_session->user.id == user->id && m_session->user.raw != user->raw) {
        // Reached only if the reply is for the user of the present session and differs from what
        // it holds; an unchanged user causes neither a write nor a signal. The tokens stay the
        // same.
        AuthSession updated = *m_session;
        updated.user = *user;
        installSession(std::move(updated), Event::userUpdated);
    }
    co_return *user;
}

// Asks the service each time instead of reading the session's copy, which getUser updates along
// the way.
QCoro::Task<QList<AuthFactor>> AuthClient::listFactors()
{
    const AuthUser user = co_await getUser();
    co_return user.factors;
}

QCoro::Task<TotpEnrolment> AuthClient::enrollTotpFactor(QString issuer, QString friendlyName)
{
    auto keep = m_backend.shared_from_this();
    const QJsonObject body { { u"factor_type"_s, u"totp"_s }, { u"issuer"_s, issuer },
        { u"friendly_name"_s, friendlyName } };
    const QJsonObject reply = co_await requestWithSession("POST"_ba, u"factors"_s, body);
    TotpEnrolment enrolment;
    enrolment.factorId = textOf(reply, "id"_L1);
    if (enrolment.factorId.isEmpty())
        throw BackendAuthError(u"unreadable_reply"_s);
    // A missing object reads as an empty one, so the uri and the secret just stay unset; only the
    // factor id is required.
    const QJsonObject totp = reply.value("totp"_L1).toObject();
    if (const QString uri = textOf(totp, "uri"_L1); !uri.isEmpty())
        enrolment.uri = uri;
    if (const QString secret = textOf(totp, "secret"_L1); !secret.isEmpty())
        enrolment.secret = secret;
    co_return enrolment;
}

// The first of two steps: the returned id goes to verifyFactor together with the user's code.
QCoro::Task<QString> AuthClient::challengeFactor(QString factorId)
{
    auto keep = m_backend.shared_from_this();
    const QJsonObject reply
        = co_await requestWithSession("POST"_ba, u"factors/%1/challenge"_s.arg(encodedSegment(factorId)), {});
    const QString challengeId = textOf(reply, "id"_L1);
    if (challengeId.isEmpty())
        throw BackendAuthError(u"unreadable_reply"_s);
    co_return challengeId;
}

QCoro::Task<AuthSession> AuthClient::verifyFactor(QString factorId, QString challengeId, QString code)
{
    auto keep = m_backend.shared_from_this();
    const QJsonObject body { { u"challenge_id"_s, challengeId }, { u"code"_s, code } };
    const QJsonObject reply
        = co_await requestWithSession("POST"_ba, u"factors/%1/verify"_s.arg(encodedSegment(factorId)), body);
    AuthSession session = sessionFromReply(reply);
    // The reply brings a whole new session, so assuranceLevel reads the new access token from here
    // on.
    installSession(session, Event::mfaChallengeVerified);
    co_return session;
}

// The session's own list of factors is not changed here; getUser brings it up to date.
QCoro::Task<void> AuthClient::unenrollFactor(QString factorId)
{
    co_await requestWithSession("DELETE"_ba, u"factors/%1"_s.arg(encodedSegment(factorId)), {});
}

// The local session ends even if the service cannot be reached. Such a failure is kept and thrown
// only after the stored copy has been dealt with.
QCoro::Task<void> AuthClient::signOut()
{
    auto keep = m_backend.shared_from_this();
    std::exception_ptr failure;
    if (m_session) {
        try {
            // An expired access token would be refused; a fresh one lets the service
            // revoke the refresh token too.
            try {
                // A refused refresh has already dropped the session, and the logout request is
                // then left out. After a network failure the session is still there and the
                // request is tried with the old token.
                co_await ensureFreshSession();
            } catch (const BackendAuthError&) {
            }
            if (m_session)
                co_await request("POST"_ba, u"logout?scope=local"_s, {}, m_session->accessToken.toUtf8());
        } catch (const BackendAuthError& error) {
            // 401, 403 and 404 say the session is already gone at the service.
            const QString status = error.status();
            if (status != "401"_L1 && status != "403"_L1 && status != "404"_L1)
                failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Without a session there is nothing to announce, but a stored text is still deleted.
    if (m_session)
        dropSession();
    else
        storeLatest(std::nullopt);
    // Waits for the deletion, so the caller does not go on while the write is still pending.
    co_await storageSettled();
    if (failure)
        std::rethrow_exception(failure);
}
