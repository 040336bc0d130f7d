/*
 * Sets up a bill panel widget on a test host, fed by a fake backend with one detailed bill, its
 * labels and a catalogue that share the same ids. The constructor attaches the RPC scope to the
 * host's root and registers the bill and label answers. showPanel then builds the panel, which
 * loads through that scope, and returns once the data has arrived and the layout has settled.
 * Tests that need other answers register them before calling it.
 */
#pragma once

#include "cashier/BillPanelView.h"
#include "core/backend/BackendClient.h"
#include "core/records/RecordJson.h"
#include "core/rpc/RpcProviders.h"
#include "core/scope/AppScope.h"
#include "kit/theme/ThemeContext.h"
#include "l10n/LocalizationScope.h"
#include "support/FakeBackend.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QJsonArray>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// One visit at the cash desk over FakeBackend: a bill with manual, shot and reversed lines, a
// payment, and the venue's catalogue with prices, groups, lanes and kinds.
struct CashDeskScreenFixture : ::testing::Test {
    // The amounts and ids are linked, so change them together. Of the 15150 total, 2000 is paid
    // (1000 in cash and 1000 by card), which leaves 13150 due. Line l5 reverses l4, 500 - 500 = 0,
    // and the receipt lines leave out both. 40 shots of 9 mm stand against 30 on line l2, so 10
    // are not on the bill yet. The 5 shots of .22 are listed as unpriced.
    static const char* billJson()
    {
        return R"({
          "version": 4, "bill_id": "b1", "state": "open", "total_cents": 15150, "paid_cents": 2000, "due_cents": 13150,
          "visit": {"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present",
                    "lane_id": "L1", "lane_name": "Oś 1", "customer_kind_id": "adult"},
          "lines": [
            {"id": "l1", "source": "manual", "kind": "lane", "description": "Stanowisko 1 h", "qty": 1,
             "unit_price_cents": 6000, "vat_rate": "23", "amount_cents": 6000, "author": "Jan", "author_kind": "staff",
             "created_at": "2026-12-31T09:05:00Z", "lane_name": "Oś 1"},
            {"id": "l2", "source": "shots", "ammo_type_id": "9mm", "kind": "ammo", "description": "Amunicja 9 mm",
             "qty": 30, "unit_price_cents": 150, "vat_rate": "23", "amount_cents": 4500},
            {"id": "l3", "source": "manual", "kind": "instructor", "description": "Instruktor 30 min", "qty": 1,
             "unit_price_cents": 5000, "vat_rate": "zw", "amount_cents": 5000,
             "components": [{"component_kind": "instructor", "minutes": 30}]},
            {"id": "l4", "source": "manual", "kind": "target", "description": "Tarcza TS-2", "qty": 2,
             "unit_price_cents": 250, "vat_rate": "8", "amount_cents": 500, "storno_done": true},
            {"id": "l5", "source": "storno", "storno_of": "l4", "kind": "target", "description": "Tarcza TS-2",
             "qty": -2, "unit_price_cents": 250, "vat_rate": "8", "amount_cents": -500, "reason": "pomyłka"}
          ],
          "receipt_lines": [
            {"description": "Stanowisko 1 h", "vat_rate": "23", "qty": 1, "unit_price_cents": 6000, "amount_cents": 6000},
            {"description": "Amunicja 9 mm", "vat_rate": "23", "qty": 30, "unit_price_cents": 150, "amount_cents": 4500},
            {"description": "Instruktor 30 min", "vat_rate": "zw", "qty": 1, "unit_price_cents": 5000, "amount_cents": 5000}
          ],
          "payments": [{"id": "p1", "amount_cents": 2000, "method": "mixed", "cash_cents": 1000, "card_cents": 1000,
                        "receipt_no": "R-17", "created_at": "2026-12-31T09:30:00Z"}],
          "shots": [{"ammo_type_id": "9mm", "name": "9 mm", "caliber": "9x19", "total": 40},
                    {"ammo_type_id": "22", "name": ".22 LR", "caliber": ".22", "total": 5}],
          "unpriced": [{"ammo_type_id": "22", "total": 5}],
          "viewers": [{"name": "Kasa 2", "is_me": false}, {"name": "Ja", "is_me": true}],
          "stale_devices": [{"device_label": "Telefon osi 3"}]
        })";
    }

    // The ids L1, adult and 9mm are the ones the bill uses. The .22 ammunition has a type but no
    // price item, in line with the bill's unpriced entry. p-rifle is the one item bound to a lane
    // kind, which L2 has and the visit's lane L1 does not, and p-ammo is the one item without a
    // group.
    static const char* catalogJson()
    {
        return R"({
          "lanes": [{"id": "L1", "name": "Oś 1", "kind": "pistol"}, {"id": "L2", "name": "Oś 2", "kind": "rifle"}],
          "customer_kinds": [{"id": "adult", "name": "Dorosły"}, {"id": "junior", "name": "Junior"}],
          "ammo_types": [{"id": "9mm", "name": "9 mm"}, {"id": "22", "name": ".22 LR"}],
          "price_groups": [{"id": "g1", "name": "Stanowiska"}, {"id": "g2", "name": "Usługi"}],
          "price_items": [
            {"id": "p-lane", "kind": "lane", "name": "Stanowisko 1 h", "unit": "per_hour", "unit_price_cents": 6000, "group_id": "g1"},
            {"id": "p-lane30", "kind": "lane", "name": "Stanowisko 30 min", "unit": "per_30min", "unit_price_cents": 3500, "group_id": "g1"},
            {"id": "p-rifle", "kind": "lane", "name": "Oś karabinowa 1 h", "unit": "per_hour", "unit_price_cents": 8000, "lane_kind": "rifle", "group_id": "g1"},
            {"id": "p-coach", "kind": "instructor", "name": "Instruktor 30 min", "unit": "per_30min", "unit_price_cents": 5000, "group_id": "g2"},
            {"id": "p-target", "kind": "target", "name": "Tarcza TS-2", "unit": "piece", "unit_price_cents": 250, "group_id": "g2"},
            {"id": "p-ammo", "kind": "ammo", "name": "9 mm", "unit": "piece", "unit_price_cents": 150}
          ]
        })";
    }
    static VenueCatalog catalog() { return readVenueCatalog(jsonObject(catalogJson())); }

    // Tags t1 and t2 share a group with t1 selected, while t3 and t4 have no group and differ in
    // being selected. The current instructor i1 also appears in the list to choose from.
    static QJsonObject labelsJson()
    {
        return jsonObject(R"({
          "instructor": {"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski"},
          "instructors": [{"person_id": "i1", "first_name": "Piotr", "last_name": "Wiśniewski"},
                          {"person_id": "i2", "first_name": "Ewa", "last_name": "Kowalska"}],
          "tags": [{"id": "t1", "name": "Firma A", "color": "blue", "group_key": "Płatnik", "selected": true},
                   {"id": "t2", "name": "Firma B", "color": "green", "group_key": "Płatnik"},
                   {"id": "t3", "name": "Pierwsza wizyta", "color": "violet", "selected": true},
                   {"id": "t4", "name": "Zawody", "color": "amber"}]
        })");
    }

    CashDeskScreenFixture()
    {
        // Has to come before any panel is created under this root, because that is where the
        // panel's RPC client is found.
        scope.attach(&host.root);
        server.onRpc(QStringLiteral("lodan_venue_bill_get"), jsonObject(billJson()));
        server.onRpc(QStringLiteral("lodan_venue_visit_labels_get"), labelsJson());
    }

    // Changes the locale on the host's own localization scope, so a test can switch languages
    // between pictures without a new fixture.
    void setLanguage(QLocale::Language language) { host.scope->setLocale(QLocale(language)); }

    // The name and state match those in billJson. The section is given only here, as the bill's
    // JSON does not carry one. With a refresh period of an hour, the panel does not reload by
    // itself while a test looks at it.
    BillPanelController::Inputs inputs(bool labelsOnly = false) const
    {
        BillPanelController::Inputs in;
        in.orgId = QStringLiteral("org1");
        in.venueId = QStringLiteral("venue1");
        in.visit.visitId = QStringLiteral("v1");
        in.visit.firstName = QStringLiteral("Anna");
        in.visit.lastName = QStringLiteral("Nowak");
        in.visit.state = QStringLiteral("present");
        in.visit.sectionName = QStringLiteral("Sekcja pistoletowa");
        in.visit.sectionVerified = true;
        in.labelsOnly = labelsOnly;
        in.refreshPeriod = std::chrono::hours(1);
        return in;
    }

    // Replaces `panel` without deleting the earlier one, so a test that shows a second panel
    // deletes the first itself. Pass waitForBill as false when the server is set to refuse the
    // bill.
    VenueBillPanel* showPanel(QSize size, bool labelsOnly = false, bool waitForBill = true)
    {
        host.root.resize(size);
        panel = host.add(new VenueBillPanel(inputs(labelsOnly), catalog(), &host.root));
        host.show();
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE(waitUntil([&] {
            const BillPanelState& s = panel->controller()->state();
            // The labels are awaited in each mode. The bill is awaited only for a full panel whose
            // caller expects one, since a labels-only panel loads none.
            return (labelsOnly || !waitForBill || s.bill) && s.visitLabels;
        }));
        // Widgets put into a shown layout appear once the posted layout events are handled.
        drainEvents();
        return panel;
    }

    // Looks a widget up by object name and type, and gives null when there is none, which tests
    // use to prove that something is not shown.
    template<class W = QWidget> W* find(const QString& key) const { return host.root.findChild<W*>(key); }

    // The order of these members matters. The client needs the server's address and the scope
    // needs the client; destruction runs the other way, so the host and its widgets go while all
    // three still exist.
    FakeBackend server;
    std::shared_ptr<BackendClient> backend
        = BackendClient::create(server.url(), QStringLiteral("publishable"));
    AppScope scope { { appRpcClientProvider.overrideWithValue(std::make_shared<const RpcClient>(backend)) } };
    KitTestHost host;
    // Not an owner: the panel is a child of host.root and is deleted with it, unless a test
    // deletes it earlier.
    VenueBillPanel* panel = nullptr;
};
