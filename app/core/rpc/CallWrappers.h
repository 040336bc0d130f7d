#pragma once

#include "core/rpc/KioskErrors.h"
#include "core/rpc/RpcCall.h"
#include "core/rpc/StationServerError.h"

#include <QCoroTask>
#include <QJsonObject>

#include <chrono>
#include <exception>

// The kiosk's server-call client (entrance and firing line): its road to the server and the time-out
// it gives each call.
struct QuarnRpcClient {
    RpcCallFunction call;
    std::chrono::milliseconds timeout = std::chrono::seconds(15);
};

// The station's server-call client, of the same shape.
struct StationRpcClient {
    RpcCallFunction call;
    std::chrono::milliseconds timeout = std::chrono::seconds(15);
};

// A kiosk call: the reply map when its "ok" is true; otherwise one of the kiosk errors. Transport
// failures and the time-out are KioskOfflineError; a reply that is not a map is KioskServerError
// "bad_response:<function>".
QCoro::Task<QJsonObject> callQuarnRpc(QuarnRpcClient client, QString function, QJsonObject parameters);

// A station call: the reply map unless its "ok" is false; otherwise a StationServerError.
QCoro::Task<QJsonObject> callStationRpc(StationRpcClient client, QString function, QJsonObject parameters);

// Runs a decoder over a kiosk reply: a KioskServerError passes, any other exception becomes
// KioskServerError "bad_response:<function>", anything else thrown passes.
template<typename Decoder>
auto parseQuarnReply(const QString& function, Decoder&& decoder) -> decltype(decoder())
{
    try {
        return decoder();
    } catch (const KioskServerError&) {
        throw;
    } catch (const std::exception&) {
        throw KioskServerError(QStringLiteral("bad_response:") + function);
    }
}

// Runs a decoder over a station reply: any exception becomes kind other.
template<typename Decoder> auto parseStationReply(Decoder&& decoder) -> decltype(decoder())
{
    try {
        return decoder();
    } catch (const std::exception&) {
        throw StationServerError(StationErrorKind::other);
    }
}
