#include "core/rpc/RpcClient.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/rpc/Deadline.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"

namespace {

// Both the backend and the hook are copied into the frame: the call must not depend on the
// client object once it is under way.
QCoro::Task<QJsonValue> callReportingToStation(std::shared_ptr<BackendClient> backend,
    StationCallErrorHook hook, QString function, QJsonObject parameters)
{
    try {
        co_return co_await backend->rpc(std::move(function), std::move(parameters));
    } catch (const BackendDatabaseError& error) {
        if (hook)
            hook(error.message());
        throw;
    }
}

} // namespace

QJsonObject withoutNoneValues(const QJsonObject& parameters)
{
    QJsonObject kept;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (!it.value().isNull() && !it.value().isUndefined())
            kept.insert(it.key(), it.value());
    }
    return kept;
}

RpcClient::RpcClient(std::shared_ptr<BackendClient> backend, std::chrono::milliseconds timeout)
    : m_backend(std::move(backend))
    , m_timeout(timeout)
{
}

RpcClient::~RpcClient() = default;

QCoro::Task<QJsonValue> RpcClient::call(QString function, QJsonObject parameters) const
{
    return withTimeout(m_backend->rpc(std::move(function), withoutNoneValues(parameters)), m_timeout);
}

QCoro::Task<QJsonValue> RpcClient::callForMap(QString function, QJsonObject parameters) const
{
    return call(std::move(function), std::move(parameters));
}

StationModeRpcClient::StationModeRpcClient(
    std::shared_ptr<BackendClient> backend, StationCallErrorHook hook, std::chrono::milliseconds timeout)
    : RpcClient(std::move(backend), timeout)
    , m_hook(std::move(hook))
{
}

QCoro::Task<QJsonValue> StationModeRpcClient::call(QString function, QJsonObject parameters) const
{
    return withTimeout(
        callReportingToStation(backend(), m_hook, std::move(function), withoutNoneValues(parameters)),
        timeout());
}

QCoro::Task<QJsonValue> StationModeRpcClient::callForMap(QString function, QJsonObject parameters) const
{
    return withTimeout(
        callReportingToStation(backend(), m_hook, std::move(function), std::move(parameters)), timeout());
}

QCoro::Task<QJsonObject> callRpcClientMap(
    std::shared_ptr<const RpcClient> client, QString function, QJsonObject parameters)
{
    const QJsonValue reply = co_await client->callForMap(std::move(function), std::move(parameters));
    co_return reply.isObject() ? reply.toObject() : QJsonObject();
}

QCoro::Task<QJsonObject> callRpcMap(
    std::shared_ptr<const RpcClient> client, QString function, QJsonObject parameters)
{
    return callRpcClientMap(std::move(client), std::move(function), std::move(parameters));
}

QCoro::Task<QJsonValue> callOrgRpc(AppScope& scope, QString orgId, QString function, QJsonObject parameters)
{
    // The client is read when the call starts; the scope may hand out another one later.
    std::shared_ptr<const RpcClient> client = scope.read(appRpcClientProvider);
    QJsonObject scoped { { QStringLiteral("p_org"), orgId } };
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        scoped.insert(it.key(), it.value());
    co_return co_await client->call(std::move(function), std::move(scoped));
}

QCoro::Task<QJsonValue> callOrgRpc(
    const QObject* screen, QString orgId, QString function, QJsonObject parameters)
{
    return callOrgRpc(AppScope::of(screen), std::move(orgId), std::move(function), std::move(parameters));
}
