#pragma once

#include "core/backend/BackendClient.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <optional>

class BackendAuthError;

// How the backend's replies read: the body of a server function's answer and the error a failed
// one stands for. Every reply body is outside data.

// Any JSON value, scalars included (QJsonDocument alone reads only objects and arrays); none, with
// the reason, when the body is not exactly one JSON value.
std::optional<QJsonValue> parseReplyJson(const QByteArray& body, QString* reason);
// Throws the error of a reply with a failure status: a database-call refusal with the server's
// code, a token refusal, a gateway failure or a bare HTTP status.
[[noreturn]] void throwReplyFailure(const HttpReply& reply);
// The refusal of the auth service in a reply with a failure status.
BackendAuthError authReplyFailure(const HttpReply& reply);
