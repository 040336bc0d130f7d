/*
 * Tests the state behind the reports tab without any widgets: the rule that keeps a period within
 * a year, the text copied for an invoice, and the loading and marking against a fake backend. A
 * load sends three requests and puts their answers into one state that the tests read. Replies are
 * registered before the call that uses them, and the recorded requests show what was sent.
 */
#include "book/ReportsTabState.h"

#include "core/backend/BackendClient.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "l10n/CatalogueLookup.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/TaskRunner.h"
#include "support/WaitUntil.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(ReportPeriodRule, TheOtherEndFollowsWithinAYear)
{
    // The end that was moved is kept and the other one gives way. A start after the end pulls the
    // end to the same day, and the reverse. A span above 365 days is cut to 365: a start 400 days
    // before 10 June moves the end back by 35 days, and an end 366 days after 1 June moves the
    // start to 2 June.
    const ReportPeriod start { QDate(2026, 6, 1), QDate(2026, 6, 10) };
    const struct {
        bool movingFrom;
        QDate day;
        ReportPeriod expected;
    } cases[] = {
        { true, QDate(2026, 6, 20), { QDate(2026, 6, 20), QDate(2026, 6, 20) } },
        { true, QDate(2026, 6, 10).addDays(-400),
            { QDate(2026, 6, 10).addDays(-400), QDate(2026, 6, 10).addDays(-35) } },
        { true, QDate(2026, 6, 10).addDays(-365), { QDate(2026, 6, 10).addDays(-365), QDate(2026, 6, 10) } },
        { false, QDate(2026, 5, 1), { QDate(2026, 5, 1), QDate(2026, 5, 1) } },
        { false, QDate(2026, 6, 1).addDays(366), { QDate(2026, 6, 2), QDate(2026, 6, 1).addDays(366) } },
        { false, QDate(2026, 6, 1).addDays(365), { QDate(2026, 6, 1), QDate(2026, 6, 1).addDays(365) } },
    };
    for (const auto& c : cases) {
        const ReportPeriod got = c.movingFrom ? withReportFrom(start, c.day) : withReportTo(start, c.day);
        EXPECT_EQ(got, c.expected) << c.day.toString(Qt::ISODate).toStdString();
    }
}

TEST(ReportInvoiceCopy, OneItemALineEmptiesDropped)
{
    const auto en = lookupVenueLocalizations(QLocale(QLocale::English));
    VenueInvoice invoice;
    invoice.buyerName = u"Firma Kowalski"_s;
    invoice.receiptNo = u"R-17"_s;
    invoice.amountCents = 123456;
    // Tax id, address and email are empty and leave no blank lines. 123456 cents become 1 234,56
    // zł, with a non-breaking space between the thousands.
    EXPECT_EQ(invoiceCopyText(*en, invoice), u"Firma Kowalski\nreceipt R-17\n1\u00A0234,56 zł"_s);
    invoice.taxId = u"5260001234"_s;
    invoice.email = u"biuro@example.com"_s;
    EXPECT_EQ(invoiceCopyText(*en, invoice),
        u"Firma Kowalski\n"_s + en->taxId()
            + u": 5260001234\nbiuro@example.com\nreceipt R-17\n1\u00A0234,56 zł"_s);
}

struct ReportsFixture : ::testing::Test {
    ReportsFixture()
    {
        // The state is created with the screen object and no backend or texts, so both scopes are
        // put on that object first.
        scope.attach(&screen);
        new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &screen);
        server.onRpc(u"lodan_venue_report_zorar"_s, QJsonObject { { u"visits"_s, 12 } });
        server.onRpc(u"lodan_venue_report_labels"_s, QJsonObject {});
        server.onRpc(u"lodan_venue_invoice_list"_s,
            QJsonObject { { u"invoices"_s, QJsonArray { QJsonObject { { u"payment_id"_s, u"p1"_s } } } } });
        // A set day in place of today makes the expected periods independent of when the test
        // runs.
        reports = VenueReportsTabState::create(&screen, u"org1"_s, u"venue1"_s, QDate(2026, 12, 31));
    }
    // The body of the destructor runs before any member is destroyed, so the state is disposed
    // while the screen and the backend still exist.
    ~ReportsFixture() override { reports->dispose(); }
    QList<FakeRequest> calls(const QString& f) const { return server.requestsTo(FakeBackend::rpcPath(f)); }

    FakeBackend server;
    std::shared_ptr<BackendClient> backend = BackendClient::create(server.url(), u"publishable"_s);
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)) } };
    QObject screen;
    std::shared_ptr<VenueReportsTabState> reports;
};

TEST_F(ReportsFixture, ThreeLoadsTogetherAndOnlyTheNewestSetIsShown)
{
    runTask(reports->loadReportData());
    EXPECT_EQ(reports->state().zorarReport->visits, 12);
    EXPECT_EQ(reports->state().invoices.size(), 1);
    EXPECT_EQ(reports->state().period, (ReportPeriod { QDate(2026, 12, 31), QDate(2026, 12, 31) }));
    // The invoice request carries no period: open invoices are asked for whatever days the report
    // covers.
    EXPECT_EQ(calls(u"lodan_venue_invoice_list"_s).last().json(),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_only_open"_s, true } }));

    // An older load that answers last is dropped, also when it fails.
    server.onceRpc(u"lodan_venue_report_zorar"_s, FakeReply::databaseError(u"boom"_s).after(200ms));
    server.onRpc(u"lodan_venue_report_zorar"_s, QJsonObject { { u"visits"_s, 30 } });
    // Counted before the load starts, so the wait below can tell its request from the earlier one.
    const qsizetype asked = calls(u"lodan_venue_report_zorar"_s).size();
    QCoro::Task<void> older = reports->loadReportData();
    // The failing reply goes to the first request that arrives: the newer load starts after it.
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_report_zorar"_s).size() > asked; }));
    runTask(reports->setReportFrom(QDate(2026, 12, 1)));
    // The older load is awaited to its end; otherwise the checks below could run before its error
    // arrived.
    runTask(std::move(older));
    EXPECT_FALSE(reports->state().error);
    EXPECT_EQ(reports->state().zorarReport->visits, 30);
    EXPECT_EQ(reports->state().period, (ReportPeriod { QDate(2026, 12, 1), QDate(2026, 12, 31) }));

    server.onRpc(u"lodan_venue_report_labels"_s, FakeReply::databaseError(u"forbidden"_s));
    runTask(reports->loadReportData());
    EXPECT_TRUE(reports->state().labelsFailed);
    EXPECT_FALSE(reports->state().error) << "the labels report alone failing shows the rest";

    // The list is text here, which the reader refuses. The labels reply still fails too, but the
    // error comes from the invoices, since a labels failure alone did not set it above.
    server.onRpc(u"lodan_venue_invoice_list"_s, QJsonObject { { u"invoices"_s, u"none"_s } });
    runTask(reports->loadReportData());
    EXPECT_TRUE(reports->state().error);
}

TEST_F(ReportsFixture, MarkAsIssuedSendsTheNumberAndFetchesTheInvoicesAgain)
{
    runTask(reports->loadReportData());
    server.onRpc(u"lodan_venue_invoice_mark"_s, QJsonObject {});
    // Drops the requests of the first load, so that the counts below cover the marking alone.
    server.clearRequests();
    VenueInvoice invoice;
    invoice.paymentId = u"p1"_s;
    // The invoice number is asked for through a coroutine; no value means the user cancelled, and
    // then nothing is sent.
    runTask(reports->markInvoiceIssued(
        invoice, []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }));
    EXPECT_TRUE(calls(u"lodan_venue_invoice_mark"_s).isEmpty()) << "cancelled";

    runTask(reports->markInvoiceIssued(
        invoice, []() -> QCoro::Task<std::optional<QString>> { co_return u"FV/1/2026"_s; }));
    EXPECT_EQ(calls(u"lodan_venue_invoice_mark"_s).last().json(),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_payment_id"_s, u"p1"_s },
            { u"p_invoice_no"_s, u"FV/1/2026"_s } }));
    // One request after both calls: the marking fetched the list again and the cancelled attempt
    // did not.
    EXPECT_EQ(calls(u"lodan_venue_invoice_list"_s).size(), 1);
    ASSERT_TRUE(reports->note()->value());
    EXPECT_EQ(reports->note()->value()->level, kit::LodanMessageLevel::info);

    // A refusal by the backend ends in an error note and does not leave the task as an exception.
    server.onRpc(u"lodan_venue_invoice_mark"_s, FakeReply::databaseError(u"already_marked"_s));
    runTask(reports->markInvoiceIssued(
        invoice, []() -> QCoro::Task<std::optional<QString>> { co_return u"FV/2"_s; }));
    EXPECT_EQ(reports->note()->value()->level, kit::LodanMessageLevel::error);

    QString clipboard;
    // The clipboard is passed in as a function, so the text can be checked without a desktop. The
    // note about copying replaces the error note from before.
    reports->copyInvoiceData(invoice, [&](const QString& text) { clipboard = text; });
    EXPECT_FALSE(clipboard.isEmpty());
    EXPECT_EQ(reports->note()->value()->text, u"Buyer details copied."_s);
}

} // namespace
