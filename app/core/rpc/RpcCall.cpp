#include "core/rpc/RpcCall.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/config/StationBackend.h"

namespace {

// A plain function of copies: the call owns the station it asks even when the function object that
// started it is gone before the reply.
QCoro::Task<QJsonValue> callThroughStation(
    std::shared_ptr<StationBackend> station, QString function, QJsonObject parameters)
{
    std::shared_ptr<BackendClient> client = station->stationClient();
    if (!client)
        throw BackendAuthError(QStringLiteral("no_station_client"));
    QCoro::Task<QJsonValue> call = client->rpc(std::move(function), std::move(parameters));
    const QJsonValue reply = co_await std::move(call);
    co_return reply;
}

} // namespace

RpcCallFunction callWithUserClient(std::shared_ptr<BackendClient> client)
{
    return [client = std::move(client)](QString function, QJsonObject parameters) {
        return client->rpc(std::move(function), std::move(parameters));
    };
}

RpcCallFunction callWithStationClient(std::shared_ptr<StationBackend> station)
{
    return [station = std::move(station)](QString function, QJsonObject parameters) {
        return callThroughStation(station, std::move(function), std::move(parameters));
    };
}
