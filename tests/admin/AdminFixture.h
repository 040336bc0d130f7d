/*
 * Runs administration screens against a fake server. The scope attached to the host's root swaps
 * the RPC client for one whose backend points at the fake's URL, so calls made under that root end
 * up in the server's request list, where a test reads them back.
 */
#pragma once

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

// The administration screens over FakeBackend, in a themed window with English texts.
struct AdminFixture : ::testing::Test {
    static QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

    // The host is declared last but is complete by the time this body runs, so its root can be
    // attached.
    AdminFixture() { scope.attach(&host.root); }

    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    QJsonObject lastCall(const QString& function) const { return server.lastRpc(function).json(); }
    template<class W = QWidget> W* find(const QString& key) const { return host.root.findChild<W*>(key); }
    void setLanguage(QLocale::Language language) { host.scope->setLocale(QLocale(language)); }

    // Server, backend and scope must stay in this order, as each is built from the one before it.
    FakeBackend server;
    std::shared_ptr<BackendClient> backend
        = BackendClient::create(server.url(), QStringLiteral("publishable"));
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)) } };
    KitTestHost host;
};
