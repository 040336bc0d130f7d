/*
 * Carries out the sign-in steps on the backend's auth client and passes its session events on as
 * signals. Session questions are answered from the client's current session on each call, with no
 * copy kept here. Steps that can fail run through runSignInCall(); those made of several requests
 * have an Unmapped coroutine that works with the raw backend errors, wrapped by a public method.
 * Signing out and fetching the name handle auth errors themselves instead.
 */
#include "account/AuthService.h"

#include "account/SignInFailure.h"
#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/rpc/RpcClient.h"

#include <QDateTime>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

QString trimmedName(const QJsonObject& context, QLatin1StringView key)
{
    // A missing key gives an undefined value, which is not a string and so ends up as an empty
    // name, like null or a number.
    const QJsonValue value = context.value(key);
    return value.isString() ? value.toString().trimmed() : QString();
}

} // namespace

BackendAuthService::BackendAuthService(std::shared_ptr<BackendClient> client, QString appName)
    : m_client(std::move(client))
    , m_appName(std::move(appName))
{
    connect(&m_client->auth(), &AuthClient::authChanged, this, [this](AuthClient::Event event) {
        // The order matters to AuthStateController: the first signal clears its demand for a
        // second factor, the next makes it derive the status. Reversed, it would still find the
        // demand and report secondFactorRequired.
        if (event == AuthClient::Event::mfaChallengeVerified)
            Q_EMIT secondFactorVerified();
        Q_EMIT authChanged();
    });
}

bool BackendAuthService::hasSession() const
{
    return m_client->auth().currentSession().has_value();
}

bool BackendAuthService::isAnonymousUser() const
{
    const auto& session = m_client->auth().currentSession();
    return session && session->user.isAnonymous;
}

std::optional<QString> BackendAuthService::currentUserId() const
{
    const auto& session = m_client->auth().currentSession();
    return session ? std::optional<QString>(session->user.id) : std::nullopt;
}

std::optional<QString> BackendAuthService::currentUserEmail() const
{
    const auto& session = m_client->auth().currentSession();
    // Empty without a session, and also when the session's user carries no address.
    return session ? session->user.email : std::nullopt;
}

bool BackendAuthService::secondFactorPending() const
{
    const auto& session = m_client->auth().currentSession();
    if (!session || session->user.isAnonymous || !session->user.hasVerifiedTotpFactor())
        return false;
    // Anything but a proven second level counts as not proven.
    return m_client->auth().assuranceLevel() != u"aal2"_s;
}

QCoro::Task<void> BackendAuthService::sendEmailCode(QString email, QString language)
{
    // Held in the coroutine frame, so the client lives until the call ends even if this service is
    // released first.
    auto keep = m_client;
    // A code never creates an account: accounts are made in the web application.
    const QJsonObject userData { { u"locale"_s, language } };
    co_await runSignInCall(m_client->auth().signInWithOtp(email, userData, false));
}

QCoro::Task<void> BackendAuthService::verifyEmailCode(QString code, QString email)
{
    // The mapping wraps both attempts as a whole, because the retry inside has to tell the
    // backend's error types apart.
    co_await runSignInCall(verifyEmailCodeUnmapped(std::move(code), std::move(email)));
}

QCoro::Task<void> BackendAuthService::verifyEmailCodeUnmapped(QString code, QString email)
{
    auto keep = m_client;
    std::exception_ptr first;
    try {
        co_await m_client->auth().verifyOtp(email, code, u"email"_s);
        co_return;
    } catch (const BackendAuthTransportError&) {
        // A transport failure says nothing about the code, so it skips the second attempt.
        throw;
    } catch (const BackendAuthError&) {
        first = std::current_exception();
    }
    // A code can also have been issued as a sign-in link's code.
    try {
        co_await m_client->auth().verifyOtp(email, code, u"magiclink"_s);
        co_return;
    } catch (const BackendAuthError&) {
    }
    // When both kinds are refused, the first refusal is the one reported.
    std::rethrow_exception(first);
}

QCoro::Task<void> BackendAuthService::signInWithPassword(QString email, QString password)
{
    auto keep = m_client;
    co_await runSignInCall(m_client->auth().signInWithPassword(email, password));
}

QCoro::Task<std::optional<QString>> BackendAuthService::findVerifiedTotpFactor()
{
    auto keep = m_client;
    const QList<AuthFactor> factors = co_await runSignInCall(m_client->auth().listFactors());
    // The first verified factor in the backend's order wins; an empty list gives none.
    for (const AuthFactor& factor : factors) {
        if (factor.isVerifiedTotp())
            co_return factor.id;
    }
    co_return std::nullopt;
}

QCoro::Task<TotpEnrolment> BackendAuthService::enrolTotpFactor()
{
    co_return co_await runSignInCall(enrolTotpFactorUnmapped());
}

QCoro::Task<TotpEnrolment> BackendAuthService::enrolTotpFactorUnmapped()
{
    auto keep = m_client;
    AuthClient& auth = m_client->auth();
    // The user's factors come with the user; the fetch also fails at once without a session.
    const AuthUser user = co_await auth.getUser();
    // Unverified leftovers of earlier enrolments are removed before a new one is made; verified
    // factors stay.
    for (const AuthFactor& factor : user.factors) {
        if (factor.factorType == "totp"_L1 && factor.status == "unverified"_L1)
            co_await auth.unenrollFactor(factor.id);
    }
    // Date, T and time take 10 + 1 + 8 = 19 characters; the T then becomes a space. The stamp sets
    // the factor's name apart from those enrolled at another second.
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate).left(19).replace(u'T', u' ');
    TotpEnrolment enrolled = co_await auth.enrollTotpFactor(u"Zelmor"_s, m_appName + u' ' + stamp);
    co_return TotpEnrolment(enrolled); // a copy: the task would move from an lvalue
}

QCoro::Task<void> BackendAuthService::verifyTotpCode(QString code, QString factorId)
{
    co_await runSignInCall(verifyTotpCodeUnmapped(std::move(code), std::move(factorId)));
}

QCoro::Task<void> BackendAuthService::verifyTotpCodeUnmapped(QString code, QString factorId)
{
    auto keep = m_client;
    // The code is checked against a challenge, so one has to be opened first and its identifier
    // passed along.
    const QString challengeId = co_await m_client->auth().challengeFactor(factorId);
    co_await m_client->auth().verifyFactor(factorId, challengeId, code);
}

QCoro::Task<void> BackendAuthService::signOutSession()
{
    auto keep = m_client;
    if (isAnonymousUser())
        co_return;
    try {
        // A refused sign-out is dropped so that AuthStateController::signOut() can go on to the
        // signed-out state. Exceptions of other types still reach the caller.
        co_await m_client->auth().signOut();
    } catch (const BackendAuthError&) {
    }
}

QCoro::Task<std::optional<QString>> BackendAuthService::fetchAccountDisplayName()
{
    auto keep = m_client;
    QJsonValue reply;
    try {
        QCoro::Task<QJsonValue> call = RpcClient(m_client).call(u"app_my_context"_s);
        reply = co_await std::move(call);
    } catch (const BackendDatabaseError&) {
        // No name is not a failure here: the controller shows the e-mail address instead.
        co_return std::nullopt;
    } catch (const BackendAuthError&) {
        co_return std::nullopt;
    }
    if (!reply.isObject())
        co_return std::nullopt;
    const QJsonObject context = reply.toObject();
    // The outer trim removes the joining space when one part is missing: "Ana" and an empty last
    // name give "Ana ", then "Ana". With both missing only the space is left, which trims to empty
    // and counts as no name.
    const QString label
        = (trimmedName(context, "first_name"_L1) + u' ' + trimmedName(context, "last_name"_L1)).trimmed();
    if (label.isEmpty())
        co_return std::nullopt;
    co_return label;
}
