// The stations panel, its tiles and the add dialog, driven by their keys over FakeBackend.
#include "admin/AdminFixture.h"
#include "admin/VenueCodeQr.h"
#include "admin/VenueStationAddDialog.h"
#include "admin/VenueStationsPanel.h"
#include "camera/CodeDecoding.h"
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanActionNote.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanPills.h"
#include "kit/venue/LodanSectionHeader.h"
#include "kit/venue/LodanText.h"
#include "support/SharedText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// One station per state, with fields that the tiles must partly ignore: "rev" still carries a
// trust date and a shift, although a revoked tile shows neither. "ph" has an empty label and the
// counters that a station of the kind "axis" reports.
const char* kStations = R"({"can_manage": true, "stations": [
  {"id": "ok", "label": "Kasa 1", "state": "ok", "trust_warning": true, "trusted_until": "2027-01-20T10:00:00Z",
   "last_seen_at": "2026-12-31T09:00:00Z", "shift": {"first_name": "Anna", "last_name": "Nowak",
   "started_at": "2026-12-31T08:00:00Z", "locked": true}},
  {"id": "rev", "label": "Stara kasa", "state": "revoked", "trusted_until": "2027-01-20T10:00:00Z",
   "last_seen_at": "2026-12-30T09:00:00Z", "shift": {"first_name": "Jan"}},
  {"id": "sus", "label": "Kasa 2", "state": "suspended", "suspended_reason": "self"},
  {"id": "ph", "label": "", "state": "expired", "kind": "axis", "pending_shots": 2, "after_hours_today": 1}
]})";

// Gives the panel its lists directly, without a server call, and counts the reloads the panel asks
// for. A reload therefore changes nothing on screen until the test calls setList() again.
struct StationsPanelTest : AdminFixture {
    // The null second argument means that the load did not fail. The root is large enough for the
    // tiles before the panel is shown.
    VenueStationsPanel* showPanel(const QJsonObject& list)
    {
        panel = host.add(new VenueStationsPanel(
            u"org1"_s, u"venue1"_s, [this] { ++reloads; }, &host.root));
        panel->setList(readStationList(list), nullptr);
        host.root.resize(900, 900);
        host.show();
        return panel;
    }
    // Lists the names of the station widgets in a tile that are not hidden inside it.
    // isVisibleTo() compares with the tile itself, so the result does not depend on the window
    // being on screen. The tile must exist, since it is used without a check.
    QStringList keysUnder(const QString& tileKey) const
    {
        QStringList keys;
        for (QWidget* w : find(tileKey)->findChildren<QWidget*>())
            if (w->objectName().startsWith(u"venue-station-"_s) && w->isVisibleTo(find(tileKey)))
                keys << w->objectName();
        return keys;
    }

    VenueStationsPanel* panel = nullptr;
    int reloads = 0;
};

TEST_F(StationsPanelTest, EachStateShowsItsLinesAndActions)
{
    showPanel(json(kStations));
    struct Case {
        const char* tile;
        QStringList present;
        QStringList absent;
    };
    // `present` and `absent` are samples, not full lists. The row for "rev" matters most: its data
    // has a shift and a trust date, and all four keys must still be missing. "ph" is the opposite,
    // with a shift line although its data has no shift.
    const Case cases[] = {
        { "ok",
            { "venue-station-shift-ok", "venue-station-trusted-ok", "venue-station-warning-ok",
                "venue-station-extend-ok", "venue-station-revoke-ok" },
            { "venue-station-resume-ok", "venue-station-reason-ok" } },
        { "rev", {},
            { "venue-station-shift-rev", "venue-station-trusted-rev", "venue-station-extend-rev",
                "venue-station-revoke-rev" } },
        { "sus", { "venue-station-reason-sus", "venue-station-resume-sus", "venue-station-extend-sus" },
            { "venue-station-shift-sus" } },
        { "ph",
            { "venue-station-pending-shots-ph", "venue-station-after-hours-ph", "venue-station-shift-ph" },
            { "venue-station-warning-ph" } },
    };
    for (const Case& c : cases) {
        const QString tile = u"venue-station-tile-"_s + QString::fromLatin1(c.tile);
        // Must come before keysUnder(), which would use a null pointer for a missing tile.
        ASSERT_TRUE(find(tile)) << c.tile;
        const QStringList keys = keysUnder(tile);
        for (const QString& key : c.present)
            EXPECT_TRUE(keys.contains(key)) << key.toStdString();
        for (const QString& key : c.absent)
            EXPECT_FALSE(keys.contains(key)) << key.toStdString();
    }
    // Resume comes before extend and revoke.
    const QList<QPushButton*> buttons = find(u"venue-station-tile-sus"_s)->findChildren<QPushButton*>();
    // Children are returned in the order they were added, so the index stands for the place in the
    // row.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->objectName(), u"venue-station-resume-sus"_s);
    // An empty label is shown as a dash, so the tile still has a name line.
    EXPECT_EQ(find<kit::LodanText>(u"venue-station-name-ph"_s)->text(), u"-"_s);
    // The first 20 characters are exactly "On shift: Anna Nowak"; what follows in the line is left
    // out of the comparison.
    EXPECT_EQ(find<kit::LodanText>(u"venue-station-shift-ok"_s)->text().left(20), u"On shift: Anna Nowak"_s);
    // A revoked station still says when it was last seen.
    bool lastSeen = false;
    // The line is looked up by how its text begins, so one match among all the texts of the tile
    // is enough.
    for (auto* text : find(u"venue-station-tile-rev"_s)->findChildren<kit::LodanText*>())
        lastSeen |= text->text().startsWith(u"Last seen 30.12.2026"_s);
    EXPECT_TRUE(lastSeen);
    EXPECT_EQ(find<kit::LodanStatusPill>(QString())->tone(), kit::LodanPillTone::ok);
}

TEST_F(StationsPanelTest, WithoutManagingOnlyPhonesCanBeAddedAndTilesHaveNoActions)
{
    QJsonObject list = json(kStations);
    // Changes the right alone and keeps the same stations, so the missing buttons can come from
    // nothing else.
    list.insert(u"can_manage"_s, false);
    showPanel(list);
    EXPECT_FALSE(find(u"venue-station-add"_s));
    EXPECT_TRUE(find(u"venue-station-add-phone"_s));
    // Searches the whole tile area, so a button in any state's tile would fail the test.
    EXPECT_TRUE(find(u"venue-stations-tiles"_s)->findChildren<QPushButton*>().isEmpty());

    // A second list replaces the first on the same panel: with the right granted but no stations,
    // the empty text appears.
    panel->setList(readStationList(json(R"({"can_manage": true, "stations": []})")), nullptr);
    EXPECT_TRUE(find(u"venue-stations-empty"_s));
    // The headers of earlier builds are discarded, in the tree until they are deleted: the newest.
    const QList<kit::LodanSectionHeader*> headers = panel->findChildren<kit::LodanSectionHeader*>();
    ASSERT_FALSE(headers.isEmpty());
    EXPECT_EQ(headers.last()->countPill()->text(), u"0"_s);
}

TEST_F(StationsPanelTest, AFirstLoadFailureOffersARetryAndALaterOneIsSilent)
{
    // No list is set yet, which is the state before the first answer: the panel shows that it is
    // loading.
    panel = host.add(new VenueStationsPanel(
        u"org1"_s, u"venue1"_s, [this] { ++reloads; }, &host.root));
    host.show();
    EXPECT_TRUE(find(u"venue-stations-loading"_s));
    // No list together with an error is a failed first load, and that is the case with an error
    // box and a retry.
    panel->setList(std::nullopt, std::make_exception_ptr(std::runtime_error("down")));
    ASSERT_TRUE(find(u"venue-stations-error"_s));
    QTest::mouseClick(find(u"venue-stations-error-retry"_s), Qt::LeftButton);
    // The retry calls the callback given to the constructor and does nothing else here, so the
    // error stays until the next setList().
    EXPECT_EQ(reloads, 1);
    // A list together with an error stands for a reload that failed while an older list is at
    // hand: the tiles win and the error stays hidden.
    panel->setList(readStationList(json(kStations)), std::make_exception_ptr(std::runtime_error("down")));
    EXPECT_TRUE(find(u"venue-station-tile-ok"_s));
    EXPECT_FALSE(find(u"venue-stations-error"_s));
}

TEST_F(StationsPanelTest, AnActionRunsOnceSaysHowItWentAndReloads)
{
    showPanel(json(kStations));
    // Answered only once the second action has been tried meanwhile.
    server.onRpc(u"lodan_venue_station_extend"_s, FakeReply::json(QJsonValue()).held());
    QTest::mouseClick(find(u"venue-station-extend-ok"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return panel->controller()->busy(); }));
    // Being busy blocks the whole panel, not just the tile that was clicked: another station's
    // button and the add button are disabled too.
    EXPECT_FALSE(find<QPushButton>(u"venue-station-extend-sus"_s)->isEnabled());
    EXPECT_FALSE(find<QPushButton>(u"venue-station-add"_s)->isEnabled());
    // Goes through the controller, because the disabled buttons would swallow a click. The
    // controller has to turn the action away by itself, and the task ends without waiting for the
    // held reply.
    runTask(panel->controller()->runStationAction(StationAction::resume, u"sus"_s));
    ASSERT_TRUE(waitUntil([&] { return calls(u"lodan_venue_station_extend"_s).size() == 1; }));
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    // Checked after the first action has finished, which proves that the second one was dropped
    // and not queued for later.
    EXPECT_TRUE(calls(u"lodan_venue_station_resume"_s).isEmpty()) << "a second action waits for none";
    EXPECT_EQ(lastCall(u"lodan_venue_station_extend"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_station"_s, u"ok"_s } }));
    EXPECT_EQ(panel->controller()->note()->value()->text, u"Trust extended."_s);

    // A failure says why and still reloads.
    server.onRpc(u"lodan_venue_station_resume"_s, FakeReply::databaseError(u"boom"_s));
    // The same action that was dropped before now runs, since the panel is no longer busy. The
    // refusal brings the second reload, one for each action that ran.
    runTask(panel->controller()->runStationAction(StationAction::resume, u"sus"_s));
    EXPECT_EQ(panel->controller()->note()->value()->level, kit::LodanMessageLevel::error);
    EXPECT_EQ(reloads, 2);
    // The busy state has to end after a failure as well, or the buttons would stay blocked.
    EXPECT_FALSE(panel->controller()->busy());
}

TEST_F(StationsPanelTest, RevokeAsksFirst)
{
    showPanel(json(kStations));
    server.onRpc(u"lodan_venue_station_revoke"_s, QJsonValue());
    // answer() starts the question and passes the open dialog to the function, which has to close
    // it through one of its buttons. The row needs no more than an id and a label here.
    answer(panel->controller()->confirmRevokeStation(
               readVenueStationRow(json(R"({"id": "ok", "label": "Kasa 1"})"))),
        [](QDialog* dialog) {
            EXPECT_TRUE(dialog->findChild<QLabel*>()->text().size() > 0);
            clickChild(dialog, "lodan-confirm-cancel");
        });
    // Cancelling sends nothing, although a good reply is registered.
    EXPECT_TRUE(calls(u"lodan_venue_station_revoke"_s).isEmpty());
    // The same question again, now confirmed: a cancelled one must not stand in the way of the
    // next.
    answer(panel->controller()->confirmRevokeStation(
               readVenueStationRow(json(R"({"id": "ok", "label": "Kasa 1"})"))),
        [](QDialog* dialog) { clickChild(dialog, "lodan-confirm-ok"); });
    EXPECT_EQ(lastCall(u"lodan_venue_station_revoke"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_station"_s, u"ok"_s } }));
    EXPECT_EQ(panel->controller()->note()->value()->text, u"Station revoked."_s);
}

// Holds the add dialog in a QPointer, which turns null when the dialog is deleted. A test may
// therefore delete it early, and the destructor then deletes a null pointer, which does nothing.
struct StationAddDialogTest : AdminFixture {
    // The ids are taken by value and moved on, so the fixture keeps no copy of them. The test that
    // counts references to the ids depends on this.
    VenueStationAddDialog* open(StationKind kind, QString orgId = u"org1"_s, QString venueId = u"venue1"_s)
    {
        host.show();
        dialog = new VenueStationAddDialog(&host.root, std::move(orgId), std::move(venueId), kind);
        dialog->open();
        return dialog;
    }
    ~StationAddDialogTest() override { delete dialog.data(); }
    // Needs an open dialog: neither the pointer nor the field that is looked up is checked.
    QLineEdit* name() const
    {
        return dialog->findChild<kit::KitTextField*>(u"venue-station-name"_s)->lineEdit();
    }
    QPointer<VenueStationAddDialog> dialog;
};

TEST_F(StationAddDialogTest, ANameIsRequiredTrimmedAndAtMostFortyCharacters)
{
    open(StationKind::lodan);
    server.onRpc(u"lodan_venue_station_code_create"_s,
        json(
            R"({"code": "123456", "label": "Kasa 1", "qr": "ZELMOR-STATION:123456", "expires_at": "2026-12-31T10:05:00"})"));
    // Three spaces are a filled field on screen but an empty name once trimmed, so the dialog
    // shows its error and sends nothing.
    QTest::keyClicks(name(), u"   "_s);
    runTask(dialog->createStationCode());
    EXPECT_TRUE(calls(u"lodan_venue_station_code_create"_s).isEmpty());
    EXPECT_TRUE(
        dialog->findChild<kit::KitTextField*>(u"venue-station-name"_s)->errorLabel()->isVisibleTo(dialog));
    // With the three spaces still there this would make 44 characters, and the field stops at 40.
    QTest::keyClicks(name(), QString(41, u'x'));
    EXPECT_EQ(name()->text().size(), 40);
    // Replaces the typed text. The spaces around it must be gone in the `p_label` that is sent.
    name()->setText(u"  Kasa 1  "_s);
    runTask(dialog->createStationCode());
    EXPECT_EQ(lastCall(u"lodan_venue_station_code_create"_s),
        (QJsonObject { { u"p_org"_s, u"org1"_s }, { u"p_venue"_s, u"venue1"_s },
            { u"p_label"_s, u"Kasa 1"_s }, { u"p_kind"_s, u"lodan"_s } }));
    ASSERT_TRUE(dialog->findChild<QLabel*>(u"venue-station-code"_s));
    EXPECT_EQ(dialog->findChild<QLabel*>(u"venue-station-code"_s)->text(), u"123456"_s);
    // The reply does contain a QR text; it is the kind of the station that decides whether it is
    // drawn.
    EXPECT_FALSE(dialog->findChild<VenueCodeQr*>()) << "a computer gets no QR";
    // The reply has no "ttl_min", and the text then says 5 minutes. The phone test below sends 10
    // and expects "(10 min)".
    EXPECT_EQ(dialog->findChild<kit::LodanText*>(u"venue-station-code-valid"_s)->text(),
        u"Valid until 10:05 (5 min), works once."_s);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"venue-station-code-close"_s));
}

TEST_F(StationAddDialogTest, CreatingACodeGivesBackEveryReferenceToTheIdsItWasGiven)
{
    // These hand out the ids and can tell afterwards whether a reference to their text went
    // missing.
    const SharedText org(u"org7");
    const SharedText venue(u"venue7");
    server.onRpc(u"lodan_venue_station_code_create"_s, FakeReply::databaseError(u"too_many"_s));
    // The temporaries from text() move into the dialog, so what remains to be counted is what the
    // dialog and its request do with them.
    open(StationKind::axis, org.text(), venue.text());
    name()->setText(u"Telefon 1"_s);
    runTask(dialog->createStationCode());
    EXPECT_EQ(lastCall(u"lodan_venue_station_code_create"_s).value(u"p_venue"_s), u"venue7"_s);
    // The dialog has to be gone before the references are compared, since its own copies end with
    // it.
    delete dialog.data();
    EXPECT_FALSE(org.lostAReference());
    EXPECT_FALSE(venue.lostAReference());
}

TEST_F(StationAddDialogTest, TooManyCodesHasItsOwnTextAndTheFormStays)
{
    // Uses the phone kind, so the last check can also show that `p_kind` follows the kind the
    // dialog was opened with.
    open(StationKind::axis);
    server.onRpc(u"lodan_venue_station_code_create"_s, FakeReply::databaseError(u"too_many"_s));
    name()->setText(u"Telefon 1"_s);
    runTask(dialog->createStationCode());
    ASSERT_TRUE(dialog->findChild<kit::LodanAlertBox*>(u"venue-station-add-error"_s));
    EXPECT_EQ(dialog->findChild<kit::LodanAlertBox*>(u"venue-station-add-error"_s)->messageText()->text(),
        u"Too many codes in the last hour. Try again later."_s);
    // The refusal leaves the form in place with the typed name, and the button can be pressed
    // again.
    EXPECT_EQ(name()->text(), u"Telefon 1"_s);
    EXPECT_TRUE(dialog->findChild<QPushButton*>(u"venue-station-create"_s)->isEnabled());
    EXPECT_EQ(lastCall(u"lodan_venue_station_code_create"_s).value(u"p_kind"_s), u"axis"_s);
}

TEST_F(StationAddDialogTest, APhoneCodeShowsAQrThatDecodesBackAtEveryScale)
{
    open(StationKind::axis);
    server.onRpc(u"lodan_venue_station_code_create"_s,
        json(R"({"code": "987654", "label": "Telefon 1", "qr": "ZELMOR-STATION:987654", "ttl_min": 10})"));
    name()->setText(u"Telefon 1"_s);
    runTask(dialog->createStationCode());
    auto* qr = dialog->findChild<VenueCodeQr*>(u"venue-station-code-qr"_s);
    ASSERT_TRUE(qr);
    EXPECT_EQ(qr->size(), QSize(176, 176));
    // A fractional scale such as 1.25 is the hard case: smoothing would put grey between the dark
    // and light squares, which the pixel check then finds.
    for (const qreal ratio : { 1.0, 1.25, 2.0, 3.0 }) {
        const QImage image = qr->render(ratio);
        // Crisp: only pure black and white pixels.
        bool twoColours = true;
        // Looks at every third pixel in both directions to save time, and stops after the first
        // row with a third colour.
        for (int y = 0; y < image.height() && twoColours; y += 3)
            for (int x = 0; x < image.width(); x += 3) {
                const QRgb px = image.pixel(x, y);
                twoColours &= px == qRgb(0, 0, 0) || px == qRgb(255, 255, 255);
            }
        EXPECT_TRUE(twoColours) << ratio;
        // Adds a white margin of 20 pixels on each side, because a QR reader needs a quiet zone
        // around the code.
        QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
        // A new QImage has undefined content, so the margin must be painted before the code is
        // drawn onto it.
        framed.fill(Qt::white);
        // The painter is a temporary and ends with this statement, so the drawing is complete
        // before the image is decoded.
        QPainter(&framed).drawImage(QPoint(20, 20), image);
        const auto codes = decodeCodesInImage(framed);
        // Stops the test when nothing was decoded, since the next line reads the first result.
        ASSERT_EQ(codes.size(), 1) << ratio;
        EXPECT_EQ(codes[0], u"ZELMOR-STATION:987654"_s) << ratio;
    }
    EXPECT_TRUE(
        dialog->findChild<kit::LodanText*>(u"venue-station-code-valid"_s)->text().contains(u"(10 min)"_s));
}

} // namespace
