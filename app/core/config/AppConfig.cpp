/*
 * Turns the build constants into the backend binding, derives the session's storage key and
 * announces changes of the station client.
 */
#include "core/config/AppConfig.h"

#include "core/config/BuildConstants.h"

#include <QUrl>

AppConfig buildAppConfig()
{
    return AppConfig { QStringLiteral("prod"), QStringLiteral(QUARN_BACKEND_URL),
        QStringLiteral(QUARN_PUBLISHABLE_KEY) };
}

QString authStorageKey(const QString& projectUrl)
{
    const QString host = QUrl(projectUrl).host();
    // A host "abc.def.ghi" gives "sb-abc-quarn-auth". Another project URL gives another key, so a
    // session stored under the old one is not found.
    return QStringLiteral("sb-") + host.section(u'.', 0, 0) + QStringLiteral("-quarn-auth");
}

QString authStorageKey()
{
    return authStorageKey(QStringLiteral(QUARN_BACKEND_URL));
}

StationBackendConfig::StationBackendConfig(
    QString projectUrl, QString publishableKey, KeyStoreOptions keyStoreOptions)
    : m_projectUrl(std::move(projectUrl))
    , m_publishableKey(std::move(publishableKey))
    , m_keyStoreOptions(std::move(keyStoreOptions))
{
}

void StationBackendConfig::setStationClient(std::shared_ptr<BackendClient> client)
{
    if (client == m_stationClient)
        return;
    // Stored before the signal, so listeners that read stationClient() get the new client.
    m_stationClient = std::move(client);
    Q_EMIT stationClientChanged();
}
