// A manager's round of the passes tab in the program's window: the tablet is let in with a code, a
// helper's pass is disconnected after the confirmation, and a phone is added as a station with its
// code and QR; the pass log marks a pass still at work with a pill of its own size.
#include "flows/AdminFlowFixture.h"
#include "kit/venue/LodanDataTable.h"
#include "kit/venue/LodanPills.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

struct PassesFlow : AdminFlowFixture {
    // After the scenario's replies, which it replaces.
    void SetUp() override
    {
        AdminFlowFixture::SetUp();
        server.onRpc(u"lodan_venue_pass_list"_s,
            json(R"({"passes": [{"id": "p1", "kind": "helper", "helper_id": "h1", "label": "Ola",
                     "issued_at": "2026-12-31T07:30:00"}]})"));
        server.onRpc(u"lodan_venue_helper_list"_s,
            json(
                R"({"helpers": [{"id": "h1", "first_name": "Ola", "last_name": "Zielińska", "authorized_today": true}]})"));
        server.onRpc(u"lodan_venue_helper_pin_list"_s, json(R"({"helpers": []})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
    }
};

TEST_F(PassesFlow, LetInDisconnectAndAddAPhone)
{
    startSignedIn();
    openTab(u"pass"_s);
    ASSERT_TRUE(waitFor(u"venue-staff-admit-kiosk"_s));
    ASSERT_TRUE(waitFor(u"venue-station-add-phone"_s));

    // The tablet is off: letting it in shows its code.
    server.onRpc(
        u"lodan_venue_pass_code_create"_s, json(R"({"code": "555 111", "qr": "ZELMOR-PASS:555111"})"));
    click(u"venue-staff-admit-kiosk"_s);
    auto* code = waitFor<QLabel>(u"venue-code-text"_s);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), u"555 111"_s);
    EXPECT_EQ(lastCall(u"lodan_venue_pass_code_create"_s),
        (QJsonObject {
            { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s }, { u"p_kind"_s, u"kiosk"_s } }));

    // Disconnecting Ola asks first, then the list comes again without her pass.
    server.onRpc(u"lodan_venue_pass_revoke"_s, QJsonValue());
    server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": []})"));
    click(u"venue-pass-revoke-p1"_s);
    ASSERT_TRUE(waitForDialog());
    click(u"lodan-confirm-ok"_s);
    ASSERT_TRUE(waitFor(u"venue-staff-admit-h1"_s));
    EXPECT_EQ(lastCall(u"lodan_venue_pass_revoke"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_pass"_s, u"p1"_s } }));
    EXPECT_FALSE(shown(u"venue-pass-revoke-p1"_s));

    // A phone is added: the dialog creates its code with a QR, and closing it reloads the stations.
    server.onRpc(u"lodan_venue_station_code_create"_s,
        json(R"({"code": "987654", "label": "Telefon 1", "qr": "ZELMOR-STATION:987654"})"));
    const qsizetype listed = calls(u"lodan_venue_station_list"_s).size();
    click(u"venue-station-add-phone"_s);
    QDialog* add = waitForDialog();
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isWindow());
    QTest::keyClicks(edit(u"venue-station-name"_s), u" Telefon 1 "_s);
    QTest::keyClick(edit(u"venue-station-name"_s), Qt::Key_Return);
    auto* stationCode = waitFor<QLabel>(u"venue-station-code"_s);
    ASSERT_TRUE(stationCode);
    EXPECT_EQ(stationCode->text(), u"987654"_s);
    EXPECT_TRUE(waitInView(u"venue-station-code-qr"_s));
    EXPECT_EQ(lastCall(u"lodan_venue_station_code_create"_s),
        (QJsonObject { { u"p_org"_s, u"c-1"_s }, { u"p_venue"_s, u"ven-1"_s },
            { u"p_label"_s, u"Telefon 1"_s }, { u"p_kind"_s, u"axis"_s } }));
    click(u"venue-station-code-close"_s);
    ASSERT_TRUE(waitUntilNoDialog());
    EXPECT_TRUE(waitUntil([&] { return calls(u"lodan_venue_station_list"_s).size() == listed + 1; }));
    EXPECT_TRUE(shown(u"venue-pass-tab-ven-1"_s));
}

} // namespace

namespace {

TEST_F(PassesFlow, ThePassLogMarksAPassAtWorkWithAPillWhereTheStateStands)
{
    startSignedIn(QSize(1920, 1080));
    openTab(u"pass"_s);
    auto* log = waitFor<kit::LodanDataTable>(u"venue-pass-log-table"_s);
    ASSERT_TRUE(log);
    kit::LodanStatusPill* pill = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (pill = log->findChild<kit::LodanStatusPill*>()) && pill->isVisible(); }));
    EXPECT_EQ(pill->text(), u"At work"_s);
    // Its own width, not the rest of the row; standing where the column's texts start.
    EXPECT_LE(pill->width(), pill->sizeHint().width());
    QTableView* table = log->tableView();
    const int column = table->model()->columnCount() - 1;
    const int cellLeft = table->viewport()->mapTo(log, QPoint(table->columnViewportPosition(column), 0)).x();
    const int pillLeft = pill->mapTo(log, QPoint(0, 0)).x();
    EXPECT_GT(pillLeft, cellLeft) << "the pill sticks to the cell's edge";
    EXPECT_LE(pillLeft - cellLeft, int(log->columnSpacing()));
}

} // namespace
