// The passes tab on screen: the board's tiles, let-in codes with their countdown, the pass log,
// and pictures of each state in Polish and German.
#include "admin/AdminFixture.h"
#include "admin/PassLogSection.h"
#include "admin/VenueCodeQr.h"
#include "admin/VenuePassCodeCard.h"
#include "admin/VenuePassesTab.h"
#include "admin/VenueStationAddDialog.h"
#include "admin/VenueStationLogPanel.h"
#include "core/json/JsonReaders.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanText.h"
#include "support/ScreenChecks.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Puts the passes tab, its code card and the station dialog on screen against fixed server
// replies, and checks their texts, their buttons and their pictures. The JSON below is the shared
// input: the fixture serves it to the tab, and the log row test also parses two of the texts
// directly, so a change here affects expected strings and reference pictures alike. Widgets are
// found by object names that end in a pass, helper, person or station id. showTab returns once the
// lists have arrived, and closeTab must come before another tab is shown.
const char* kPasses = R"({"passes": [
  {"id": "p1", "kind": "helper", "helper_id": "h1", "label": "Ola", "device_label": "Pixel 7",
   "issued_at": "2026-12-31T07:30:00", "last_seen_at": "2026-12-31T09:58:00"},
  {"id": "p2", "kind": "staff", "person_id": "s1", "label": "Jan Kowalski", "issued_at": "2026-12-31T08:00:00", "stale": true},
  {"id": "k1", "kind": "kiosk", "label": "Tablet", "device_label": "Tablet wejście", "issued_at": "2026-12-31T07:00:00"}
]})";
// Three cases for the tiles: h1 already has a pass, h2 is authorised but has none and can be let
// in, and h3 is not authorised today.
const char* kHelpers = R"({"helpers": [
  {"id": "h1", "first_name": "Ola", "last_name": "Zielińska", "authorized_today": true},
  {"id": "h2", "first_name": "Piotr", "last_name": "Wiśniewski", "authorized_today": true},
  {"id": "h3", "first_name": "Ewa", "last_name": "Dąbrowska-Szczepańska", "authorized_today": false}
]})";
const char* kStations = R"({"can_manage": true, "stations": [
  {"id": "s1", "label": "Kasa główna", "trusted_until": "2027-01-20T10:00:00Z", "last_seen_at": "2026-12-31T09:00:00Z",
   "shift": {"first_name": "Anna", "last_name": "Nowak", "started_at": "2026-12-31T08:00:00Z"}},
  {"id": "s2", "label": "Telefon osi 3", "kind": "axis", "state": "suspended", "pending_shots": 2},
  {"id": "s3", "label": "Stara kasa", "state": "revoked", "last_seen_at": "2026-11-02T09:00:00Z"},
  {"id": "s4", "label": "Kasa 2", "state": "expired", "trust_warning": true}
]})";
const char* kLog = R"({"rows": [
  {"kind": "kiosk", "label": "x", "device_label": "Tablet wejście", "issued_at": "2026-12-31T07:00:00"},
  {"kind": "helper", "label": "Ola", "issued_at": "2026-12-31T07:30:00", "ended_at": "2026-12-31T09:00:00",
   "end_kind": "revoked", "ended_by_name": "Anna Nowak"},
  {"kind": "staff", "label": "", "issued_at": "2026-12-31T06:00:00", "end_kind": "superseded", "last_seen_at": "2026-12-31T06:10:00"}
]})";
// The second event concerns a helper and the third names only the person who acted; the log row
// test relies on both.
const char* kEvents = R"({"events": [
  {"kind": "unlock_pin", "created_at": "2026-12-31T08:00:00", "station_label": "Kasa główna", "first_name": "Anna", "last_name": "Nowak"},
  {"kind": "helper_pin_set", "created_at": "2026-12-31T07:40:00", "station_label": "Kasa główna", "first_name": "Ola",
   "helper_id": "h1"},
  {"kind": "revoked", "created_at": "2026-12-30T18:00:00", "station_label": "Stara kasa", "actor_first_name": "Anna",
   "actor_last_name": "Nowak"}
]})";

struct PassesTabViewTest : AdminFixture {
    PassesTabViewTest()
    {
        server.onRpc(u"lodan_venue_pass_list"_s, json(kPasses));
        server.onRpc(u"lodan_venue_helper_list"_s, json(kHelpers));
        // One helper for each PIN case: set, waiting for activation, and paused. The expiry in
        // 2099 keeps h2's code running whichever clock it is compared with.
        server.onRpc(u"lodan_venue_helper_pin_list"_s, json(R"({"can_manage": true, "helpers": [
            {"helper_id": "h1", "has_pin": true}, {"helper_id": "h2", "code_expires_at": "2099-01-01T10:15:00"},
            {"helper_id": "h3", "has_pin": true, "held": true}]})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(kStations));
        server.onRpc(u"lodan_venue_pass_log"_s, json(kLog));
        server.onRpc(u"lodan_venue_station_log"_s, json(kEvents));
    }

    // Returns only after the replies are drawn, so callers can look up tiles at once. The wait is
    // an EXPECT because GoogleTest's ASSERT macros work only in functions that return void; after
    // a timeout the test goes on and reports its own failures, too.
    VenuePassesTab* showTab(QSize size)
    {
        host.root.resize(size);
        VenuePassesTabController::Inputs inputs;
        inputs.refresh = 1h;
        inputs.clock = [this] { return clock; };
        inputs.today = [] { return QDate(2026, 12, 31); };
        tab = host.add(new VenuePassesTab(u"org1"_s, u"venue1"_s, &host.root, inputs));
        host.show();
        // Every list the tiles draw from has arrived; the helpers' PIN list comes on its own.
        EXPECT_TRUE(waitUntil([&] {
            const VenuePassesTabState& s = tab->controller()->state();
            // The station log is not part of this state, so its visible table is the sign that its
            // events have arrived.
            auto* logTable = tab->findChild<QWidget*>(u"venue-station-log-table"_s);
            return s.passes && s.stations && s.passLogRows && s.helperPins && logTable
                && logTable->isVisible();
        }));
        drainEvents();
        return tab;
    }
    // The text of a control that must be there; a missing one fails the test instead of crashing it.
    template<class W> QString textOf(const QString& key) const
    {
        const W* widget = find<W>(key);
        // Again no ASSERT, since the function returns a value; the empty string then fails the
        // caller's comparison as well.
        EXPECT_NE(widget, nullptr) << key.toStdString();
        return widget ? widget->text() : QString();
    }
    void closeTab()
    {
        // Deleting the widget also takes it out of its parent. If it stayed, the next tab would
        // put a second widget under the same object names, and a lookup could find the old one.
        delete tab;
        tab = nullptr;
    }

    std::chrono::microseconds clock { 0 };
    VenuePassesTab* tab = nullptr;
};

TEST_F(PassesTabViewTest, TilesShowPresenceAndTheRightWayIn)
{
    showTab({ 1200, 900 });
    // The name comes from the helper's record, as the pass label is just "Ola".
    EXPECT_EQ(textOf<kit::LodanText>(u"venue-staff-name-h1"_s), u"Ola Zielińska"_s);
    // A kiosk tile shows a fixed text in place of its pass's label, "Tablet".
    EXPECT_EQ(textOf<kit::LodanText>(u"venue-staff-name-k1"_s), u"Entrance tablet"_s);
    EXPECT_TRUE(find(u"venue-pass-revoke-p1"_s));
    EXPECT_TRUE(find(u"venue-staff-admit-h2"_s)) << "an off helper authorised today can be let in";
    EXPECT_FALSE(find(u"venue-staff-admit-h3"_s));
    // With the real pass k1 there is no placeholder tile, and so no button under the id "kiosk".
    EXPECT_FALSE(find(u"venue-staff-admit-kiosk"_s)) << "the kiosk is connected";
    bool notAuthorised = false;
    // The text is searched for in the whole tile and not by an object name; |= keeps a match once
    // it is found.
    for (auto* text : find(u"venue-staff-tile-h3"_s)->findChildren<kit::LodanText*>())
        notAuthorised |= text->text() == u"Not authorised for today"_s;
    EXPECT_TRUE(notAuthorised);
    // A pause outranks the PIN; a running code outranks a missing PIN.
    EXPECT_EQ(textOf<kit::LodanStatusPill>(u"venue-hpin-pill-h3"_s), u"PIN paused"_s);
    EXPECT_EQ(textOf<kit::LodanStatusPill>(u"venue-hpin-pill-h2"_s), u"Activation code valid until 10:15"_s);
    // This s1 is the person id in staff pass p2. The station with the id s1 merely has the same
    // text.
    EXPECT_TRUE(find(u"venue-pin-menu-s1"_s)) << "the staff pass names its person";

    // Letting a helper in shows the card for that helper; both ways in wait meanwhile.
    server.onRpc(u"lodan_venue_pass_code_create"_s,
        FakeReply::json(json(R"({"code": "482113", "qr": "ZELMOR-PASS:482113", "ttl_min": 5})")).held());
    QTest::mouseClick(find(u"venue-staff-admit-h2"_s), Qt::LeftButton);
    // The held reply keeps the request open, so the locked state can be observed for as long as
    // the test needs it. The kiosk's button is locked as well, although the code is for a helper.
    ASSERT_TRUE(waitUntil([&] { return !find<QPushButton>(u"venue-pass-issue-kiosk"_s)->isEnabled(); }));
    EXPECT_FALSE(find<QPushButton>(u"venue-staff-admit-h2"_s)->isEnabled());
    // The button can lock before the request reaches the server, and releaseHeld() needs a request
    // that is already waiting there.
    ASSERT_TRUE(waitUntil([&] { return !calls(u"lodan_venue_pass_code_create"_s).isEmpty(); }));
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return find(u"venue-code"_s) != nullptr; }));
    EXPECT_EQ(lastCall(u"lodan_venue_pass_code_create"_s).value(u"p_helper"_s), u"h2"_s);
    EXPECT_EQ(textOf<kit::LodanText>(u"venue-code-for"_s), u"Code for: Piotr Wiśniewski"_s);
    // The clock has stood at zero since the code arrived, so the full ttl_min of 5 is left.
    EXPECT_EQ(textOf<kit::LodanText>(u"venue-code-countdown"_s), u"Valid for 05:00"_s);
    EXPECT_TRUE(find<QPushButton>(u"venue-pass-issue-kiosk"_s)->isEnabled());
    QTest::mouseClick(find(u"venue-code-close"_s), Qt::LeftButton);
    // Waits because the card need not be gone by the time the click returns.
    EXPECT_TRUE(waitUntil([&] { return find(u"venue-code"_s) == nullptr; }));
}

TEST_F(PassesTabViewTest, TheCardCountsDownOnItsOwnClockAndExpires)
{
    host.show();
    // The code was issued at 10 s and is valid for 5 minutes, so it ends at 310 s. Without a
    // holder's name, the card is for the entrance tablet.
    auto* card = host.add(new VenuePassCodeCard(
        VenuePassCode { u"111222"_s, u"ZELMOR-PASS:111222"_s, 5 }, std::nullopt, 10s,
        [this] { return clock; }, [] {}, &host.root));
    clock = 10s;
    card->refresh();
    EXPECT_EQ(card->findChild<kit::LodanText*>(u"venue-code-for"_s)->text(), u"Code for: Entrance tablet"_s);
    EXPECT_EQ(card->findChild<kit::LodanText*>(u"venue-code-countdown"_s)->text(), u"Valid for 05:00"_s);
    clock = 11s;
    // 310 s less 11 s leaves 299 s, shown as 04:59. refresh() is called by hand, so the test need
    // not wait for a real second to pass.
    card->refresh();
    EXPECT_EQ(card->findChild<kit::LodanText*>(u"venue-code-countdown"_s)->text(), u"Valid for 04:59"_s);
    // Only the given clock counts; the wall clock plays no part.
    clock = 310s;
    // At 310 s nothing is left, and exactly zero already counts as expired.
    card->refresh();
    EXPECT_EQ(card->findChild<kit::LodanText*>(u"venue-code-countdown"_s)->text(),
        u"The code has expired. Show a new one."_s);
    EXPECT_EQ(card->findChild<QLabel*>(u"venue-code-text"_s)->text(), u"-"_s);
    // An expired card offers neither the digits nor the QR code. isVisibleTo() asks about the code
    // within its card, whether or not the card itself is on screen.
    EXPECT_FALSE(card->findChild<VenueCodeQr*>(u"venue-code-qr"_s)->isVisibleTo(card));
}

TEST_F(PassesTabViewTest, LogRowsNameHoldersDevicesAndEnds)
{
    QObject context;
    // The context owns the scope and deletes it with itself. English is fixed here because the
    // expectations below are English texts.
    new LocalizationScope(QLocale(QLocale::English), LocalizationScope::allCatalogues(), &context);
    const VenueLocalizations& texts = venueLocalizationsOf(&context);
    QList<VenuePassLogEntry> entries;
    for (const QJsonObject& row : jsonMapList(json(kLog).value(u"rows"_s)))
        entries.append(readVenuePassLogEntry(row));
    const QList<QStringList> rows = passLogRows(texts, entries);
    // The columns are holder, device, start, end and state. The kiosk's label "x" is not shown,
    // and without an end the fourth column stays empty.
    EXPECT_EQ(rows[0], (QStringList { "Entrance tablet", "Tablet wejście", "07:00", "", "At work" }));
    // This row has neither a device label nor a last_seen_at, so its device has not reported yet.
    // The third row has a last_seen_at and therefore gets "-".
    EXPECT_EQ(rows[1],
        (QStringList { "Ola", "device not yet linked", "07:30", "09:00", "Disconnected by Anna Nowak" }));
    EXPECT_EQ(rows[2][0], u"-"_s);
    EXPECT_EQ(rows[2][1], u"-"_s) << "a device that reported but has no label";
    VenuePassLogEntry revoked;
    // Only the end kind is set, so the name in the sentence falls back to "-".
    revoked.endKind = u"revoked"_s;
    EXPECT_EQ(passLogStateText(texts, revoked), u"Disconnected by -"_s);
    // An end kind the texts do not know gives "-", not the raw word.
    revoked.endKind = u"lost"_s;
    EXPECT_EQ(passLogStateText(texts, revoked), u"-"_s);

    QList<VenueStationEvent> events = readStationEvents(json(kEvents));
    // Has a helper id but no name at all, unlike the second event, which also has a first name and
    // reads "Helper".
    events.append(VenueStationEvent { .kind = u"end"_s, .helperId = u"h1"_s });
    const QList<QStringList> log = stationLogRows(texts, events);
    // mid(1) leaves out the first column, the time; the others are station, event, person
    // concerned and person who acted.
    EXPECT_EQ(log[0].mid(1), (QStringList { "Kasa główna", "Unlocked with PIN", "Anna Nowak", "-" }));
    EXPECT_EQ(log[1][3], u"Helper"_s) << "a helper is not named";
    EXPECT_EQ(log[2][3], u"-"_s);
    // The actor appears in the last column only and does not fill the empty person column.
    EXPECT_EQ(log[2][4], u"Anna Nowak"_s);
    EXPECT_EQ(log[3][3], u"-"_s) << "no person, whatever the helper id";
}

TEST_F(PassesTabViewTest, PicturesOfTheTabItsCardAndTheAddDialog)
{
    const std::pair<QLocale::Language, const char*> languages[]
        = { { QLocale::Polish, "pl" }, { QLocale::German, "de" } };
    server.onRpc(
        u"lodan_venue_pass_code_create"_s, json(R"({"code": "482113", "qr": "ZELMOR-PASS:482113"})"));
    // Each language gives seven pictures: two of the full tab, one of the empty tab, and a form
    // and a code for each of two station kinds.
    for (const auto& [language, name] : languages) {
        // Set before the widgets are created, so they are built with the texts of this language.
        setLanguage(language);
        for (const int width : { 480, 1280 }) {
            SCOPED_TRACE(width);
            showTab({ width, 2600 });
            // Puts the code card into the picture. The injected clock stands still, so its
            // countdown reads the same on every run.
            runTask(tab->controller()->issuePassCode(u"kiosk"_s));
            ASSERT_TRUE(
                waitUntil([&] { return find(u"venue-code"_s) && find(u"venue-code"_s)->isVisible(); }));
            drainEvents();
            // The name holds language and width, for example "pl-busy-480", so no picture is
            // compared with that of another language or size.
            EXPECT_TRUE(screenshotLooksRight(
                &host.root, u"passes_tab"_s, u"%1-busy-%2"_s.arg(QLatin1StringView(name)).arg(width)));
            // Has to come before the next width, whose showTab adds a new tab under the same root.
            closeTab();
        }
        // A venue nobody works at yet, without stations or log entries.
        server.onRpc(u"lodan_venue_pass_list"_s, json(R"({"passes": []})"));
        server.onRpc(u"lodan_venue_helper_list"_s, json(R"({"helpers": []})"));
        server.onRpc(u"lodan_venue_station_list"_s, json(R"({"can_manage": true, "stations": []})"));
        server.onRpc(u"lodan_venue_pass_log"_s, json(R"({"rows": []})"));
        server.onRpc(u"lodan_venue_station_log"_s, json(R"({"events": []})"));
        host.root.resize(480, 1400);
        tab = host.add(new VenuePassesTab(u"org1"_s, u"venue1"_s, &host.root));
        host.show();
        // An empty venue shows these two notices, so they are awaited here in place of the station
        // log table that showTab looks for.
        ASSERT_TRUE(
            waitUntil([&] { return find(u"venue-station-log-empty"_s) && find(u"venue-pass-log-empty"_s); }));
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(
            &host.root, u"passes_tab"_s, u"%1-empty-480"_s.arg(QLatin1StringView(name))));
        closeTab();
        // The full replies go back in because the next language starts with the busy pictures
        // again; without them, showTab would wait for rows that never come.
        server.onRpc(u"lodan_venue_pass_list"_s, json(kPasses));
        server.onRpc(u"lodan_venue_helper_list"_s, json(kHelpers));
        server.onRpc(u"lodan_venue_station_list"_s, json(kStations));
        server.onRpc(u"lodan_venue_pass_log"_s, json(kLog));
        server.onRpc(u"lodan_venue_station_log"_s, json(kEvents));

        server.onRpc(u"lodan_venue_station_code_create"_s,
            json(
                R"({"code": "987654", "label": "Telefon osi 3", "qr": "ZELMOR-STATION:987654", "expires_at": "2026-12-31T10:05:00"})"));
        for (const StationKind kind : { StationKind::lodan, StationKind::axis }) {
            host.root.resize(900, 800);
            host.show();
            auto* dialog = new VenueStationAddDialog(&host.root, u"org1"_s, u"venue1"_s, kind);
            // open() returns at once, unlike exec(), so the test can go on to work the dialog.
            dialog->open();
            drainEvents();
            const QString kindName = kind == StationKind::axis ? u"phone"_s : u"computer"_s;
            EXPECT_TRUE(screenshotLooksRight(
                dialog, u"station_add"_s, u"%1-%2-form"_s.arg(QLatin1StringView(name), kindName)));
            // Filled in only after the form's picture, which therefore shows the name field as it
            // first opens.
            dialog->findChild<kit::KitTextField*>(u"venue-station-name"_s)->setText(u"Telefon osi 3"_s);
            runTask(dialog->createStationCode());
            // The card may exist before it is shown, so the picture waits until it is visible.
            ASSERT_TRUE(waitUntil([&] {
                const auto* card = dialog->findChild<QWidget*>(u"venue-station-code-card"_s);
                return card && card->isVisible();
            }));
            drainEvents();
            EXPECT_TRUE(screenshotLooksRight(
                dialog, u"station_add"_s, u"%1-%2-code"_s.arg(QLatin1StringView(name), kindName)));
            dialog->done(0);
            // The root would otherwise keep the closed dialog as its child until the fixture ends.
            delete dialog;
        }
    }
}

} // namespace
