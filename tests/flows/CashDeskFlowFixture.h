#pragma once

// The signed-in program on its cash desk: the pool's rows, a chosen visit's bill panel, its drop-down
// fields and the calls the desk sent, all in the program's real window.

#include "cashier/BillPanelView.h"
#include "cashier/CashDeskScreenFixture.h"
#include "cashier/PoolTable.h"
#include "flows/ProgramFlowFixture.h"
#include "kit/venue/LodanSelect.h"

#include <QAction>
#include <QListView>
#include <QMenu>

struct CashDeskFlowFixture : ProgramFlowFixture {
    // Two present visits; Anna Nowak's bill has lines, a payment and rounds, her labels an
    // instructor and tags, one group of them a payer.
    void SetUp() override
    {
        ProgramFlowFixture::SetUp();
        server.onRpc(QStringLiteral("lodan_venue_pool"), jsonObject(R"({"visits": [
          {"visit_id": "v1", "first_name": "Anna", "last_name": "Nowak", "state": "present", "lane_name": "Oś 1",
           "visit_date": "2026-12-31", "created_at": "2026-12-31T09:15:00Z",
           "bill": {"state": "open", "total_cents": 15150, "paid_cents": 2000, "due_cents": 13150}},
          {"visit_id": "v2", "first_name": "Jan", "last_name": "Kowalski", "state": "present", "lane_name": "Oś 2",
           "visit_date": "2026-12-31", "created_at": "2026-12-31T09:40:00Z"}]})"));
        server.onRpc(QStringLiteral("lodan_venue_catalog"), jsonObject(CashDeskScreenFixture::catalogJson()));
        server.onRpc(QStringLiteral("lodan_venue_bill_get"), jsonObject(CashDeskScreenFixture::billJson()));
        server.onRpc(QStringLiteral("lodan_venue_visit_labels_get"), CashDeskScreenFixture::labelsJson());
    }

    QList<FakeRequest> calls(const QString& function) const
    {
        return server.requestsTo(FakeBackend::rpcPath(function));
    }
    bool waitForCall(const QString& function, qsizetype count = 1) const
    {
        return waitUntil([&] { return calls(function).size() >= count; });
    }

    // The shown section table that lists a visit, or null.
    VenuePoolTable* tableListing(const QString& visitId) const
    {
        for (auto* table : window().findChildren<VenuePoolTable*>())
            if (table->isVisible() && !table->rowRect(visitId).isNull())
                return table;
        return nullptr;
    }
    void clickRow(const QString& visitId)
    {
        VenuePoolTable* table = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (table = tableListing(visitId)) != nullptr; }))
            << "no pool row " << visitId.toStdString();
        QWidget* rows = table->rowsView()->viewport();
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->mapFrom(table, table->rowRect(visitId).center()));
    }
    VenueBillPanel* billPanel(const QString& visitId) const
    {
        return shown<VenueBillPanel>(QStringLiteral("venue-bill-") + visitId);
    }
    // The visit's bill panel once its bill and labels are loaded and nothing is being sent.
    VenueBillPanel* openBill(const QString& visitId)
    {
        clickRow(visitId);
        VenueBillPanel* panel = nullptr;
        waitUntil([&] {
            panel = billPanel(visitId);
            return panel && panel->controller()->state().bill && panel->controller()->state().visitLabels;
        });
        return panel;
    }
    bool settled(const QString& visitId) const
    {
        return waitUntil([&] {
            VenueBillPanel* panel = billPanel(visitId);
            return panel && !panel->controller()->state().busy;
        });
    }

    // Opens a drop-down field by a click, as a cashier does, and clicks the option with the label in
    // its menu.
    void pickOption(const QString& selectKey, const QString& label)
    {
        auto* select = waitFor<kit::LodanSelectBase>(selectKey);
        ASSERT_TRUE(select) << "no select " << selectKey.toStdString();
        QTest::mouseClick(select, Qt::LeftButton, {}, select->rect().center());
        QMenu* menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = select->menu()) && menu->isVisible(); }))
            << "the menu of " << selectKey.toStdString() << " did not open";
        QAction* option = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == label)
                option = action;
        ASSERT_TRUE(option) << "no option " << label.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(option).center());
    }
};
