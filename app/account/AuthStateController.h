#pragma once

#include "account/AuthState.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class AuthService;

// The app-wide sign-in state: follows the user's backend session and carries the label the
// screens show for the user.
class AuthStateController : public QObject {
    Q_OBJECT
public:
    explicit AuthStateController(std::shared_ptr<AuthService> service);

    const AuthState& state() const { return m_state; }
    AuthService& service() const { return *m_service; }

    // Ends the session at the service, then the state is signed out.
    QCoro::Task<void> signOut();
    // Derives the state from the session again; for a signed-in user also fetches the name.
    QCoro::Task<void> updateAuthState();
    // The server refused the signed-in user something until the session proves the second factor
    // (again): the state stays secondFactorRequired until it has, or the user signs out.
    void requireSecondFactor();

Q_SIGNALS:
    void stateChanged(const AuthState& state);

private:
    AuthStatus statusOfSession() const;
    void setState(AuthState state);

    std::shared_ptr<AuthService> m_service;
    // The user the server asked the second factor of; cleared once the session proved it. Before
    // the state: the state's first value reads it.
    std::optional<QString> m_secondFactorDemandedOf;
    AuthState m_state;
    // The user the label was fetched for, and the newest fetch: only that one may set the label.
    std::optional<QString> m_labelUserId;
    quint64 m_labelTicket = 0;
};
