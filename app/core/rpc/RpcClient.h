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

// The server-call client of the venue screens, on the main backend client. Immutable.
class RpcClient {
public:
    explicit RpcClient(
        std::shared_ptr<BackendClient> backend, std::chrono::milliseconds timeout = kVenueCallTimeout);
    virtual ~RpcClient();

    const std::shared_ptr<BackendClient>& backend() const { return m_backend; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

    // Sends the parameters without their none entries, so the server applies its own defaults,
    // and returns the decoded reply as it comes. Failures reach the caller unchanged; a reply that
    // has not come within the time-out is a CallTimeoutError, and whatever comes later is dropped.
    virtual QCoro::Task<QJsonValue> call(QString function, QJsonObject parameters = {}) const;

    // The call of callRpcClientMap: as call here; the station-aware client sends none as null.
    virtual QCoro::Task<QJsonValue> callForMap(QString function, QJsonObject parameters) const;

private:
    std::shared_ptr<BackendClient> m_backend;
    std::chrono::milliseconds m_timeout;
};

// The client of every screen while a station session is unlocked or locked: calls go through the
// station's own backend client, and the message of every failed database call goes to the station
// session first, then the same error on to the caller.
class StationModeRpcClient : public RpcClient {
public:
    StationModeRpcClient(std::shared_ptr<BackendClient> backend, StationCallErrorHook hook,
        std::chrono::milliseconds timeout = kVenueCallTimeout);

    QCoro::Task<QJsonValue> call(QString function, QJsonObject parameters = {}) const override;
    QCoro::Task<QJsonValue> callForMap(QString function, QJsonObject parameters) const override;

    const StationCallErrorHook& hook() const { return m_hook; }

private:
    StationCallErrorHook m_hook;
};

// The parameters without their none (null) entries.
QJsonObject withoutNoneValues(const QJsonObject& parameters);

// The reply as a map; a list, scalar or none reply yields an empty map. Failures pass unchanged.
QCoro::Task<QJsonObject> callRpcClientMap(
    std::shared_ptr<const RpcClient> client, QString function, QJsonObject parameters = {});
QCoro::Task<QJsonObject> callRpcMap(
    std::shared_ptr<const RpcClient> client, QString function, QJsonObject parameters = {});

// The organisation-scoped call of the venue screens: p_org is the screen's organisation, then
// every given parameter (a given p_org wins), through the scope's current client.
QCoro::Task<QJsonValue> callOrgRpc(
    AppScope& scope, QString orgId, QString function, QJsonObject parameters = {});
// The same, with the scope found through the screen.
QCoro::Task<QJsonValue> callOrgRpc(
    const QObject* screen, QString orgId, QString function, QJsonObject parameters = {});
