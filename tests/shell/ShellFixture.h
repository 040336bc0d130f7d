#pragma once

// The application's scope over a FakeBackend, as the shell's screens see it: the main backend
// client, the station's configuration (a station client only when the test gives one), an in-memory
// key store, preferences in a temporary file, and no station timer.

#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "core/config/ConfigProviders.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "core/store/Preferences.h"
#include "core/store/StoreProviders.h"
#include "shell/nav/ShellRailSources.h"
#include "station/StationFixtures.h"
#include "station/StationProviders.h"
#include "station/StationRpcProviders.h"
#include "station/StationSessionController.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct ShellFixture : ::testing::Test {
    FakeBackend server;
    QTemporaryDir dir;
    std::shared_ptr<StationBackendConfig> config
        = std::make_shared<StationBackendConfig>(server.url().toString(), QStringLiteral("publishable"));
    std::shared_ptr<MemoryKeyStore> keys = std::make_shared<MemoryKeyStore>();
    std::shared_ptr<BackendClient> main = BackendClient::create(server.url(), QStringLiteral("publishable"));
    std::shared_ptr<Preferences> preferences
        = Preferences::openFile(dir.filePath(QStringLiteral("prefs.ini")));
    ShellRailSources sources;
    // The rail takes the program's own sources instead of `sources`.
    bool appRailSources = false;
    std::unique_ptr<AppScope> scope;
    std::unique_ptr<KitTestHost> host;

    // A computer that is a station: the station's own client is signed in and the context call
    // answers with the given shift (none: nobody on shift).
    void makeStation(const QJsonValue& shift = QJsonValue())
    {
        config->setStationClient(createStationBackendClient(*config));
        server.onRpc(QStringLiteral("quarn_station_context"), stationfx::context(shift));
        server.onRpc(QStringLiteral("quarn_station_people"), stationfx::people());
    }

    // A station with nobody on shift, then the person p-1 unlocks it with a PIN (one hash round,
    // so the test does not wait for the real key derivation).
    void makeUnlockedStation()
    {
        makeStation();
        QJsonObject quick = stationfx::person(QStringLiteral("p-1"));
        quick.insert(QStringLiteral("iterations"), 1);
        server.onRpc(QStringLiteral("quarn_station_people"), stationfx::people({ quick }));
        server.onRpc(QStringLiteral("quarn_station_challenge"),
            QJsonObject { { QStringLiteral("nonce"), QStringLiteral("n") } });
        server.onRpc(QStringLiteral("quarn_station_unlock"),
            QJsonObject { { QStringLiteral("resume_token"), QStringLiteral("r") } });
    }
    void unlockStation()
    {
        auto controller = station();
        const auto* picking = std::get_if<StationPickPerson>(&controller->state());
        ASSERT_TRUE(picking);
        server.onRpc(QStringLiteral("quarn_station_context"),
            stationfx::context(stationfx::personShift(QStringLiteral("p-1"))));
        runTask(controller->unlockStationWithPin(picking->people.first(), QStringLiteral("482915")));
        ASSERT_TRUE(std::holds_alternative<StationUnlocked>(controller->state()));
    }

    // Creates the scope and a themed host window attached to it; extra overrides come first.
    void start(std::vector<ProviderOverride> extra = {}, QSize size = { 1300, 800 })
    {
        std::vector<ProviderOverride> overrides = std::move(extra);
        overrides.push_back(
            stationBackendProvider.overrideWithValue(std::shared_ptr<StationBackend>(config)));
        overrides.push_back(secureKeyStoreProvider.overrideWithValue(std::shared_ptr<SecureKeyStore>(keys)));
        overrides.push_back(backendClientProvider.overrideWithValue(main));
        overrides.push_back(stationTickProvider.overrideWithValue(std::nullopt));
        overrides.push_back(preferencesProvider.overrideWithValue(preferences));
        if (!appRailSources)
            overrides.push_back(
                shellRailSourcesProvider.overrideWith([this](ProviderRef&) { return sources; }));
        overrides.push_back(appRpcClientFollowingStationMode());
        scope = std::make_unique<AppScope>(std::move(overrides));
        host = std::make_unique<KitTestHost>(
            kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false), size);
        scope->attach(&host->root);
    }

    std::shared_ptr<StationSessionController> station()
    {
        auto controller = scope->read(stationSessionProvider);
        stationfx::settle([&] { return !std::holds_alternative<StationChecking>(controller->state()); });
        return controller;
    }

    template<class W = QWidget> W* find(const QString& key) const { return host->root.findChild<W*>(key); }
};
