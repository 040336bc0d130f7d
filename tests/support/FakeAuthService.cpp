/*
 * Builds the JSON bodies of users, sessions, factors and refusals, and queues replies for the
 * factor endpoints on the shared FakeBackend. The builders are static and touch no server, so a
 * test can make a session first and pass it to a scripting method. What is queued here goes
 * through FakeBackend::once: a call answers one request, and replies for the same path are used up
 * in the order of the calls.
 */
#include "support/FakeAuthService.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

QJsonObject FakeAuthUser::json() const
{
    QJsonObject user { { u"id"_s, id }, { u"aud"_s, u"authenticated"_s }, { u"role"_s, u"authenticated"_s },
        { u"is_anonymous"_s, anonymous },
        { u"app_metadata"_s, QJsonObject { { u"provider"_s, u"email"_s } } },
        { u"user_metadata"_s, QJsonObject() } };
    // Left out, not sent empty, for an anonymous user; the factors key is likewise absent when
    // there are none.
    if (!anonymous)
        user.insert(u"email"_s, email);
    if (!factors.isEmpty())
        user.insert(u"factors"_s, factors);
    return user;
}

FakeAuthUser FakeAuthUser::anonymousStation()
{
    FakeAuthUser user;
    user.id = u"station-user"_s;
    // The member defaults describe a user with an email, so it has to be cleared here.
    user.email.clear();
    user.anonymous = true;
    return user;
}

QString FakeAuthService::accessToken(const QString& userId, const QString& aal, const QString& tag)
{
    // The encoding of JWT parts: URL-safe Base64 without the trailing "=".
    const auto part = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QJsonObject claims { { u"sub"_s, userId }, { u"aal"_s, aal }, { u"session_id"_s, tag } };
    // The third part is only the encoded tag, so the claims can be decoded but a signature check
    // would fail.
    return QString::fromLatin1(part(R"({"alg":"HS256","typ":"JWT"})") + '.'
        + part(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + '.' + part(tag.toUtf8()));
}

QJsonObject FakeAuthService::session(
    const FakeAuthUser& user, const QString& tag, const QString& aal, int expiresIn)
{
    // Tag "a" gives the refresh token "refresh-a"; aal goes only into the claims of the access
    // token.
    return QJsonObject { { u"access_token"_s, accessToken(user.id, aal, tag) },
        { u"token_type"_s, u"bearer"_s }, { u"expires_in"_s, expiresIn },
        { u"refresh_token"_s, u"refresh-"_s + tag }, { u"user"_s, user.json() } };
}

QJsonObject FakeAuthService::factor(const QString& id, const QString& type, const QString& status)
{
    return QJsonObject { { u"id"_s, id }, { u"factor_type"_s, type }, { u"status"_s, status },
        { u"friendly_name"_s, u"Zelmor Quarn 2026-01-01 10:00:00"_s } };
}

FakeReply FakeAuthService::refusal(int status, const QString& code)
{
    return FakeReply::json(
        QJsonObject { { u"code"_s, code }, { u"message"_s, u"refused for anna.nowak@example.org"_s } },
        status)
        .withHeader("X-Supabase-Api-Version", "2024-01-01");
}

FakeReply FakeAuthService::legacyRefusal(int status, const QString& code)
{
    // Here "code" is the numeric HTTP status and the error name moves to "error_code"; refusal()
    // puts the name in "code".
    return FakeReply::json(
        QJsonObject { { u"code"_s, status }, { u"error_code"_s, code }, { u"msg"_s, u"refused"_s } }, status);
}

void FakeAuthService::factorEnrolled(const QString& id, const QString& uri, const QString& secret)
{
    m_backend.once(path(u"factors"_s),
        FakeReply::json(QJsonObject { { u"id"_s, id }, { u"type"_s, u"totp"_s },
            { u"totp"_s,
                QJsonObject {
                    { u"qr_code"_s, u"<svg/>"_s }, { u"secret"_s, secret }, { u"uri"_s, uri } } } }));
}

void FakeAuthService::factorUnenrolled(const QString& id)
{
    m_backend.once(path(u"factors/"_s + id), FakeReply::json(QJsonObject { { u"id"_s, id } }));
}

void FakeAuthService::challengeIssued(const QString& factorId, const QString& challengeId)
{
    // The cast selects QJsonValue's 64-bit constructor: the number does not fit a 32-bit int.
    m_backend.once(path(u"factors/%1/challenge"_s.arg(factorId)),
        FakeReply::json(QJsonObject {
            { u"id"_s, challengeId }, { u"type"_s, u"totp"_s }, { u"expires_at"_s, qint64(4102444800) } }));
}

void FakeAuthService::factorVerified(const QString& factorId, const QJsonObject& session)
{
    m_backend.once(path(u"factors/%1/verify"_s.arg(factorId)), FakeReply::json(session));
}

void FakeAuthService::factorRefused(const QString& factorId, int status, const QString& code)
{
    // Shares its queue with factorVerified: a refusal queued first makes the first attempt fail
    // and the next succeed.
    m_backend.once(path(u"factors/%1/verify"_s.arg(factorId)), refusal(status, code));
}
