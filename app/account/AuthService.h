#pragma once

#include "core/backend/TotpEnrolment.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class BackendClient;

// The account sign-in steps over the user's backend client. Every step fails with SignInFailure
// (or, for a failure that is not the auth client's, with that failure unchanged).
class AuthService : public QObject {
    Q_OBJECT
public:
    ~AuthService() override = default;

    virtual bool hasSession() const = 0;
    virtual bool isAnonymousUser() const = 0;
    virtual std::optional<QString> currentUserId() const = 0;
    virtual std::optional<QString> currentUserEmail() const = 0;
    // The user has a verified TOTP factor and the session has not proven it yet.
    virtual bool secondFactorPending() const = 0;

    virtual QCoro::Task<void> sendEmailCode(QString email, QString language) = 0;
    virtual QCoro::Task<void> verifyEmailCode(QString code, QString email) = 0;
    virtual QCoro::Task<void> signInWithPassword(QString email, QString password) = 0;
    virtual QCoro::Task<std::optional<QString>> findVerifiedTotpFactor() = 0;
    virtual QCoro::Task<TotpEnrolment> enrolTotpFactor() = 0;
    virtual QCoro::Task<void> verifyTotpCode(QString code, QString factorId) = 0;
    // Ends a user's session at the service (an anonymous one is left alone); auth errors are
    // swallowed.
    virtual QCoro::Task<void> signOutSession() = 0;
    // The user's first and last name from the account context; none when unknown.
    virtual QCoro::Task<std::optional<QString>> fetchAccountDisplayName() = 0;

Q_SIGNALS:
    // Every change of the client's session: sign-in, refresh, sign-out, user update, second factor.
    void authChanged();
    // The session has just proven the second factor (sent before the authChanged of that change).
    void secondFactorVerified();
};

class BackendAuthService : public AuthService {
    Q_OBJECT
public:
    explicit BackendAuthService(
        std::shared_ptr<BackendClient> client, QString appName = QStringLiteral("Zelmor Quarn"));

    bool hasSession() const override;
    bool isAnonymousUser() const override;
    std::optional<QString> currentUserId() const override;
    std::optional<QString> currentUserEmail() const override;
    bool secondFactorPending() const override;

    QCoro::Task<void> sendEmailCode(QString email, QString language) override;
    QCoro::Task<void> verifyEmailCode(QString code, QString email) override;
    QCoro::Task<void> signInWithPassword(QString email, QString password) override;
    QCoro::Task<std::optional<QString>> findVerifiedTotpFactor() override;
    QCoro::Task<TotpEnrolment> enrolTotpFactor() override;
    QCoro::Task<void> verifyTotpCode(QString code, QString factorId) override;
    QCoro::Task<void> signOutSession() override;
    QCoro::Task<std::optional<QString>> fetchAccountDisplayName() override;

    const std::shared_ptr<BackendClient>& client() const { return m_client; }

private:
    QCoro::Task<void> verifyEmailCodeUnmapped(QString code, QString email);
    QCoro::Task<TotpEnrolment> enrolTotpFactorUnmapped();
    QCoro::Task<void> verifyTotpCodeUnmapped(QString code, QString factorId);

    std::shared_ptr<BackendClient> m_client;
    QString m_appName;
};
