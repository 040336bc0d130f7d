#pragma once

#include "core/rpc/StationCallErrorHook.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <chrono>
#include <memory>

class AppScope;
class BackendClient;
class QObject;

// How long a venue screen waits for one server call before it gives up (CallTimeoutError).
inline constexpr std::chrono::milliseconds kVenueCallTimeout = std::chrono::seconds(20);

// What a none (null) parameter becomes on its way to the server. A none inside a map or list
// parameter is part of that value and goes as written.
enum class NullParameters {
    // Left out, so the server applies its own default: the rule of every venue function.
    leftOut,
    // Sent as JSON null: the kiosk and station functions take every parameter they are given.
    sent,
};

// The parameters as the server receives them under the rule.
QJsonObject parametersAsSent(const QJsonObject& parameters, NullParameters nulls);

// The organisation's p_org, then every given parameter (a given p_org wins).
QJsonObject withOrganisation(const QString& orgId, const QJsonObject& parameters);

// The one road from the program to a server function. Immutable; a call copies what it needs, so
// the client may go while the call is under way.
class RpcClient {
public:
    explicit RpcClient(
        std::shared_ptr<BackendClient> backend, std::chrono::milliseconds timeout = kVenueCallTimeout);
    virtual ~RpcClient();

    const std::shared_ptr<BackendClient>& backend() const { return m_backend; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    // Sends the parameters under the null rule and returns the decoded reply as it comes. Failures
    // reach the caller unchanged (a failed database call's message goes to the station hook
    // first, when there is one); a reply that has not come within the time-out is a
    // CallTimeoutError, and whatever comes later is dropped.
    QCoro::Task<QJsonValue> call(
        QString function, QJsonObject parameters = {}, NullParameters nulls = NullParameters::leftOut) const;

protected:
    RpcClient(
        std::shared_ptr<BackendClient> backend, StationCallErrorHook hook, std::chrono::milliseconds timeout);

private:
    std::shared_ptr<BackendClient> m_backend;
    StationCallErrorHook m_hook;
    std::chrono::milliseconds m_timeout;
};

// The client of every screen while a station session is unlocked or locked: calls go through the
// station's own backend client, and the message of every failed database call goes to the station
// session first, then the same error on to the caller.
class StationModeRpcClient : public RpcClient {
public:
    StationModeRpcClient(std::shared_ptr<BackendClient> backend, StationCallErrorHook hook,
        std::chrono::milliseconds timeout = kVenueCallTimeout);
};

// The call of the venue screens: withOrganisation's parameters, nulls left out, through the given
// client or the one the scope hands out when the call starts (the scope may hand out another one
// later).
QCoro::Task<QJsonValue> callOrgRpc(
    std::shared_ptr<const RpcClient> client, QString orgId, QString function, QJsonObject parameters = {});
QCoro::Task<QJsonValue> callOrgRpc(
    AppScope& scope, QString orgId, QString function, QJsonObject parameters = {});
// The same, with the scope found through the screen.
QCoro::Task<QJsonValue> callOrgRpc(
    const QObject* screen, QString orgId, QString function, QJsonObject parameters = {});

// callOrgRpc whose reply is read as a map: a list, scalar or none reply yields an empty map.
QCoro::Task<QJsonObject> callOrgRpcMap(
    std::shared_ptr<const RpcClient> client, QString orgId, QString function, QJsonObject parameters = {});
