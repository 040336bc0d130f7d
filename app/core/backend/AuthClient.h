#pragma once

#include "core/backend/AuthSession.h"
#include "core/backend/TotpEnrolment.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BackendClient;
class SessionStorage;

// The client of the backend's auth service under <project>/auth/v1, one per
// backend client. It owns the client's session: every new session goes to the
// backend client (the access token REST calls send) and to the session storage
// at once, and is refreshed shortly before it expires.
//
// Failures: BackendAuthTransportError when the service gave no usable reply (no
// connection, a gateway status); BackendAuthError with the HTTP status and the
// service's error code for a refusal; BackendAuthError without a status for the
// client's own refusals ("no_session"). Neither carries a token, a code, a
// password or an address.
class AuthClient : public QObject {
    Q_OBJECT
public:
    enum class Event { signedIn, tokenRefreshed, signedOut, userUpdated, mfaChallengeVerified };
    Q_ENUM(Event)

    using Clock = std::function<qint64()>; // seconds since the epoch

    explicit AuthClient(BackendClient& backend);
    ~AuthClient() override;

    const std::optional<AuthSession>& currentSession() const { return m_session; }
    // The assurance level of the current access token ("aal1", "aal2"); none
    // without a session.
    std::optional<QString> assuranceLevel() const;

    // Start-up: restores the session kept by the session storage, refreshing it
    // when it has expired. Never fails: an unreadable or refused session leaves
    // the client signed out.
    QCoro::Task<void> initialize();
    // Adopts a session from its stored JSON (refreshed when expired). Fails with
    // BackendAuthError "invalid_session" for a text that is no session, and as
    // refreshSession.
    QCoro::Task<AuthSession> recoverSession(QString sessionJson);

    // E-mails a one-time code (PKCE: the verifier stays in memory for a code
    // exchange).
    QCoro::Task<void> signInWithOtp(QString email, QJsonObject userData, bool createUser);
    // type "email" or "magiclink".
    QCoro::Task<AuthSession> verifyOtp(QString email, QString token, QString type);
    QCoro::Task<AuthSession> signInWithPassword(QString email, QString password);
    // A reply without a session fails with the auth error "no_session".
    QCoro::Task<AuthSession> signInAnonymously();
    // Exchanges the code of a sign-in link for a session with the kept PKCE
    // verifier.
    QCoro::Task<AuthSession> exchangeCodeForSession(QString authCode);

    // One refresh at a time: a second caller waits for the one in flight. A
    // network failure keeps the session and retries later; a refused refresh
    // token ends the session.
    QCoro::Task<AuthSession> refreshSession();
    // Before a call to the backend: a session whose access token has already run
    // out (a computer waking from sleep, the refresh timer not yet fired) is
    // refreshed first. Never fails; a refresh that fails leaves the call to fail
    // or succeed on its own. After a network failure of the refresh no call
    // starts another before the retry delay has passed.
    QCoro::Task<void> refreshIfExpired();

    // The current user as the service knows it; the session takes the newer user.
    QCoro::Task<AuthUser> getUser();
    QCoro::Task<QList<AuthFactor>> listFactors();
    QCoro::Task<TotpEnrolment> enrollTotpFactor(QString issuer, QString friendlyName);
    // The challenge's identifier.
    QCoro::Task<QString> challengeFactor(QString factorId);
    QCoro::Task<AuthSession> verifyFactor(QString factorId, QString challengeId, QString code);
    QCoro::Task<void> unenrollFactor(QString factorId);

    // Ends this session at the service, then always drops it here and in the
    // storage; a failed request is rethrown after that.
    QCoro::Task<void> signOut();

    void setClock(Clock clock) { m_now = std::move(clock); }
    // How long before the expiry the session is refreshed, and how long a refresh
    // that failed for network reasons waits before the next attempt.
    void setRefreshTimings(std::chrono::seconds margin, std::chrono::milliseconds retryDelay);
    // Resolves once every session change has reached the storage.
    QCoro::Task<void> storageSettled();

Q_SIGNALS:
    // Emitted after the session changed; currentSession() is already the new one.
    void authChanged(AuthClient::Event event);
    // Internal: a refresh ended, or the storage caught up with the session.
    void refreshFinished();
    void storageIdle();

private:
    struct RefreshFlight;

    QCoro::Task<QJsonObject> request(
        QByteArray method, QString path, QJsonObject body, std::optional<QByteArray> bearer);
    QCoro::Task<QJsonObject> requestWithSession(QByteArray method, QString path, QJsonObject body);
    QCoro::Task<void> ensureFreshSession();
    QCoro::Task<void> runRefresh(std::shared_ptr<RefreshFlight> flight);
    QCoro::Task<void> drainStorage();
    AuthSession sessionFromReply(const QJsonObject& reply) const;

    void installSession(AuthSession session, Event event);
    void dropSession();
    qint64 refreshMarginFor(const AuthSession& session) const;
    void scheduleRefresh();
    void storeLatest(std::optional<QString> sessionJson);
    qint64 now() const { return m_now(); }

    BackendClient& m_backend;
    std::shared_ptr<SessionStorage> m_storage;
    std::optional<AuthSession> m_session;
    // Changes with every session change, so a reply that answers an older session
    // is dropped.
    quint64 m_generation = 0;
    std::optional<QString> m_codeVerifier;
    std::shared_ptr<RefreshFlight> m_flight;
    QTimer m_refreshTimer;
    // Until it expires, a refresh failed for network reasons and calls go on without one.
    QDeadlineTimer m_refreshBackoff;
    Clock m_now;
    std::chrono::seconds m_refreshMargin { 60 };
    std::chrono::milliseconds m_retryDelay { 15000 };

    std::optional<QString> m_storeWanted;
    bool m_storeDirty = false;
    bool m_storing = false;
};
