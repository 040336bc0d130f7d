#pragma once

// A station session controller on a FakeBackend, with a station client already signed in, a
// clock the test moves and no timer unless the test asks for one.

#include "core/backend/BackendClient.h"
#include "core/config/AppConfig.h"
#include "core/config/BackendSetup.h"
#include "station/StationBackendSession.h"
#include "station/StationFixtures.h"
#include "station/StationSessionController.h"
#include "support/MemoryKeyStore.h"
#include "support/TaskRunner.h"

#include <gtest/gtest.h>

struct StationControllerFixture : ::testing::Test {
    FakeBackend server;
    std::shared_ptr<StationBackendConfig> config
        = std::make_shared<StationBackendConfig>(server.url().toString(), QStringLiteral("publishable"));
    // Answers late, as a real key ring does, so steps that await it meet what happens meanwhile.
    std::shared_ptr<MemoryKeyStore> store = MemoryKeyStore::answeringAfter(std::chrono::milliseconds(5));
    std::shared_ptr<StationBackendSession> backend;
    std::chrono::system_clock::time_point now { std::chrono::hours(500000) };
    QList<std::optional<QuarnPass>> passEvents;
    std::shared_ptr<StationSessionController> controller;

    void giveStationClient() { config->setStationClient(createStationBackendClient(*config)); }

    StationSessionController::Dependencies dependencies(
        std::optional<std::chrono::milliseconds> tick = std::nullopt)
    {
        if (!backend)
            backend = std::make_shared<StationBackendSession>(config, store);
        StationSessionController::Dependencies deps;
        deps.api = StationRpcClient { callWithStationClient(config), std::chrono::milliseconds(400) };
        deps.backend = backend;
        deps.clock = [this] { return now; };
        deps.tickInterval = tick;
        deps.platformName = QStringLiteral("windows");
        deps.passHook = [this](std::optional<QuarnPass> pass) { passEvents.append(std::move(pass)); };
        return deps;
    }

    // Builds the controller and waits for the first check to settle.
    void start(std::optional<std::chrono::milliseconds> tick = std::nullopt)
    {
        controller = StationSessionController::create(dependencies(tick));
        stationfx::settle([this] { return !std::holds_alternative<StationChecking>(controller->state()); });
    }

    template<typename S> const S* as() const { return std::get_if<S>(&controller->state()); }

    int callsTo(const QString& function) const
    {
        return int(server.requestsTo(FakeBackend::rpcPath(function)).size());
    }

    // The functions called, in order, without the path prefix.
    QStringList calls() const
    {
        QStringList names;
        for (const FakeRequest& request : server.requests())
            names << request.path.section(u'/', -1);
        return names;
    }

    void TearDown() override
    {
        if (controller)
            controller->dispose();
        stationfx::drain(20);
    }
};
