#pragma once

#include "core/errors/AppError.h"

#include <optional>

// Failures of the backend client. A refusal of a server function is a BackendDatabaseError whose
// message is the server's code text; token refusals are the authentication family; anything that
// kept the reply from arriving is a BackendTransportError.

// The database-call error: a non-2xx reply carrying the backend's error body.
class BackendDatabaseError : public AppError {
public:
    BackendDatabaseError(QString message, QString code, std::optional<QString> details,
        std::optional<QString> hint, int status);

    QString typeName() const override { return QStringLiteral("BackendDatabaseError"); }
    QString text() const override;
    QString property(QLatin1StringView name) const override;

    // The server's code, optionally followed by ":" and a detail.
    const QString& message() const { return m_message; }
    // The database's own error code (such as P0001), not the server's code text.
    const QString& code() const { return m_code; }
    const std::optional<QString>& details() const { return m_details; }
    const std::optional<QString>& hint() const { return m_hint; }
    int status() const { return m_status; }

private:
    QString m_message;
    QString m_code;
    std::optional<QString> m_details;
    std::optional<QString> m_hint;
    int m_status;
};

// The authentication family: an expired, invalid or missing session, and (later) sign-in refusals.
class BackendAuthError : public AppError {
public:
    BackendAuthError(QString message, QString status = {}, QString code = {});

    QString typeName() const override { return QStringLiteral("BackendAuthError"); }
    QString text() const override;
    QString property(QLatin1StringView name) const override;

    const QString& message() const { return m_message; }
    // The HTTP status as text ("401"); empty when the failure had no reply.
    const QString& status() const { return m_status; }
    // The service's error code; empty when it gave none.
    const QString& code() const { return m_code; }

private:
    QString m_message;
    QString m_status;
    QString m_code;
};

// The REST interface refused the request's token (an expired or invalid session, a refused key).
// It belongs to the authentication family, but it answers one call and says nothing about whether
// the caller is still signed in: the session's own refresh decides that.
class BackendTokenRefusedError : public BackendAuthError {
public:
    using BackendAuthError::BackendAuthError;
};

// The authentication service could not be reached; a network failure, not a refusal.
class BackendAuthTransportError : public BackendAuthError {
public:
    // insecure: the connection failed its TLS check, which is not the same as being offline.
    explicit BackendAuthTransportError(QString message, bool insecure = false);
    QString typeName() const override { return QStringLiteral("BackendAuthTransportError"); }
    bool isInsecure() const { return m_insecure; }

private:
    bool m_insecure;
};

// No usable reply: refused or reset connection, host not found, TLS failure, the client's own
// transfer time-out, or a gateway status (502, 503, 504).
class BackendTransportError : public AppError {
public:
    enum class Kind { refused, hostNotFound, tls, reset, timeout, gateway, other };

    BackendTransportError(Kind kind, QString message, int status = 0);

    QString typeName() const override { return QStringLiteral("BackendTransportError"); }
    QString text() const override;
    QString property(QLatin1StringView name) const override;

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    // The gateway status; 0 when there was no reply.
    int status() const { return m_status; }

private:
    Kind m_kind;
    QString m_message;
    int m_status;
};

// A reply that is not a 2xx and carries no backend error body (an HTML error page, an empty 500,
// a redirect): the server answered, but not as the interface does.
class BackendHttpError : public AppError {
public:
    explicit BackendHttpError(int status);
    QString typeName() const override { return QStringLiteral("BackendHttpError"); }
    QString text() const override;
    QString property(QLatin1StringView name) const override;
    int status() const { return m_status; }

private:
    int m_status;
};

// A 2xx reply whose body is not JSON (or is cut short).
class BackendReplyFormatError : public AppError {
public:
    BackendReplyFormatError(QString function, QString reason);
    QString typeName() const override { return QStringLiteral("BackendReplyFormatError"); }
    QString text() const override;
    QString property(QLatin1StringView name) const override;
    const QString& function() const { return m_function; }

private:
    QString m_function;
    QString m_reason;
};
