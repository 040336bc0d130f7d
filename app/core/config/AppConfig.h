#pragma once

#include "core/config/KeyStoreOptions.h"
#include "core/config/StationBackend.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// The build's backend binding, handed to the provider scope at start.
struct AppConfig {
    QString flavour;
    QString projectUrl;
    QString publishableKey;
};

// The build constants: flavour "prod", the project URL and its publishable client key (a public
// key, not a server secret).
AppConfig buildAppConfig();

// "sb-", the first label of the project URL's host, "-", "quarn-auth": the key of the main
// client's user session in the secure key store.
QString authStorageKey(const QString& projectUrl);
QString authStorageKey();

// The station's side of the backend binding. Its station client is set by the station sign-in
// and by the recovery of a stored station session, and cleared at sign-out.
class StationBackendConfig : public QObject, public StationBackend {
    Q_OBJECT
public:
    StationBackendConfig(QString projectUrl, QString publishableKey, KeyStoreOptions keyStoreOptions = {});

    const QString& projectUrl() const { return m_projectUrl; }
    const QString& publishableKey() const { return m_publishableKey; }
    const KeyStoreOptions& keyStoreOptions() const { return m_keyStoreOptions; }

    std::shared_ptr<BackendClient> stationClient() const override { return m_stationClient; }
    void setStationClient(std::shared_ptr<BackendClient> client);

    const std::optional<QString>& stationUserId() const { return m_stationUserId; }
    void setStationUserId(std::optional<QString> userId) { m_stationUserId = std::move(userId); }

Q_SIGNALS:
    // Providers that hold the station client re-evaluate on this.
    void stationClientChanged();

private:
    QString m_projectUrl;
    QString m_publishableKey;
    KeyStoreOptions m_keyStoreOptions;
    std::shared_ptr<BackendClient> m_stationClient;
    std::optional<QString> m_stationUserId;
};
