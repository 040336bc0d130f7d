#pragma once

#include "admin/AdminFixture.h"
#include "core/records/VenueCatalog.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanSelect.h"
#include "support/QtPrinting.h"

#include <QAction>
#include <QMenu>
#include <QTest>

// A venue's catalogue over FakeBackend: two lanes (the second inactive, without a kind), four customer
// kinds, two ammunition types (the second without a caliber), price items of several kinds and three
// price groups, the second inactive.
struct CatalogFixture : AdminFixture {
    static constexpr const char* kCatalog = R"({
        "lanes": [{"id": "l1", "name": "Tor 1", "kind": "training", "sort": 1, "active": true},
                  {"id": "l2", "name": "Tor 2", "kind": "", "sort": 2, "active": false}],
        "customer_kinds": [{"id": "c1", "name": "Dorosły", "sort": 1}, {"id": "c2", "name": "Junior", "sort": 2},
                           {"id": "c3", "name": "Członek", "sort": 3}, {"id": "c4", "name": "Służby", "sort": 4}],
        "ammo_types": [{"id": "a1", "name": "9 mm", "caliber": "9x19", "sort": 1},
                       {"id": "a2", "name": "Śrut", "caliber": "", "sort": 2}],
        "price_items": [
            {"id": "p1", "kind": "lane", "name": "Tor godzina", "unit": "per_hour", "unit_price_cents": 4000,
             "vat_rate": "23", "lane_kind": "training", "customer_kind_id": "c2", "group_id": "g1",
             "for_members": true, "sort": 5, "active": true, "components": []},
            {"id": "p2", "kind": "ammo", "name": "Nabój 9 mm", "unit": "piece", "unit_price_cents": 150,
             "vat_rate": "zw", "ammo_type_id": "a1", "sort": 1, "active": true},
            {"id": "p3", "kind": "lane", "name": "Tor pół godziny", "unit": "item", "unit_price_cents": 2500,
             "vat_rate": "8", "group_id": "g9", "sort": 2, "active": false},
            {"id": "p4", "kind": "package", "name": "Pakiet start", "unit": "item", "unit_price_cents": 19900,
             "vat_rate": "np", "sort": 1, "active": true,
             "components": [{"component_kind": "ammo", "ammo_type_id": "a1", "qty": 50},
                            {"component_kind": "instructor", "minutes": 60},
                            {"component_kind": "other", "label": "Tarcze"}]},
            {"id": "p5", "kind": "mystery", "name": "Coś", "unit": "item", "unit_price_cents": 100,
             "vat_rate": "23", "sort": 9, "active": true}],
        "price_groups": [{"id": "g1", "name": "Weekend", "sort": 1, "active": true},
                         {"id": "g2", "name": "Stare", "sort": 2, "active": false},
                         {"id": "g3", "name": "Szkolenia", "sort": 3, "active": true}]
    })";

    CatalogFixture() { server.onRpc(QStringLiteral("lodan_venue_catalog"), json(kCatalog)); }

    static VenueCatalog catalog() { return readVenueCatalog(json(kCatalog)); }
    static VenuePriceItem priceItem(const VenueCatalog& catalog, const QString& id)
    {
        for (const VenuePriceItem& item : catalog.priceItems) {
            if (item.id == id)
                return item;
        }
        return {};
    }

    // Ids held only by the screen under test, as the venue shell's are, so a screen that releases them
    // too early is caught by the memory checker.
    static QString orgId() { return QString::fromLatin1("org") + QString::number(1); }
    static QString venueId() { return QString::fromLatin1("venue") + QString::number(1); }

    // The parameters of every call to the function, in order.
    QList<QJsonObject> sent(const QString& function) const
    {
        QList<QJsonObject> out;
        for (const FakeRequest& request : calls(function))
            out.append(request.json());
        return out;
    }
    // The functions called, in order.
    QStringList calledFunctions() const
    {
        QStringList out;
        for (const FakeRequest& request : server.requests())
            out.append(request.path.section(u'/', -1));
        return out;
    }

    static void type(QWidget* root, const QString& key, const QString& text)
    {
        auto* field = root->findChild<kit::KitTextField*>(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Opens the select's menu and picks the option with that label, as a user does.
    static void pick(QWidget* root, const QString& key, const QString& label)
    {
        auto* select = root->findChild<kit::LodanSelectBase*>(key);
        ASSERT_TRUE(select) << key.toStdString();
        // A select of a form that was just rebuilt is placed on the next pass of the event loop.
        ASSERT_TRUE(waitUntil([&] { return select->isVisible() && !select->rect().isEmpty(); }));
        QTest::mouseClick(select, Qt::LeftButton, {}, select->rect().center());
        ASSERT_TRUE(waitUntil([&] { return select->menu() != nullptr; }));
        QMenu* menu = select->menu();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == label)
                chosen = action;
        }
        ASSERT_TRUE(chosen) << label.toStdString();
        chosen->trigger();
        menu->close();
        drainEvents();
    }
};
