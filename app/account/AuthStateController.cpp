#include "account/AuthStateController.h"

#include "account/AuthService.h"
#include "core/errors/ErrorReporter.h"

#include <QPointer>

AuthStateController::AuthStateController(std::shared_ptr<AuthService> service)
    : m_service(std::move(service))
{
    // Not in the initialiser list: the status reads members declared after the state.
    m_state = { statusOfSession(), std::nullopt };
    const auto follow = [this] {
        [](QPointer<AuthStateController> self) -> QCoro::Task<void> {
            try {
                co_await self->updateAuthState();
            } catch (...) {
                reportError(QStringLiteral("auth_state.update"), std::current_exception());
            }
        }(this);
    };
    connect(m_service.get(), &AuthService::secondFactorVerified, this,
        [this] { m_secondFactorDemandedOf.reset(); });
    connect(m_service.get(), &AuthService::authChanged, this, follow);
    follow();
}

AuthStatus AuthStateController::statusOfSession() const
{
    if (m_service->isAnonymousUser() || !m_service->hasSession())
        return AuthStatus::signedOut;
    // A user who has set up a second factor is not signed in on the first one alone: the server
    // would hide every club that asks for the second factor.
    if (m_service->secondFactorPending())
        return AuthStatus::secondFactorRequired;
    if (m_secondFactorDemandedOf && m_secondFactorDemandedOf == m_service->currentUserId())
        return AuthStatus::secondFactorRequired;
    return AuthStatus::signedIn;
}

void AuthStateController::setState(AuthState state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<void> AuthStateController::updateAuthState()
{
    QPointer<AuthStateController> self(this);
    const quint64 ticket = ++m_labelTicket;
    const AuthStatus status = statusOfSession();
    if (status != AuthStatus::signedIn) {
        m_labelUserId.reset();
        setState({ status, std::nullopt });
        co_return;
    }
    const std::optional<QString> user = m_service->currentUserId();
    // The known name stays shown while it is fetched again, but only for the user it names.
    const bool sameUser = m_state.label && m_labelUserId == user;
    m_labelUserId = user;
    setState({ AuthStatus::signedIn, sameUser ? m_state.label : m_service->currentUserEmail() });
    const std::optional<QString> name = co_await m_service->fetchAccountDisplayName();
    // A newer fetch, a sign-out, another user or a session that fell back below the second factor
    // meanwhile has set its own state.
    if (!self || ticket != m_labelTicket || statusOfSession() != AuthStatus::signedIn
        || m_service->currentUserId() != user)
        co_return;
    setState({ AuthStatus::signedIn, name ? name : m_service->currentUserEmail() });
}

void AuthStateController::requireSecondFactor()
{
    if (m_service->isAnonymousUser() || !m_service->hasSession())
        return;
    m_secondFactorDemandedOf = m_service->currentUserId();
    ++m_labelTicket;
    m_labelUserId.reset();
    setState({ statusOfSession(), std::nullopt });
}

QCoro::Task<void> AuthStateController::signOut()
{
    QPointer<AuthStateController> self(this);
    co_await m_service->signOutSession();
    if (!self)
        co_return;
    ++m_labelTicket;
    m_labelUserId.reset();
    m_secondFactorDemandedOf.reset();
    setState(AuthState::signedOut());
}
