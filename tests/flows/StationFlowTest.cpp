// A station computer over FakeBackend, driven through the real screens: the person picker, the PIN
// with its proof over the server's nonce, the station's cash desk, the idle lock and the lock pad,
// the pause of the station and its removal.

#include "flows/RootFlowFixture.h"
#include "shell/rootapp/ActivityTicker.h"
#include "station/StationPinPad.h"

#include <QDialog>
#include <QJsonArray>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct StationFlow : RootFlowFixture {
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();

    void SetUp() override
    {
        makeStation();
        server.onRpc(u"quarn_station_people"_s, stationfx::people({ stationfx::person(u"person-7"_s) }));
        server.onRpc(u"quarn_station_challenge"_s, QJsonObject { { u"nonce"_s, u"n0nce-abc"_s } });
        server.onRpc(u"quarn_station_unlock"_s, QJsonObject { { u"resume_token"_s, u"resume-1"_s } });
        server.onRpc(u"quarn_station_lock"_s, stationfx::ok());
        server.onRpc(u"quarn_station_self_block"_s, stationfx::ok());
        server.onRpc(u"lodan_venue_list"_s,
            QJsonObject { { u"rank"_s, 1 },
                { u"venues"_s,
                    QJsonArray {
                        QJsonObject { { u"venue_id"_s, u"ven-1"_s }, { u"name"_s, u"Range"_s } } } } });
        startRoot({ stationClockProvider.overrideWithValue(
                        StationSessionController::Clock([this] { return now; })),
            idleCheckIntervalProvider.overrideWithValue(std::optional<std::chrono::milliseconds>(20ms)) });
    }
    void typePin(QWidget* pad) { QTest::keyClicks(pad, u"482915"_s); }
    template<class S> bool stationIs() { return std::holds_alternative<S>(station()->state()); }
    QDialog* confirm()
    {
        QDialog* question = openDialog();
        if (question)
            QTest::mouseClick(question->findChild<QPushButton*>(u"quarn_confirm_ok"_s), Qt::LeftButton);
        return question;
    }
};

} // namespace

TEST_F(StationFlow, APersonTakesTheStationLocksItComesBackPausesItAndTheStationIsRemoved)
{
    ASSERT_TRUE(waitFor(u"quarn_station_picker"_s));

    // The person's tile opens the PIN dialog; six digits unlock with the proof over the nonce.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    QTest::mouseClick(shown(u"station_person_person-7"_s), Qt::LeftButton);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), u"station_pin_dialog"_s);
    typePin(dialog->findChild<StationPinPad*>());
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    EXPECT_EQ(server.lastRpc(u"quarn_station_challenge"_s).json(),
        (QJsonObject { { u"p_person"_s, u"person-7"_s }, { u"p_helper"_s, QJsonValue(QJsonValue::Null) } }));
    EXPECT_EQ(server.lastRpc(u"quarn_station_unlock"_s).json().value(u"p_proof"_s).toString(),
        u"b69be5e7eeb1f6014c20f17dc5c94f306da0d576b119a2c9170e042b71df45ed"_s);
    ASSERT_TRUE(waitFor(u"quarn_station_cashier"_s));
    EXPECT_TRUE(waitFor(u"station_venue_st-1_person-7"_s));
    EXPECT_TRUE(waitFor(u"venue-pool-ven-1"_s));

    // Six idle minutes lock the station; the lock pad lies over the cash desk, which stays.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s, true)));
    now += 6min;
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationLocked>(); }));
    ASSERT_TRUE(waitFor(u"quarn_station_lock"_s));
    EXPECT_TRUE(root->findChild<QWidget*>(u"station_venue_st-1_person-7"_s));
    EXPECT_FALSE(root->findChild<QWidget*>(u"station_venue_st-1_person-7"_s)->isEnabled())
        << "the cash desk takes no input while locked";

    // The PIN on the lock pad brings the person back.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s)));
    typePin(shown(u"station_lock_pad_person-7"_s));
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationUnlocked>(); }, 20s));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"quarn_station_lock"_s); }));

    // Locked again and paused from the lock pad: the station is blocked.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"person-7"_s, true)));
    now += 6min;
    ASSERT_TRUE(waitFor(u"station_lock_suspend"_s));
    QTest::mouseClick(shown(u"station_lock_suspend"_s), Qt::LeftButton);
    server.onRpc(u"quarn_station_context"_s, stationfx::context(QJsonValue(), u"suspended"_s));
    ASSERT_TRUE(waitFor(u"station_suspend_confirm"_s));
    QTest::mouseClick(shown(u"station_suspend_confirm"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor(u"quarn_station_blocked"_s));
    EXPECT_FALSE(server.requestsTo(FakeBackend::rpcPath(u"quarn_station_self_block"_s)).isEmpty());

    // Removing the station asks, then the computer is no station any more.
    keys->entries.insert(u"zelmor_quarn_station_session"_s, u"{}"_s);
    ASSERT_TRUE(waitFor(u"station_blocked_remove"_s));
    QTest::mouseClick(shown(u"station_blocked_remove"_s), Qt::LeftButton);
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(waitUntil([&] { return stationIs<StationAbsent>(); }));
    EXPECT_FALSE(keys->entries.contains(u"zelmor_quarn_station_session"_s));
    EXPECT_TRUE(waitUntil([&] { return root->chooser()->screen() != RootScreen::stationHome; }));
}
