#include "admin/WritesUnderWay.h"

#include "core/async/NextEmission.h"
#include "core/rpc/RpcClient.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

const Provider<std::shared_ptr<WritesUnderWay>> writesUnderWayProvider(
    "writesUnderWayProvider", [](ProviderRef&) { return std::make_shared<WritesUnderWay>(); });

namespace {

// What the server receives: the function and every parameter it is sent (keys in order).
QString writeKey(const QString& orgId, const QString& function, const QJsonObject& parameters)
{
    const QJsonObject sent = parametersAsSent(withOrganisation(orgId, parameters), NullParameters::leftOut);
    return function + u'\n' + QString::fromUtf8(QJsonDocument(sent).toJson(QJsonDocument::Compact));
}

} // namespace

QCoro::Task<QJsonValue> callAdminWrite(
    AppScope& scope, QString orgId, QString function, QJsonObject parameters)
{
    // Held by this step: the scope may go while the server answers.
    const std::shared_ptr<WritesUnderWay> writes = scope.read(writesUnderWayProvider);
    const QString key = writeKey(orgId, function, parameters);
    if (const std::shared_ptr<WriteFlight> earlier = writes->under(key)) {
        co_await nextEmission(earlier.get(), &WriteFlight::ended);
        if (earlier->failure)
            std::rethrow_exception(earlier->failure);
        // A copy: every step that joined the flight reads the same answer.
        const QJsonValue reply = earlier->reply;
        co_return reply;
    }
    const auto flight = std::make_shared<WriteFlight>();
    writes->start(key, flight);
    try {
        QCoro::Task<QJsonValue> call = callOrgRpc(scope, orgId, function, parameters);
        flight->reply = co_await std::move(call);
    } catch (...) {
        flight->failure = std::current_exception();
    }
    writes->end(key);
    Q_EMIT flight->ended();
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    const QJsonValue reply = flight->reply;
    co_return reply;
}
