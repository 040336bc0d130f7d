#include "core/rpc/RpcCall.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/config/StationBackend.h"

RpcCallFunction callWithUserClient(std::shared_ptr<BackendClient> client)
{
    return [client = std::move(client)](QString function, QJsonObject parameters) {
        return client->rpc(std::move(function), std::move(parameters));
    };
}

RpcCallFunction callWithStationClient(std::shared_ptr<StationBackend> station)
{
    return
        [station = std::move(station)](QString function, QJsonObject parameters) -> QCoro::Task<QJsonValue> {
            std::shared_ptr<BackendClient> client = station->stationClient();
            if (!client)
                throw BackendAuthError(QStringLiteral("no_station_client"));
            co_return co_await client->rpc(std::move(function), std::move(parameters));
        };
}
