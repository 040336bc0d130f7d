/*
 * Tells whether a station session is stored and, in a separate step, builds the station's client
 * from it. Each function reads the key store itself, so recovery does not rely on the earlier
 * answer and checks again for a missing or empty text.
 */
#include "core/startup/StationSessionStart.h"

#include "core/backend/AuthClient.h"
#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "core/errors/ErrorReporter.h"
#include "core/errors/NetworkErrors.h"
#include "core/store/SecureKeyStore.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

QCoro::Task<bool> startupHasStoredStationSession(std::shared_ptr<SecureKeyStore> keyStore)
{
    try {
        const std::optional<QString> stored
            = co_await keyStore->read(QString::fromLatin1(kStationSessionKey));
        co_return stored && !stored->isEmpty();
    } catch (const std::exception& error) {
        reportError(u"quarn_station_auth.stored"_s, error);
        co_return false;
    }
}

QCoro::Task<void> startupRecoverStationSession(
    std::shared_ptr<SecureKeyStore> keyStore, StationBackendConfig& config)
{
    std::optional<QString> stored;
    try {
        stored = co_await keyStore->read(QString::fromLatin1(kStationSessionKey));
    } catch (const std::exception& error) {
        reportError(u"quarn_station_auth.read"_s, error);
        co_return;
    }
    if (!stored || stored->isEmpty())
        co_return;
    std::shared_ptr<BackendClient> client = createStationBackendClient(config);
    // Set before the recovery, so the config keeps its client even when the recovery throws.
    config.setStationClient(client);
    // The id comes from the stored text, before recovery is tried: {"user":{"id":"u1"}} gives
    // "u1". Text that is not JSON, or lacks either field, yields an empty string and so no id.
    const QJsonObject json = QJsonDocument::fromJson(stored->toUtf8()).object();
    const QString userId = json.value("user"_L1).toObject().value("id"_L1).toString();
    config.setStationUserId(userId.isEmpty() ? std::nullopt : std::optional(userId));
    try {
        co_await client->auth().recoverSession(*stored);
    } catch (const std::exception& error) {
        // A network error passes without a report; the client stays in the config.
        if (!isNetworkError(error))
            reportError(u"quarn_station_auth.recover"_s, error);
    }
}
