/*
 * Carries a server call from a screen to the backend client and back. The callOrgRpc forms add the
 * organisation and end in RpcClient::call, which filters the nulls, starts send and puts the
 * time-out around it. Failures travel back through the awaited tasks, with a stop at the station
 * hook for database errors. The client's members are read only while the task is being built, so
 * the running call shares no state with it.
 */
#include "core/rpc/RpcClient.h"

#include "core/backend/BackendClient.h"
#include "core/backend/BackendErrors.h"
#include "core/json/JsonReaders.h"
#include "core/rpc/Deadline.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"

namespace {

// Both the backend and the hook are copied into the frame: the call must not depend on the
// client object once it is under way.
QCoro::Task<QJsonValue> send(std::shared_ptr<BackendClient> backend, StationCallErrorHook hook,
    QString function, QJsonObject parameters)
{
    try {
        // Awaited inside the try on purpose: handing back the backend's task unawaited would let
        // its failure pass by the catch below.
        co_return co_await backend->rpc(std::move(function), std::move(parameters));
    } catch (const BackendDatabaseError& error) {
        // The hook's answer is not used: whether or not it acted, the caller still gets the error.
        // A client built without a hook holds an empty function, which must not be called.
        if (hook)
            hook(error.message());
        throw;
    }
}

QCoro::Task<QJsonObject> replyAsMap(QCoro::Task<QJsonValue> call)
{
    // A failed call throws here, so it reaches the caller as a failure and does not turn into an
    // empty map.
    const QJsonValue reply = co_await std::move(call);
    co_return jsonMapOrEmpty(reply);
}

} // namespace

QJsonObject parametersAsSent(const QJsonObject& parameters, NullParameters nulls)
{
    if (nulls == NullParameters::sent)
        return parameters;
    QJsonObject kept;
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        // Only top-level nulls go: { a: null, b: 0, c: "" } is sent as { b: 0, c: "" }.
        if (!it.value().isNull() && !it.value().isUndefined())
            kept.insert(it.key(), it.value());
    }
    return kept;
}

QJsonObject withOrganisation(const QString& orgId, const QJsonObject& parameters)
{
    QJsonObject scoped { { QStringLiteral("p_org"), orgId } };
    // insert replaces an existing key, so the order matters: orgId "A" with a given p_org of "B"
    // sends "B".
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        scoped.insert(it.key(), it.value());
    return scoped;
}

RpcClient::RpcClient(std::shared_ptr<BackendClient> backend, std::chrono::milliseconds timeout)
    : RpcClient(std::move(backend), StationCallErrorHook(), timeout)
{
}

RpcClient::RpcClient(
    std::shared_ptr<BackendClient> backend, StationCallErrorHook hook, std::chrono::milliseconds timeout)
    : m_backend(std::move(backend))
    , m_hook(std::move(hook))
    , m_timeout(timeout)
{
}

RpcClient::~RpcClient() = default;

QCoro::Task<QJsonValue> RpcClient::call(QString function, QJsonObject parameters, NullParameters nulls) const
{
    return withTimeout(
        send(m_backend, m_hook, std::move(function), parametersAsSent(parameters, nulls)), m_timeout);
}

StationModeRpcClient::StationModeRpcClient(
    std::shared_ptr<BackendClient> backend, StationCallErrorHook hook, std::chrono::milliseconds timeout)
    : RpcClient(std::move(backend), std::move(hook), timeout)
{
}

QCoro::Task<QJsonValue> callOrgRpc(
    std::shared_ptr<const RpcClient> client, QString orgId, QString function, QJsonObject parameters)
{
    return client->call(std::move(function), withOrganisation(orgId, parameters));
}

// QCoro tasks run at once up to their first suspension, so the scope reference is used before this
// returns and not after the wait.
QCoro::Task<QJsonValue> callOrgRpc(AppScope& scope, QString orgId, QString function, QJsonObject parameters)
{
    // The client is read when the call starts; the scope may hand out another one later.
    std::shared_ptr<const RpcClient> client = scope.read(appRpcClientProvider);
    QCoro::Task<QJsonValue> call
        = callOrgRpc(std::move(client), std::move(orgId), std::move(function), std::move(parameters));
    co_return co_await std::move(call);
}

QCoro::Task<QJsonValue> callOrgRpc(
    const QObject* screen, QString orgId, QString function, QJsonObject parameters)
{
    // Not a coroutine: a screen without a scope makes this throw straight away, before there is a
    // task to await.
    return callOrgRpc(AppScope::of(screen), std::move(orgId), std::move(function), std::move(parameters));
}

QCoro::Task<QJsonObject> callOrgRpcMap(
    std::shared_ptr<const RpcClient> client, QString orgId, QString function, QJsonObject parameters)
{
    return replyAsMap(
        callOrgRpc(std::move(client), std::move(orgId), std::move(function), std::move(parameters)));
}
