/*
 * Carries out the two ways of registering a station behind the dialog. Both end in
 * registerStationWithCode, which hands code and name to the session controller; the staff way
 * first obtains a code through a StationCodeCreator and signs the member out last. The creator
 * comes from a provider, so the function that makes the code can be replaced without touching this
 * flow.
 */
#include "station/StationRegistration.h"

#include "account/AuthStateController.h"
#include "core/errors/ErrorReporter.h"
#include "core/rpc/RpcClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/rpc/StationServerError.h"
#include "station/StationSessionController.h"

using namespace Qt::StringLiterals;

namespace {

// Parameters are taken by value because the coroutine goes on after its caller's arguments are
// gone.
QCoro::Task<QJsonObject> createStationCode(
    std::shared_ptr<const RpcClient> client, QString orgId, QString venueId, QString label)
{
    const QJsonObject parameters { { u"p_venue"_s, venueId }, { u"p_label"_s, label } };
    QCoro::Task<QJsonObject> call
        = callOrgRpcMap(std::move(client), orgId, u"lodan_venue_station_code_create"_s, parameters);
    const QJsonObject reply = co_await std::move(call);
    co_return reply;
}

} // namespace

const Provider<StationCodeCreator> stationCodeCreatorProvider(
    "stationCodeCreatorProvider", [](ProviderRef& ref) -> StationCodeCreator {
        // Watched, so a change of the client yields a new creator. One handed out earlier keeps
        // the client it captured.
        const std::shared_ptr<const RpcClient> client = ref.watch(appRpcClientProvider);
        return [client](QString orgId, QString venueId, QString label) {
            return createStationCode(client, std::move(orgId), std::move(venueId), std::move(label));
        };
    });

QCoro::Task<void> registerStationWithCode(
    std::shared_ptr<StationSessionController> station, StationRegisterRequest request)
{
    QCoro::Task<void> claim = station->registerStation(request.code.value_or(QString()), request.label);
    co_await std::move(claim);
}

QCoro::Task<void> registerStationAsStaff(StationCodeCreator create,
    std::shared_ptr<StationSessionController> station, std::shared_ptr<AuthStateController> auth,
    QString orgId, QString venueId, StationRegisterRequest request)
{
    // Every step is awaited from a named task, and failures are carried out of the handlers in
    // locals: the compiler mishandles temporaries inside an awaited expression.
    QJsonObject reply;
    std::optional<StationServerError> refusal;
    bool failed = false;
    try {
        QCoro::Task<QJsonObject> made = create(orgId, venueId, request.label);
        reply = co_await std::move(made);
    } catch (const StationServerError& error) {
        refusal = error;
    } catch (const std::exception& error) {
        reportError(u"station_register.code"_s, error);
        failed = true;
    }
    // A refusal keeps its own kind, so the dialog can name the cause. Only other failures become
    // "other" below.
    if (refusal)
        throw *refusal;
    // A reply without the key yields an undefined value, which fails the isString test just like a
    // number or null does.
    const QJsonValue code = reply.value(u"code"_s);
    if (failed || !code.isString() || code.toString().isEmpty())
        throw StationServerError(StationErrorKind::other);

    // Replaces whatever code the request brought along.
    request.code = code.toString();
    QCoro::Task<void> claim = registerStationWithCode(station, request);
    co_await std::move(claim);
    QCoro::Task<void> signOut = auth->signOut();
    co_await std::move(signOut);
}
