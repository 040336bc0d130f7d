/*
 * Builds functions that run one server call through a short-lived RpcClient. The user variant
 * holds a fixed backend client, while the station variant holds the station and asks it for its
 * client on each call. Both end in callThrough, which sets the null rule and the caller's
 * time-out.
 */
#include "core/rpc/RpcCall.h"

#include "core/backend/BackendErrors.h"
#include "core/config/StationBackend.h"
#include "core/rpc/RpcClient.h"

namespace {

QCoro::Task<QJsonValue> callThrough(std::shared_ptr<BackendClient> client, QString function,
    QJsonObject parameters, std::chrono::milliseconds timeout)
{
    // The temporary RpcClient is gone when this returns; the task keeps its own copies. This
    // constructor sets no station hook.
    return RpcClient(std::move(client), timeout)
        .call(std::move(function), std::move(parameters), NullParameters::sent);
}

// A plain function of copies: the call owns the station it asks even when the function object that
// started it is gone before the reply.
QCoro::Task<QJsonValue> callThroughStation(std::shared_ptr<StationBackend> station, QString function,
    QJsonObject parameters, std::chrono::milliseconds timeout)
{
    std::shared_ptr<BackendClient> client = station->stationClient();
    // Thrown inside a coroutine, so the caller meets this error when awaiting the task, not when
    // making the call.
    if (!client)
        throw BackendAuthError(QStringLiteral("no_station_client"));
    QCoro::Task<QJsonValue> call
        = callThrough(std::move(client), std::move(function), std::move(parameters), timeout);
    const QJsonValue reply = co_await std::move(call);
    co_return reply;
}

} // namespace

RpcCallFunction callWithUserClient(std::shared_ptr<BackendClient> client)
{
    // The captured client is copied into each call rather than moved, so the function can be
    // called repeatedly.
    return [client = std::move(client)](
               QString function, QJsonObject parameters, std::chrono::milliseconds timeout) {
        return callThrough(client, std::move(function), std::move(parameters), timeout);
    };
}

RpcCallFunction callWithStationClient(std::shared_ptr<StationBackend> station)
{
    return [station = std::move(station)](
               QString function, QJsonObject parameters, std::chrono::milliseconds timeout) {
        return callThroughStation(station, std::move(function), std::move(parameters), timeout);
    };
}
