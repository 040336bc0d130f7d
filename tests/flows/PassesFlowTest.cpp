// A manager's round of the passes tab over FakeBackend: the tablet is let in with a code, a
// helper's pass is disconnected after the confirmation, and a phone is added as a station.
#include "admin/AdminFixture.h"
#include "admin/VenuePassesTab.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct PassesFlow : AdminFixture {
    PassesFlow()
    {
        server.onRpc(u"lodan_venue_pass_list"_s,
            json(R"({"passes": [{"id": "p1", "kind": "helper", "helper_id": "h1", "label": "Ola",
                     "issued_at": "2026-12-31T07:30:00"}]})"));
        server.onRpc(u"lodan_venue_helper_list"_s,
            json(
                R"({"helpers": [{"id": "h1", "first_name": "Ola", "last_name": "Zielińska", "authorized_today": true}]})"));
        server.onRpc(u"lodan_venue_helper_pin_list"_s, json(R"({"helpers": []})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
        server.onRpc(u"lodan_venue_pass_log"_s, json(R"({"rows": []})"));
        server.onRpc(u"lodan_venue_station_log"_s, json(R"({"events": []})"));
    }
};

TEST_F(PassesFlow, LetInDisconnectAndAddAPhone)
{
    host.root.resize(1200, 1600);
    auto* tab = host.add(new VenuePassesTab(u"org1"_s, u"venue1"_s, &host.root));
    host.show();
    ASSERT_TRUE(
        waitUntil([&] { return find(u"venue-staff-admit-kiosk"_s) && find(u"venue-station-add-phone"_s); }));

    // The tablet is off: letting it in shows its code.
    server.onRpc(
        u"lodan_venue_pass_code_create"_s, json(R"({"code": "555 111", "qr": "ZELMOR-PASS:555111"})"));
    QTest::mouseClick(find(u"venue-staff-admit-kiosk"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-code-text"_s) != nullptr; }));
    EXPECT_EQ(find<QLabel>(u"venue-code-text"_s)->text(), u"555 111"_s);
    EXPECT_EQ(lastCall(u"lodan_venue_pass_code_create"_s),
        (QJsonObject {
            { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s }, { u"p_kind"_s, u"kiosk"_s } }));

    // Disconnecting Ola asks first, then the list comes again without her pass.
    server.onRpc(u"lodan_venue_pass_revoke"_s, QJsonValue());
    server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": []})"));
    QTest::mouseClick(find(u"venue-pass-revoke-p1"_s), Qt::LeftButton);
    QDialog* confirm = openDialog();
    ASSERT_TRUE(confirm);
    clickChild(confirm, "lodan-confirm-ok");
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-staff-admit-h1"_s) != nullptr; }));
    EXPECT_EQ(lastCall(u"lodan_venue_pass_revoke"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_pass"_s, u"p1"_s } }));
    EXPECT_FALSE(find(u"venue-pass-revoke-p1"_s));

    // A phone is added: the dialog creates its code, and closing it reloads the stations.
    server.onRpc(u"lodan_venue_station_code_create"_s,
        json(R"({"code": "987654", "label": "Telefon 1", "qr": "ZELMOR-STATION:987654"})"));
    const qsizetype listed = calls(u"lodan_venue_station_list"_s).size();
    QTest::mouseClick(find(u"venue-station-add-phone"_s), Qt::LeftButton);
    QDialog* add = openDialog();
    ASSERT_TRUE(add);
    QLineEdit* name = add->findChild<kit::KitTextField*>(u"venue-station-name"_s)->lineEdit();
    QTest::keyClicks(name, u" Telefon 1 "_s);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return add->findChild<QLabel*>(u"venue-station-code"_s) != nullptr; }));
    EXPECT_EQ(lastCall(u"lodan_venue_station_code_create"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
            { u"p_label"_s, u"Telefon 1"_s }, { u"p_kind"_s, u"axis"_s } }));
    QTest::mouseClick(add->findChild<QPushButton*>(u"venue-station-code-close"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_station_list"_s).size() == listed + 1; }));
    EXPECT_TRUE(tab->isVisible());
}

} // namespace
