#include "core/backend/BackendReplies.h"

#include "core/backend/BackendErrors.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> optionalText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

QString textOf(const QJsonObject& object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

std::optional<QJsonValue> parseReplyJson(const QByteArray& body, QString* reason)
{
    QJsonParseError error {};
    const QByteArray trimmed = body.trimmed();
    if (trimmed.startsWith('{') || trimmed.startsWith('[')) {
        const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &error);
        if (error.error == QJsonParseError::NoError)
            return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    } else {
        const QJsonDocument doc = QJsonDocument::fromJson('[' + trimmed + ']', &error);
        // Exactly one element: "1,2" must not pass as a list.
        if (error.error == QJsonParseError::NoError && doc.array().size() == 1)
            return doc.array().first();
    }
    if (reason)
        *reason = error.error == QJsonParseError::NoError ? u"not one JSON value"_s : error.errorString();
    return std::nullopt;
}

void throwReplyFailure(const HttpReply& reply)
{
    const int status = reply.status;
    if (status == 502 || status == 503 || status == 504)
        throw BackendTransportError(
            BackendTransportError::Kind::gateway, u"gateway status %1"_s.arg(status), status);
    const auto parsed = parseReplyJson(reply.body, nullptr);
    if (status >= 400 && parsed && parsed->isObject()) {
        const QJsonObject body = parsed->toObject();
        const QJsonValue message = body.value("message"_L1);
        if (message.isString()) {
            const QString code = optionalText(body.value("code"_L1)).value_or(QString());
            // Token refusals: the REST layer's own PGRST3xx codes, or a 401 from the gateway that
            // carries no database code. A 401 with a database code (an anonymous caller without
            // the right) stays a database-call error.
            if (code.startsWith("PGRST3"_L1) || (status == 401 && code.isEmpty()))
                throw BackendTokenRefusedError(message.toString(), QString::number(status), code);
            throw BackendDatabaseError(message.toString(), code, optionalText(body.value("details"_L1)),
                optionalText(body.value("hint"_L1)), status);
        }
    }
    if (status == 401)
        throw BackendTokenRefusedError(u"unauthorized"_s, u"401"_s);
    throw BackendHttpError(status);
}

BackendAuthError authReplyFailure(const HttpReply& reply)
{
    // The versioned body carries the code in `code`; older services put it in
    // `error_code` and the HTTP status in `code`. The service's message is left
    // out: it may repeat the address.
    const QJsonObject error = QJsonDocument::fromJson(reply.body).object();
    QString code = textOf(error, "error_code"_L1);
    if (code.isEmpty())
        code = textOf(error, "code"_L1);
    return BackendAuthError(code.isEmpty() ? u"auth_refused"_s : code, QString::number(reply.status), code);
}
