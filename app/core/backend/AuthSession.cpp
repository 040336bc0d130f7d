/*
 * Turns the auth service's JSON into sessions, users and factors, and a session back into JSON.
 * Text goes from readAuthSessionText to readAuthSession and on to readAuthUser, and a required
 * value that is missing on the way yields no result instead of an exception. The current time
 * comes in as a parameter. toJson writes the keys that readAuthSession reads, so stored text takes
 * the same path as a reply.
 */
#include "core/backend/AuthSession.h"

#include "core/json/JsonReaders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <limits>

namespace {

QString textOf(const QJsonObject& object, QLatin1StringView key)
{
    // A missing key or a value of another type becomes an empty string, so callers need only one
    // emptiness test.
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// Seconds as the readers read numbers; a positive number beyond the 64-bit range means "never" rather
// than no value, so a far-future expiry does not discard the session.
qint64 secondsOf(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (const std::optional<qint64> seconds = tryReadJsonInt(value))
        return *seconds;
    if (value.isDouble() && value.toDouble() > 0)
        return std::numeric_limits<qint64>::max();
    // Zero stands for no usable number, and readAuthSession takes an expiry of zero or less as
    // missing.
    return 0;
}

qint64 saturatingSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b alone tells
    // which limit was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

} // namespace

bool AuthFactor::isVerifiedTotp() const
{
    return factorType == QLatin1StringView("totp") && status == QLatin1StringView("verified");
}

bool AuthUser::hasVerifiedTotpFactor() const
{
    for (const AuthFactor& factor : factors) {
        if (factor.isVerifiedTotp())
            return true;
    }
    return false;
}

std::optional<AuthUser> readAuthUser(const QJsonObject& object)
{
    AuthUser user;
    user.id = textOf(object, QLatin1StringView("id"));
    if (user.id.isEmpty())
        return std::nullopt;
    const QString email = textOf(object, QLatin1StringView("email"));
    if (!email.isEmpty())
        user.email = email;
    user.isAnonymous = object.value(QLatin1StringView("is_anonymous")).toBool(false);
    for (const QJsonValue& entry : object.value(QLatin1StringView("factors")).toArray()) {
        // An entry that is not an object becomes an empty one here and is dropped below for its
        // empty id.
        const QJsonObject factor = entry.toObject();
        AuthFactor read { textOf(factor, QLatin1StringView("id")),
            textOf(factor, QLatin1StringView("factor_type")), textOf(factor, QLatin1StringView("status")),
            textOf(factor, QLatin1StringView("friendly_name")) };
        if (!read.id.isEmpty())
            user.factors.append(read);
    }
    // toJson writes the user from this object, so a change to the parsed fields alone does not
    // reach the stored session.
    user.raw = object;
    return user;
}

QJsonObject AuthSession::toJson() const
{
    return QJsonObject {
        { QLatin1StringView("access_token"), accessToken },
        { QLatin1StringView("token_type"), tokenType },
        { QLatin1StringView("expires_in"), expiresIn },
        { QLatin1StringView("expires_at"), expiresAt },
        { QLatin1StringView("refresh_token"), refreshToken },
        { QLatin1StringView("user"), user.raw },
    };
}

QString AuthSession::toJsonText() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}

bool AuthSession::expiresWithin(qint64 nowSeconds, qint64 marginSeconds) const
{
    // With expiresAt 1000, now 950 and a margin of 60, the 50 seconds left give true; an expired
    // token gives a negative difference and is true for any margin from zero up.
    return saturatingSum(expiresAt, -nowSeconds) <= marginSeconds;
}

std::optional<AuthSession> readAuthSession(const QJsonObject& object, qint64 nowSeconds)
{
    AuthSession session;
    session.accessToken = textOf(object, QLatin1StringView("access_token"));
    session.refreshToken = textOf(object, QLatin1StringView("refresh_token"));
    session.tokenType = textOf(object, QLatin1StringView("token_type"));
    session.expiresIn = secondsOf(object, QLatin1StringView("expires_in"));
    session.expiresAt = secondsOf(object, QLatin1StringView("expires_at"));
    // A given expires_at wins, so reloading a stored session does not extend it. Otherwise 3600
    // seconds read at time 1000 give 4600.
    if (session.expiresAt <= 0 && session.expiresIn > 0)
        session.expiresAt = saturatingSum(nowSeconds, session.expiresIn);
    std::optional<AuthUser> user = readAuthUser(object.value(QLatin1StringView("user")).toObject());
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.expiresAt <= 0 || !user)
        return std::nullopt;
    session.user = std::move(*user);
    return session;
}

std::optional<AuthSession> readAuthSessionText(const QString& text, qint64 nowSeconds)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return readAuthSession(document.object(), nowSeconds);
}

std::optional<QString> accessTokenAssuranceLevel(const QString& accessToken)
{
    const QStringList parts = accessToken.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    // Without the abort flag, stray characters would be skipped and a damaged claims part could
    // still decode to something.
    const auto decoded = QByteArray::fromBase64Encoding(parts.at(1).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals
            | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QJsonValue aal = QJsonDocument::fromJson(*decoded).object().value(QLatin1StringView("aal"));
    if (!aal.isString() || aal.toString().isEmpty())
        return std::nullopt;
    return aal.toString();
}
