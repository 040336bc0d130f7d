#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

class BackendClient;
class StationBackend;

// Runs one server function with its parameters and yields the decoded reply.
using RpcCallFunction = std::function<QCoro::Task<QJsonValue>(QString function, QJsonObject parameters)>;

// Calls through the main backend client, parameters unchanged (none values go as null).
RpcCallFunction callWithUserClient(std::shared_ptr<BackendClient> client);

// Calls through the station's own client, looked up at the moment of each call so that it follows
// the station's sign-in and sign-out; without one it fails with the authentication error
// "no_station_client".
RpcCallFunction callWithStationClient(std::shared_ptr<StationBackend> station);
