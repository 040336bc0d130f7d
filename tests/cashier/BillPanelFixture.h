/*
 * Gives each test a fake backend, a client, an RPC scope bound to a plain QObject and, on demand,
 * a controller built from `inputs`. The constructor registers default answers for the bill and the
 * labels, so a test first changes `inputs` or the answers and then calls makePanel or
 * startedPanel.
 */
#pragma once

#include "cashier/BillPanelController.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QObject>

#include <gtest/gtest.h>

// A bill panel's controller over FakeBackend, with English texts and dialogs the test answers.
struct BillPanelFixture : ::testing::Test {
    // dueCents fills both the due and the total amount, so billReply(3, 5000) is version 3 of a
    // bill on which the whole 5000 is still due.
    static QJsonObject billReply(
        qint64 version, qint64 dueCents, const QString& visitState = QStringLiteral("present"))
    {
        return QJsonObject { { QStringLiteral("version"), version },
            { QStringLiteral("bill_id"), QStringLiteral("b1") }, { QStringLiteral("due_cents"), dueCents },
            { QStringLiteral("total_cents"), dueCents },
            { QStringLiteral("visit"),
                QJsonObject { { QStringLiteral("visit_id"), QStringLiteral("v1") },
                    { QStringLiteral("state"), visitState } } } };
    }

    BillPanelFixture()
    {
        scope.attach(&screen);
        new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &screen);
        server.onRpc(QStringLiteral("lodan_venue_bill_get"), billReply(3, 5000));
        server.onRpc(QStringLiteral("lodan_venue_visit_labels_get"), QJsonObject {});
        inputs.orgId = QStringLiteral("org1");
        inputs.venueId = QStringLiteral("venue1");
        inputs.visit.visitId = QStringLiteral("v1");
        // An hour outlasts any test here, so no periodic load disturbs the counted requests; timer
        // tests set a short period before makePanel.
        inputs.refreshPeriod = std::chrono::hours(1);
        inputs.onChanged = [this] { ++changedCalls; };
        inputs.onClose = [this] { ++closeCalls; };
    }

    ~BillPanelFixture() override
    {
        // The panel is null until makePanel runs. It is disposed here, while the members it uses
        // still exist.
        if (panel)
            panel->dispose();
    }

    std::shared_ptr<BillPanelController> makePanel()
    {
        panel = BillPanelController::create(&screen, inputs);
        return panel;
    }

    // A panel whose first bill has arrived.
    std::shared_ptr<BillPanelController> startedPanel()
    {
        makePanel()->start();
        EXPECT_TRUE(waitUntil([&] { return panel->state().bill && panel->state().visitLabels; }));
        // Forgets the start-up requests, so a test counts from zero.
        server.clearRequests();
        return panel;
    }

    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }

    std::optional<kit::LodanActionNoteMessage> note() const { return panel->note()->value(); }

    FakeBackend server;
    // makeBackend reads server.url() and the scope wraps this client, so the three members must
    // stay declared in this order.
    std::shared_ptr<BackendClient> backend = makeBackend();
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)) } };
    QObject screen;
    BillPanelController::Inputs inputs;
    std::shared_ptr<BillPanelController> panel;
    int changedCalls = 0;
    int closeCalls = 0;

private:
    std::shared_ptr<BackendClient> makeBackend()
    {
        BackendClientOptions options;
        options.transferTimeout = std::chrono::milliseconds(400);
        return BackendClient::create(server.url(), QStringLiteral("publishable"), options);
    }
};
