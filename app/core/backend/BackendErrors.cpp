/*
 * Builds the one-line text of each backend error and answers lookups of its values by name. The
 * values are fixed at construction; text() puts them into a fixed pattern, and property() returns
 * the one asked for as text. An empty string from property() means either an unknown name or a
 * value that is absent, so a caller that must tell them apart needs the typed accessors.
 */
#include "core/backend/BackendErrors.h"

namespace {

bool is(QLatin1StringView name, const char* wanted)
{
    return name == QLatin1StringView(wanted);
}

} // namespace

BackendDatabaseError::BackendDatabaseError(
    QString message, QString code, std::optional<QString> details, std::optional<QString> hint, int status)
    : m_message(std::move(message))
    , m_code(std::move(code))
    , m_details(std::move(details))
    , m_hint(std::move(hint))
    , m_status(status)
{
}

QString BackendDatabaseError::text() const
{
    // The arg() call with several strings fills all places in one pass, so a "%1" inside a server
    // message stays as it is. Absent details or hint print as null, empty ones as nothing.
    return QStringLiteral("BackendDatabaseError(message: %1, code: %2, details: %3, hint: %4)")
        .arg(m_message, m_code, m_details.value_or(QStringLiteral("null")),
            m_hint.value_or(QStringLiteral("null")));
}

QString BackendDatabaseError::property(QLatin1StringView name) const
{
    if (is(name, "code"))
        return m_code;
    if (is(name, "status"))
        return QString::number(m_status);
    if (is(name, "message"))
        return m_message;
    // Absent and empty details both come back empty here.
    if (is(name, "details"))
        return m_details.value_or(QString());
    return {};
}

BackendAuthError::BackendAuthError(QString message, QString status, QString code)
    : m_message(std::move(message))
    , m_status(std::move(status))
    , m_code(std::move(code))
{
}

QString BackendAuthError::text() const
{
    // typeName() is virtual: a BackendAuthTransportError prints under its own name, while a
    // BackendTokenRefusedError, which does not override it, prints as BackendAuthError.
    return QStringLiteral("%1(message: %2, statusCode: %3, code: %4)")
        .arg(typeName(), m_message, m_status.isEmpty() ? QStringLiteral("null") : m_status,
            m_code.isEmpty() ? QStringLiteral("null") : m_code);
}

QString BackendAuthError::property(QLatin1StringView name) const
{
    if (is(name, "code"))
        return m_code;
    if (is(name, "status"))
        return m_status;
    if (is(name, "message"))
        return m_message;
    return {};
}

// Status and code keep their empty defaults, so text() shows both as null.
BackendAuthTransportError::BackendAuthTransportError(QString message, bool insecure)
    : BackendAuthError(std::move(message))
    , m_insecure(insecure)
{
}

BackendTransportError::BackendTransportError(Kind kind, QString message, int status)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_status(status)
{
}

QString BackendTransportError::text() const
{
    // The message goes in last, so place markers inside it are not filled. Status 503 with
    // "gateway status 503" reads "BackendTransportError(status: 503, gateway status 503)".
    if (m_status != 0)
        return QStringLiteral("BackendTransportError(status: %1, %2)").arg(m_status).arg(m_message);
    return QStringLiteral("BackendTransportError(%1)").arg(m_message);
}

QString BackendTransportError::property(QLatin1StringView name) const
{
    // Zero means that no status is known, so it is given as empty, not as "0".
    if (is(name, "status"))
        return m_status != 0 ? QString::number(m_status) : QString();
    if (is(name, "message"))
        return m_message;
    return {};
}

BackendHttpError::BackendHttpError(int status)
    : m_status(status)
{
}

QString BackendHttpError::text() const
{
    return QStringLiteral("BackendHttpError(status: %1)").arg(m_status);
}

QString BackendHttpError::property(QLatin1StringView name) const
{
    return is(name, "status") ? QString::number(m_status) : QString();
}

BackendReplyFormatError::BackendReplyFormatError(QString function, QString reason)
    : m_function(std::move(function))
    , m_reason(std::move(reason))
{
}

QString BackendReplyFormatError::text() const
{
    return QStringLiteral("BackendReplyFormatError(%1: %2)").arg(m_function, m_reason);
}

QString BackendReplyFormatError::property(QLatin1StringView name) const
{
    // The reason alone; the function's name is in text() and function().
    return is(name, "message") ? m_reason : QString();
}
