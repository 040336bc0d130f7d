#pragma once

#include "core/backend/AuthSession.h"
#include "core/errors/AppError.h"
#include "core/store/StoredKeys.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class BackendClient;
class SecureKeyStore;
class StationBackend;
class StationBackendConfig;

// The station's anonymous session could be opened but not kept: after a restart the station
// would have lost its identity, so a claim must not go on.
class StationSessionSaveError : public AppError {
public:
    QString typeName() const override { return QStringLiteral("StationSessionSaveError"); }
};

// The station's own backend client and its stored session. The client itself lives in the
// StationBackend holder that the server-call layer reads; this object creates, keeps, saves,
// restores and ends it. UI thread only.
class StationBackendSession {
public:
    using ClientFactory = std::function<std::shared_ptr<BackendClient>()>;

    // Without a StationBackendConfig the holder cannot take a client: nothing is stored and the
    // anonymous sign-in fails with the authentication error "no_station_support".
    StationBackendSession(std::shared_ptr<StationBackend> holder, std::shared_ptr<SecureKeyStore> store,
        ClientFactory createClient = {});
    ~StationBackendSession();

    StationBackendSession(const StationBackendSession&) = delete;
    StationBackendSession& operator=(const StationBackendSession&) = delete;

    bool hasStationClient() const;
    std::shared_ptr<BackendClient> stationClient() const;
    const std::optional<QString>& stationUserId() const { return m_stationUserId; }

    // The existing client, or a new one signed in anonymously whose session has been stored.
    // Fails with StationSessionSaveError (after reporting it and signing the new user out) when
    // the session cannot be stored.
    QCoro::Task<std::shared_ptr<BackendClient>> signInStationAnonymously();
    // Never fails: a failure is reported.
    QCoro::Task<void> saveStationSession(AuthSession session);
    // Every later session change of the station's own user rewrites the stored session.
    void watchStationAuth(std::shared_ptr<BackendClient> client);
    // Signs the client out, forgets it and deletes the stored session. Never fails.
    QCoro::Task<void> deleteStationSession();
    // Start-up: brings back the stored session, if any. Never fails.
    QCoro::Task<void> recoverStationSession();
    QCoro::Task<bool> hasStoredStationSession();

private:
    QCoro::Task<bool> storeSession(QString json);
    void setClient(std::shared_ptr<BackendClient> client);

    std::shared_ptr<StationBackend> m_holder;
    StationBackendConfig* m_config = nullptr;
    std::shared_ptr<SecureKeyStore> m_store;
    ClientFactory m_createClient;
    std::shared_ptr<BackendClient> m_client;
    std::optional<QString> m_stationUserId;
    QMetaObject::Connection m_authSubscription;
};

// Start-up, before any scope exists: true when a non-empty station session is stored. A failure
// is reported and counts as false.
QCoro::Task<bool> hasStoredStationSession(std::shared_ptr<SecureKeyStore> store);

// The `user`.`id` of a stored session text; none for anything else.
std::optional<QString> stationUserIdFromSessionJson(const QString& text);
