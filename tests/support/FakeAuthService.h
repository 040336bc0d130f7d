#pragma once

// The backend's auth service as FakeBackend answers it under /auth/v1: builders of the service's
// sessions, users and error bodies, and the scripting of its endpoints for each sign-in flow.

#include "support/FakeBackend.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

struct FakeAuthUser {
    QString id = QStringLiteral("user-1");
    QString email = QStringLiteral("anna.nowak@example.org");
    bool anonymous = false;
    QJsonArray factors;

    QJsonObject json() const;
    static FakeAuthUser anonymousStation();
};

class FakeAuthService {
public:
    explicit FakeAuthService(FakeBackend& backend)
        : m_backend(backend)
    {
    }

    static QString path(const QString& endpoint) { return QStringLiteral("/auth/v1/") + endpoint; }

    // An unsigned token with the claims the client reads.
    static QString accessToken(const QString& userId, const QString& aal, const QString& tag);
    // The session object the service answers; tokens carry `tag` so a test can tell sessions apart.
    static QJsonObject session(const FakeAuthUser& user, const QString& tag,
        const QString& aal = QStringLiteral("aal1"), int expiresIn = 3600);
    static QJsonObject factor(const QString& id, const QString& type, const QString& status);
    // A refusal with the versioned error body.
    static FakeReply refusal(int status, const QString& code);
    // A refusal in the body of services before the versioned errors.
    static FakeReply legacyRefusal(int status, const QString& code);

    // One-off replies of the flows, in the order the client will ask.
    void codeSent() { m_backend.once(path("otp"), FakeReply::json(QJsonObject())); }
    void codeAccepted(const QJsonObject& session)
    {
        m_backend.once(path("verify"), FakeReply::json(session));
    }
    void codeRefused(int status, const QString& code)
    {
        m_backend.once(path("verify"), refusal(status, code));
    }
    // The password, refresh and code-exchange grants share the token endpoint.
    void tokenGranted(const QJsonObject& session) { m_backend.once(path("token"), FakeReply::json(session)); }
    void tokenRefused(int status, const QString& code)
    {
        m_backend.once(path("token"), refusal(status, code));
    }
    void anonymousSignIn(const QJsonObject& session)
    {
        m_backend.once(path("signup"), FakeReply::json(session));
    }
    void currentUser(const FakeAuthUser& user) { m_backend.on(path("user"), FakeReply::json(user.json())); }
    void factorEnrolled(const QString& id, const QString& uri, const QString& secret);
    void factorUnenrolled(const QString& id);
    void challengeIssued(const QString& factorId, const QString& challengeId);
    void factorVerified(const QString& factorId, const QJsonObject& session);
    void factorRefused(const QString& factorId, int status, const QString& code);
    void logoutAccepted() { m_backend.once(path("logout"), FakeReply::raw(204, {})); }
    void logoutFails(int status)
    {
        m_backend.once(path("logout"), refusal(status, QStringLiteral("unexpected_failure")));
    }

    QList<FakeRequest> requestsTo(const QString& endpoint) const
    {
        return m_backend.requestsTo(path(endpoint));
    }
    FakeRequest last(const QString& endpoint) const { return m_backend.lastRequestTo(path(endpoint)); }

private:
    FakeBackend& m_backend;
};
