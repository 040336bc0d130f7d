#include "book/ReportsTab.h"
#include "cashier/CashDeskScreenFixture.h"
#include "support/ScreenChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>

namespace {

using namespace Qt::StringLiterals;

struct ReportsScreen : CashDeskScreenFixture {
    ReportsScreen()
    {
        server.onRpc(u"lodan_venue_report_zorar"_s, jsonObject(R"({"visits": 42,
          "payments": {"count": 38, "total_cents": 1254000, "cash_cents": 654000, "card_cents": 600000},
          "unpaid_at_close": {"count": 2, "total_cents": 9000},
          "ammo": [{"ammo_type_id": "9mm", "name": "9 mm", "caliber": "9x19", "total": 1200,
                    "persons": [{"first_name": "Anna", "last_name": "Nowak", "total": 700}, {"first_name": "", "last_name": "Kowalski", "total": 500}]}]})"));
        server.onRpc(
            u"lodan_venue_report_labels"_s, jsonObject(R"({"totals": {"count": 38, "total_cents": 1254000},
          "by_tag": [{"tag_id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "count": 20, "total_cents": 800000}],
          "by_instructor": [{"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski", "count": 10, "total_cents": 300000}]})"));
        server.onRpc(u"lodan_venue_invoice_list"_s,
            jsonObject(R"({"invoices": [{"payment_id": "p1", "paid_at": "2026-12-31T10:00:00Z",
          "amount_cents": 12300, "receipt_no": "R-17", "buyer": {"name": "Firma Kowalski sp. z o.o.", "tax_id": "5260001234", "address": "ul. Długa 1, Kraków"}}]})"));
    }
};

TEST_F(ReportsScreen, ADayWithLabelsAndOpenInvoicesAndCopyingTheBuyer)
{
    for (const auto& [language, name] :
        { std::pair { QLocale::Polish, "pl" }, std::pair { QLocale::German, "de" } }) {
        setLanguage(language);
        host.root.resize(1100, 1200);
        auto* tab = host.add(new VenueReportsTab(u"org1"_s, u"venue1"_s, &host.root));
        host.show();
        ASSERT_TRUE(waitUntil([&] { return tab->state()->state().zorarReport.has_value(); }));
        drainEvents();
        EXPECT_NE(find(u"venue-report-labels"_s), nullptr);
        EXPECT_NE(find(u"venue-invoice-p1"_s), nullptr);
        EXPECT_FALSE(find<QPushButton>(u"venue-report-print"_s)->isEnabled());
        EXPECT_TRUE(
            screenshotLooksRight(&host.root, u"reports_tab"_s, QString::fromLatin1(name) + u"-day"_s));
        find<QPushButton>(u"venue-invoice-copy-p1"_s)->click();
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith(u"Firma Kowalski sp. z o.o.\n"_s));
        delete tab;
    }
}

} // namespace
