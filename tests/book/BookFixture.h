/*
 * Puts a visit book controller between a scripted server and a recording printer, so that a test
 * can queue replies, run the book's tasks and then look at the requests sent and the jobs printed.
 * The constructor wires the scope and sets default replies, makeTab() builds the controller, and
 * calls() and lastCall() read the requests back. Replies have to be queued before the task that
 * fetches them is run.
 */
#pragma once

#include "book/DocumentOutput.h"
#include "book/RecordingOutput.h"
#include "book/VenueBookTabState.h"
#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"

#include <QJsonArray>
#include <QWidget>

#include <gtest/gtest.h>

// A visit book's state over FakeBackend, with English texts.
struct BookFixture : ::testing::Test {
    static QJsonObject row(const QString& visitId, const QString& lastName = QStringLiteral("Nowak"))
    {
        return QJsonObject { { QStringLiteral("visit_id"), visitId },
            { QStringLiteral("last_name"), lastName },
            { QStringLiteral("first_name"), QStringLiteral("Jan") } };
    }

    // The total is independent of the number of ids, so a test can announce more entries than the
    // page holds. The sums key is left out unless given, because a page without sums is not the
    // same as a page with zero sums.
    static QJsonObject page(qint64 total, const QStringList& visitIds, const QJsonValue& sums = QJsonValue())
    {
        QJsonArray rows;
        for (const QString& id : visitIds)
            rows.append(row(id));
        QJsonObject reply { { QStringLiteral("total"), total }, { QStringLiteral("rows"), rows } };
        if (!sums.isUndefined() && !sums.isNull())
            reply.insert(QStringLiteral("sums"), sums);
        return reply;
    }

    // The defaults describe an empty book, which is what a list request gets when a test has
    // queued nothing for it.
    BookFixture()
    {
        scope.attach(&screen);
        new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &screen);
        server.onRpc(QStringLiteral("lodan_venue_book_list"), page(0, {}));
        server.onRpc(QStringLiteral("lodan_venue_chain_status"), QJsonObject {});
    }

    // The destructor's body runs before the members are destroyed, so the tab is disposed while
    // its screen, scope and server still exist.
    ~BookFixture() override
    {
        if (tab)
            tab->dispose();
    }

    // Meant to be called once in a test, since the destructor disposes only the tab made last. A
    // different value for now has to be set before the call.
    std::shared_ptr<VenueBookTabController> makeTab()
    {
        VenueBookTabController::Inputs inputs;
        inputs.orgId = QStringLiteral("org1");
        inputs.venueId = QStringLiteral("venue1");
        inputs.venueName = QStringLiteral("Range");
        inputs.now = now;
        inputs.organisationName = QStringLiteral("Klub Strzelecki Łódź");
        inputs.organisationShortName = QStringLiteral("KS Łódź");
        inputs.print = documentPrinterOver(&screen);
        tab = VenueBookTabController::create(&screen, std::move(inputs));
        return tab;
    }

    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }

    QJsonObject lastCall(const QString& function) const { return server.lastRpc(function).json(); }

    // Fixed, so that dates in requests and file names can be spelled out: the default period seen
    // in the print tests is 2026-03-06 to 2026-03-12, seven days ending on this one. The order of
    // the members from here on matters: backend needs the server's address, scope needs backend
    // and printer, and destruction runs the other way round, with the tab first.
    QDateTime now { QDate(2026, 3, 12), QTime(15, 30) };
    FakeBackend server;
    std::shared_ptr<BackendClient> backend
        = BackendClient::create(server.url(), QStringLiteral("publishable"));
    std::shared_ptr<RecordingOutput> printer = std::make_shared<RecordingOutput>();
    // The overrides lead requests to the fake server and print jobs to printer, where tests read
    // them from jobs.
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)),
        documentOutputProvider.overrideWithValue(std::shared_ptr<DocumentOutput>(printer)) } };
    QWidget screen;
    std::shared_ptr<VenueBookTabController> tab;
};
