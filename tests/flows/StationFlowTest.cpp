// A station computer in the program's window: the person picker, the PIN with its proof over the
// server's nonce, the station's cash desk, the idle lock and the lock pad, the pause of the
// station and its removal.

#include "flows/StationProgramFixture.h"
#include "kiosk/AxisProviders.h"
#include "kit/theme/ThemeContext.h"
#include "shell/rootapp/ActivityTicker.h"
#include "station/StationPinPad.h"
#include "support/ScreenChecks.h"
#include "support/TaskRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct StationFlow : StationProgramFixture {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();

    void SetUp() override
    {
        StationProgramFixture::SetUp();
        registeredStation({ stationfx::person(u"person-7"_s) });
        server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n0nce-abc"_s } });
        server.onRpc(u"quarn_station_unlock"_s, QJsonObject { { u"resume_token"_s, u"resume-1"_s } });
        server.onRpc(u"quarn_station_lock"_s, stationfx::ok());
        server.onRpc(u"quarn_station_self_block"_s, stationfx::ok());
        server.onRpc(u"lodan_venue_list"_s,
            QJsonObject { { u"rank"_s, 1 },
                { u"venues"_s,
                    QJsonArray {
                        QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Range"_s } } } } });
        standIns = { stationClockProvider.overrideWithValue(
                         StationSessionController::Clock([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(20ms)) };
    }
    void typePin(QWidget* pad) { QTest::keyClicks(pad, u"482915"_s); }
    QDialog* openPinDialog()
    {
        clickHeld(u"station_person_person-7"_s);
        return waitForDialog(u"station_pin_dialog"_s);
    }
    QWidget* cashDesk() const { return window().findChild<QWidget*>(u"station_venue_st-1_person-7"_s); }
};

// Whether the process has mapped a library of that file name.
bool libraryMapped(const QByteArray& fileName)
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + fileName + "\n");
}

} // namespace

TEST_F(StationFlow, APersonTakesTheStationLocksItComesBackPausesItAndTheStationIsRemoved)
{
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));

    // The person's tile opens the PIN dialog; six digits unlock with the proof over the nonce.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    QDialog* dialog = openPinDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isWindow());
    typePin(dialog->findChild<StationPinPad*>());
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(server.lastRpc(u"quarn_station_challenge"_s).json(),
        (QJsonObject { { u"p_person"_s, u"person-7"_s }, { u"p_helper"_s, QJsonValue(QJsonValue::Null) } }));
    EXPECT_EQ(server.lastRpc(u"quarn_station_unlock"_s).json().value(u"p_proof"_s).toString(),
        u"b69be5e7eeb1f6014c20f17dc5c94f306da0d576b119a2c9170e042b71df45ed"_s);
    // The key and the proof came from the hashing's own library, loaded beside the application's.
    EXPECT_TRUE(libraryMapped("libapp_pincrypto.so"));
    ASSERT_TRUE(waitFor(u"quarn_station_cashier"_s));
    EXPECT_TRUE(waitFor(u"station_venue_st-1_person-7"_s));
    EXPECT_TRUE(waitFor(u"venue-pool-ven-1"_s));

    // Six idle minutes lock the station; the lock pad lies over the cash desk, which stays.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s, true)));
    now += 6min;
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationLocked>(); }));
    ASSERT_TRUE(waitFor(u"quarn_station_lock"_s));
    ASSERT_TRUE(cashDesk());
    EXPECT_FALSE(cashDesk()->isEnabled()) << "the cash desk takes no input while locked";

    // The PIN on the lock pad brings the person back.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    typePin(waitFor(u"station_lock_pad_person-7"_s));
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"quarn_station_lock"_s); }));

    // Locked again and paused from the lock pad: the station is blocked.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s, true)));
    now += 6min;
    click(u"station_lock_suspend"_s);
    server.onRpc(u"quarn_station_context"_s, stationfx::context(QJsonValue(), u"suspended"_s));
    click(u"station_suspend_confirm"_s);
    ASSERT_TRUE(waitFor(u"quarn_station_blocked"_s));
    EXPECT_GT(calls(u"quarn_station_self_block"_s), 0);

    // Removing the station asks, then the computer is no station any more.
    click(u"station_blocked_remove"_s);
    ASSERT_TRUE(waitForDialog());
    click(u"quarn_confirm_ok"_s);
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationAbsent>(); }));
    EXPECT_FALSE(keys->entries.contains(QString::fromLatin1(kStationSessionKey)));
    EXPECT_TRUE(waitFor(u"quarn_login_station_code"_s)) << "the sign-in of a computer with no station";
}

// While the station's venues load, its cash desk shows the cash desk's own waiting page, and the
// venue once the list is there.
TEST_F(StationFlow, TheCashDeskWaitsForItsVenuesInItsOwnPage)
{
    const QJsonObject venues { { u"rank"_s, 1 },
        { u"venues"_s,
            QJsonArray { QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Range"_s } } } } };
    server.onRpc(u"lodan_venue_list"_s, FakeReply::json(venues).held());
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    QDialog* dialog = openPinDialog();
    ASSERT_TRUE(dialog);
    typePin(dialog->findChild<StationPinPad*>());
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    ASSERT_TRUE(waitUntil([&] { return cashDesk() != nullptr; }));

    ASSERT_TRUE(waitUntil([&] {
        QWidget* loading = cashDesk()->findChild<QWidget*>(u"quarn_cashier_loading"_s);
        return loading && loading->isVisible();
    }));

    server.onRpc(u"lodan_venue_list"_s, venues);
    server.releaseHeld();
    EXPECT_TRUE(waitFor(u"venue-pool-ven-1"_s));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"quarn_cashier_loading"_s); }));
}

// A long name and a note of two lines fit their tile: the tile grows, or a text that still does not
// fit is cut with its whole in the tooltip and the accessible name.
TEST_F(StationFlow, PersonTilesShowLongNamesAndNotesWhole)
{
    QJsonObject longName = stationfx::person(u"long"_s);
    longName.insert(u"first_name"_s, u"Katarzyna Magdalena Aleksandra"_s);
    longName.insert(u"last_name"_s, u"Wiśniewska-Brzęczyszczykiewicz <b>von</b> Hohenzollern-Sigmaringen"_s);
    QJsonObject held = stationfx::person(u"held"_s);
    held.insert(u"kind"_s, u"helper"_s);
    held.insert(u"helper_id"_s, u"held"_s);
    held.insert(u"pin_held"_s, true);
    struct Case {
        QLocale::Language language;
        QSize size;
        const char* state;
    };
    const Case cases[] = {
        { QLocale::Polish, { 1366, 768 }, "pl-1366" },
        { QLocale::German, { 1920, 1080 }, "de-1920" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        program.reset();
        locale = QLocale(c.language);
        registeredStation({ longName, held, stationfx::person(u"person-7"_s) });
        startProgram(c.size);
        auto* picker = waitFor(u"quarn_station_picker"_s);
        ASSERT_TRUE(picker);
        auto* tile = waitFor(u"station_person_long"_s);
        ASSERT_TRUE(tile);
        ASSERT_TRUE(waitFor(u"station_note_held"_s));
        // Pictured once the picker has been laid out in the window, not at its first small size.
        ASSERT_TRUE(waitUntil([&] { return picker->width() > 400 && picker->height() > 300; }));
        drainEvents();
        EXPECT_TRUE(screenshotLooksRight(picker, u"station-picker"_s, QString::fromLatin1(c.state)));

        const QString whole = u"Wiśniewska-Brzęczyszczykiewicz <b>von</b> Hohenzollern-Sigmaringen Katarzyna "
                              u"Magdalena Aleksandra"_s;
        EXPECT_TRUE(tile->accessibleName().startsWith(whole));
        auto* name = tile->findChild<QLabel*>(u"station_name_long"_s);
        ASSERT_TRUE(name);
        if (name->text() != whole) {
            // The tooltip, read as the user sees it, says the whole name and role.
            QTextDocument shownTip;
            shownTip.setHtml(tile->toolTip());
            EXPECT_EQ(shownTip.toPlainText().simplified(), tile->accessibleName().simplified());
        }
    }
}

// Outside its working hours the picker says so in the danger colour, not in the colour of the text
// around it.
TEST_F(StationFlow, TheAfterHoursLineIsInTheDangerColour)
{
    QJsonObject reply = stationfx::context();
    QJsonObject info = reply.value(u"station"_s).toObject();
    info.insert(u"after_hours"_s, true);
    info.insert(u"until_time"_s, u"16:00"_s);
    reply.insert(u"station"_s, info);
    server.onRpc(u"quarn_station_context"_s, reply);
    startProgram();
    auto* line = waitFor<QLabel>(u"station_after_hours"_s);
    ASSERT_TRUE(line);
    const QColor danger = kit::zelmorColorsOf(line).danger;
    const QImage picture = line->grab().toImage();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor c = picture.pixelColor(x, y);
            red = std::abs(c.red() - danger.red()) + std::abs(c.green() - danger.green())
                    + std::abs(c.blue() - danger.blue())
                < 40;
        }
    EXPECT_TRUE(red) << "no pixel of the line is drawn in " << danger.name().toStdString();
}

// The PIN dialog closes by the pad's cancel and by Escape and once the PIN is taken; a refused PIN
// keeps it open with its text, also when the picker behind it was rebuilt meanwhile.
TEST_F(StationFlow, ThePinDialogClosesEveryWay)
{
    // The station checks its list every 100 ms.
    standIns.push_back(
        stationTickProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(100ms)));
    startProgram();
    for (const bool escape : { false, true }) {
        ASSERT_TRUE(openPinDialog());
        if (escape)
            pressKey(Qt::Key_Escape);
        else
            clickHeld(u"station_pin_cancel"_s);
        ASSERT_TRUE(waitUntilNoDialog()) << (escape ? "Escape" : "cancel");
    }
    EXPECT_EQ(calls(u"quarn_station_challenge"_s), 0);

    // The refusal comes after the list behind the dialog has changed.
    server.onceRpc(u"quarn_station_unlock"_s, FakeReply::json(stationfx::refusal(u"pin_invalid"_s)).held());
    QDialog* dialog = openPinDialog();
    ASSERT_TRUE(dialog);
    typePin(dialog->findChild<StationPinPad*>());
    server.onRpc(u"quarn_station_people"_s,
        stationfx::people({ stationfx::person(u"person-7"_s), stationfx::person(u"person-8"_s) }));
    ASSERT_TRUE(waitUntil([&] { return window().findChild<QWidget*>(u"station_person_person-8"_s); }));
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_station_unlock"_s) == 1; }, 20s));
    server.releaseHeld();
    ASSERT_TRUE(waitUntil(
        [&] {
            auto* error = shown<QLabel>(u"station_pin_error"_s);
            return error && !error->text().isEmpty();
        },
        20s));
    EXPECT_EQ(waitForDialog(u"station_pin_dialog"_s), dialog);
    EXPECT_TRUE(stationIs<StationPickPerson>());

    // The PIN typed again is taken: the dialog closes and the person is on shift.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    typePin(dialog->findChild<StationPinPad*>());
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    EXPECT_TRUE(waitUntilNoDialog());
    EXPECT_EQ(calls(u"quarn_station_unlock"_s), 2);
}

// A person's unlock hands a firing-line station its pass. When the server revokes that pass while
// the station still holds the shift, the station asks the server again, and the firing line says
// that its access is gone instead of going on as if it worked.
TEST_F(StationFlow, AFiringLinePassTheServerRevokesSaysSo)
{
    server.onRpc(u"quarn_station_unlock"_s,
        QJsonObject { { u"resume_token"_s, u"resume-1"_s },
            { u"pass"_s,
                QJsonObject { { u"kind"_s, u"staff"_s }, { u"pass"_s, u"tok-station"_s },
                    { u"venue_name"_s, u"Range"_s }, { u"venue_id"_s, u"ven-1"_s },
                    { u"person_label"_s, u"Anna Nowak"_s }, { u"actor_id"_s, u"person-7"_s },
                    { u"expires_at"_s, u"2099-01-01T00:00:00Z"_s } } } });
    server.onRpc(u"quarn_catalog"_s,
        QJsonObject { { u"ok"_s, true }, { u"lanes"_s, QJsonArray {} }, { u"ammo_types"_s, QJsonArray {} } });
    server.onRpc(u"quarn_pool"_s,
        QJsonObject { { u"ok"_s, true },
            { u"visits"_s,
                QJsonArray { QJsonObject { { u"visit_id"_s, u"v1"_s }, { u"first_name"_s, u"Jan"_s },
                    { u"last_name"_s, u"Kowalski"_s } } } } });
    standIns.push_back(
        axisRefreshIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(100ms)));
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    QDialog* dialog = openPinDialog();
    ASSERT_TRUE(dialog);
    typePin(dialog->findChild<StationPinPad*>());
    ASSERT_TRUE(waitFor(u"quarn_axis_visit_v1"_s, 20s));
    EXPECT_EQ(server.lastRpc(u"quarn_pool"_s).json().value(u"p_pass"_s), u"tok-station"_s);
    EXPECT_EQ(shown(u"quarn_axis_refused"_s), nullptr);

    server.onRpc(u"quarn_pool"_s, stationfx::refusal(u"pass_revoked"_s));
    const int contextsBefore = calls(u"quarn_station_context"_s);
    ASSERT_TRUE(noticeShows(
        u"quarn_axis_refused"_s, u"Your access was withdrawn. Ask the manager for a new code."_s));
    EXPECT_TRUE(waitUntil([&] { return calls(u"quarn_station_context"_s) > contextsBefore; }))
        << "the station asks the server what became of the shift";
    EXPECT_FALSE(shown(u"quarn_axis_list"_s)->isEnabled()) << "the list is out of use";
    EXPECT_TRUE(stationIs<StationUnlocked>());

    // The pool answers again: the firing line works again.
    server.onRpc(u"quarn_pool"_s, QJsonObject { { u"ok"_s, true }, { u"visits"_s, QJsonArray {} } });
    EXPECT_TRUE(waitUntil([&] { return shown(u"quarn_axis_refused"_s) == nullptr; }));
    EXPECT_TRUE(shown(u"quarn_axis_list"_s)->isEnabled());
}

// Each rail action of the person on shift reaches the server once, also when the program comes to
// the front (and checks the station) while the action is on its way: the lock is sent once and the
// state asked for only once the server has it; the switch of person ends the shift once and asks
// for the station's state once.
TEST_F(StationFlow, EachRailActionIsOneCall)
{
    const auto cameToTheFront = [] { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); };
    server.onRpc(u"quarn_station_end"_s, stationfx::ok());
    startProgram();
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    QDialog* dialog = openPinDialog();
    ASSERT_TRUE(dialog);
    typePin(dialog->findChild<StationPinPad*>());
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    ASSERT_TRUE(waitFor(u"venue-pool-ven-1"_s));

    server.clearRequests();
    server.onceRpc(u"quarn_station_lock"_s, FakeReply::json(stationfx::ok()).held());
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s, true)));
    clickHeld(u"station_nav_lock"_s);
    ASSERT_TRUE(waitFor(u"station_lock_pad_person-7"_s));
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_station_lock"_s) == 1; }));
    cameToTheFront();
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_station_context"_s) == 1; }));
    EXPECT_EQ(calls(u"quarn_station_lock"_s), 1);
    EXPECT_EQ(server.requests().last().path, FakeBackend::rpcPath(u"quarn_station_context"_s))
        << "the state is asked for after the lock";
    EXPECT_TRUE(stationIs<StationLocked>());

    // Back in with the PIN, then the switch of person.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    typePin(waitFor(u"station_lock_pad_person-7"_s));
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    ASSERT_TRUE(waitFor(u"station_nav_change"_s));
    server.onceRpc(u"quarn_station_context"_s, FakeReply::json(stationfx::context()).held());
    server.onRpc(u"quarn_station_context"_s, stationfx::context());
    server.clearRequests();
    clickHeld(u"station_nav_change"_s);
    ASSERT_TRUE(waitUntil([&] { return calls(u"quarn_station_context"_s) == 1; }));
    cameToTheFront();
    server.releaseHeld();
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
    EXPECT_EQ(calls(u"quarn_station_end"_s), 1);
    EXPECT_EQ(calls(u"quarn_station_context"_s), 1);
}

// The lock pad at the desks' window sizes: its pause question comes into view whole with both of
// its buttons; a firing-line station's pad speaks of the station and of work, not of a cash desk.
TEST_F(StationFlow, TheLockPadFitsAndSpeaksOfTheStationsWork)
{
    const struct {
        const char* name;
        bool firingLine;
        QSize size;
        const char* title;
        const char* hint;
    } cases[] = {
        { "a cash desk at 1366x768", false, { 1366, 768 }, "Cash desk locked",
            "Enter your PIN to return to the cash desk" },
        { "a cash desk at 1280x800", false, { 1280, 800 }, "Cash desk locked",
            "Enter your PIN to return to the cash desk" },
        { "a firing line at 1280x800", true, { 1280, 800 }, "Station locked",
            "Enter your PIN to return to the cash desk" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto context = [&](bool locked) {
            QJsonObject reply = stationfx::context(stationfx::personShift(u"person-7"_s, locked));
            QJsonObject info = reply.value(u"station"_s).toObject();
            if (c.firingLine)
                info.insert(u"kind"_s, u"axis"_s);
            reply.insert(u"station"_s, info);
            return reply;
        };
        QJsonObject picking = stationfx::context();
        if (c.firingLine) {
            QJsonObject info = picking.value(u"station"_s).toObject();
            info.insert(u"kind"_s, u"axis"_s);
            picking.insert(u"station"_s, info);
        }
        server.onRpc(u"quarn_station_context"_s, picking);
        now = std::chrono::system_clock::now();
        startProgram(c.size);
        ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));
        server.onRpc(u"quarn_station_context"_s, context(false));
        QDialog* dialog = openPinDialog();
        ASSERT_TRUE(dialog);
        typePin(dialog->findChild<StationPinPad*>());
        ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
        server.onRpc(u"quarn_station_context"_s, context(true));
        now += 6min;
        ASSERT_TRUE(waitFor(u"quarn_station_lock"_s));
        EXPECT_EQ(waitFor<QLabel>(u"station_lock_title"_s)->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(waitFor<QLabel>(u"station_lock_hint"_s)->text(), QString::fromUtf8(c.hint));

        clickHeld(u"station_lock_suspend"_s);
        QWidget* pad = waitFor(u"quarn_station_lock"_s);
        for (const char* key : { "station_suspend_cancel", "station_suspend_confirm" }) {
            QWidget* button = waitFor(QString::fromLatin1(key));
            ASSERT_TRUE(button) << key;
            EXPECT_TRUE(waitUntil([&] {
                const QRect where(button->mapTo(pad, QPoint(0, 0)), button->size());
                return pad->rect().contains(where)
                    && button->visibleRegion().boundingRect() == button->rect();
            })) << key
                << " is not in view whole";
        }
        program.reset();
    }
}
