#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A second factor of a user as the auth service lists it inside the user object.
struct AuthFactor {
    QString id;
    QString factorType; // "totp", "phone", ...
    QString status; // "verified" or "unverified"
    QString friendlyName;

    bool isVerifiedTotp() const;
};

// The auth service's user object. The raw object is kept so that a stored session reads back
// exactly as the service wrote it.
struct AuthUser {
    QString id;
    std::optional<QString> email;
    bool isAnonymous = false;
    QList<AuthFactor> factors;
    QJsonObject raw;

    bool hasVerifiedTotpFactor() const;
};

std::optional<AuthUser> readAuthUser(const QJsonObject& object);

// A session of the auth service: its tokens, the expiry and the user. Stored as the JSON object the
// service answers, with `expires_at` filled in when the service only gave `expires_in`.
struct AuthSession {
    QString accessToken;
    QString refreshToken;
    QString tokenType;
    qint64 expiresIn = 0;
    // Seconds since the epoch.
    qint64 expiresAt = 0;
    AuthUser user;

    QJsonObject toJson() const;
    QString toJsonText() const;
    // True when the access token runs out within the margin of `nowSeconds`.
    bool expiresWithin(qint64 nowSeconds, qint64 marginSeconds) const;
};

// A session from the service's reply or from stored JSON. None when a token, the user or the
// expiry is missing; `nowSeconds` turns an `expires_in` into `expires_at`.
std::optional<AuthSession> readAuthSession(const QJsonObject& object, qint64 nowSeconds);
std::optional<AuthSession> readAuthSessionText(const QString& text, qint64 nowSeconds);

// The `aal` claim of an access token ("aal1", "aal2"); none when the token cannot be read. The
// signature is not checked: the server does that, the claim only steers what the screens show.
std::optional<QString> accessTokenAssuranceLevel(const QString& accessToken);
