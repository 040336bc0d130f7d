/*
 * Keeps one optional user id as the whole session state: signInAs and signOutNow change it and
 * emit authChanged, and the session queries read it back, while the code, password and
 * second-factor calls finish without touching it.
 */
#pragma once

// An account sign-in service in memory: a test signs a user in and out at will; the state holder
// over it follows as over the real one.

#include "account/AuthService.h"

class ScriptedAuthService : public AuthService {
public:
    void signInAs(const QString& userId, const QString& email = QStringLiteral("anna.nowak@example.org"))
    {
        m_userId = userId;
        m_email = email;
        // Emitted last, so a directly connected slot already reads the new id and email.
        Q_EMIT authChanged();
    }
    void signOutNow()
    {
        m_userId.reset();
        Q_EMIT authChanged();
    }

    bool hasSession() const override { return m_userId.has_value(); }
    bool isAnonymousUser() const override { return false; }
    std::optional<QString> currentUserId() const override { return m_userId; }
    std::optional<QString> currentUserEmail() const override
    {
        // m_email outlives a sign-out, so the id decides whether there is an email to report.
        return m_userId ? std::optional(m_email) : std::nullopt;
    }
    bool secondFactorPending() const override { return false; }

    QCoro::Task<void> sendEmailCode(QString, QString) override { co_return; }
    QCoro::Task<void> verifyEmailCode(QString, QString) override { co_return; }
    QCoro::Task<void> signInWithPassword(QString, QString) override { co_return; }
    QCoro::Task<std::optional<QString>> findVerifiedTotpFactor() override { co_return std::nullopt; }
    QCoro::Task<TotpEnrolment> enrolTotpFactor() override { co_return TotpEnrolment {}; }
    QCoro::Task<void> verifyTotpCode(QString, QString) override { co_return; }
    QCoro::Task<void> signOutSession() override
    {
        // Counts only sign-outs requested through the service interface; a test calling signOutNow
        // directly leaves the count alone.
        ++signOuts;
        signOutNow();
        co_return;
    }
    QCoro::Task<std::optional<QString>> fetchAccountDisplayName() override { co_return displayName; }

    std::optional<QString> displayName = QStringLiteral("Anna Nowak");
    int signOuts = 0;

private:
    std::optional<QString> m_userId;
    QString m_email;
};
