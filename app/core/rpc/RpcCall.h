#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class BackendClient;
class StationBackend;

// Runs one server function with its parameters, waiting for the reply at most the time-out
// (CallTimeoutError), and yields the decoded reply. The kiosk and station replies are read on top.
using RpcCallFunction = std::function<QCoro::Task<QJsonValue>(
    QString function, QJsonObject parameters, std::chrono::milliseconds timeout)>;

// Calls through the main backend client (RpcClient::call), none values sent as null.
RpcCallFunction callWithUserClient(std::shared_ptr<BackendClient> client);

// Calls through the station's own client, looked up at the moment of each call so that it follows
// the station's sign-in and sign-out; without one it fails with the authentication error
// "no_station_client". None values are sent as null.
RpcCallFunction callWithStationClient(std::shared_ptr<StationBackend> station);
