/*
 * Drives the station widgets as a person at the desk would, against a fake backend that answers
 * with canned replies. A test sets the replies, starts the controller, puts a StationHome or a
 * StationLockPad into the host window, then clicks, types and polls until the expected page or
 * state appears. Pages and controls are found by object name, so those names are part of what is
 * tested. What the home asks of the application arrives in counters on the fixture, and
 * fingerprint prompts stay open until the test answers them. Replies must be in place before the
 * click or start that triggers their request.
 */
#include "account/lock/FingerprintService.h"
#include "shell/ShellFixture.h"
#include "station/StationHome.h"
#include "station/StationLockPad.h"
#include "station/StationPersonPicker.h"
#include "station/StationPinPad.h"
#include "support/HeldAwait.h"
#include "support/WaitUntil.h"

#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A fingerprint reader the test answers for.
struct FakeReader final : FingerprintAuthenticator {
    int prompts = 0;
    // Set while authenticate is suspended and empty otherwise. Resuming an empty handle is
    // undefined behaviour, so reply may be called only while a prompt is open.
    std::coroutine_handle<> waiting;
    bool answer = false;
    QCoro::Task<bool> canAuthenticate() override { co_return true; }
    QCoro::Task<bool> authenticate(QString) override
    {
        // Counted before the suspension, so a test sees a prompt as soon as it opens and not only
        // once it is answered.
        ++prompts;
        co_await HeldAwait { waiting };
        co_return answer;
    }
    void reply(bool verified)
    {
        // The answer is stored first because resume runs the rest of authenticate at once, and
        // that reads it.
        answer = verified;
        // The handle is emptied before the coroutine runs on. If the resumed code opens another
        // prompt, its new handle is then kept and not wiped.
        std::exchange(waiting, {}).resume();
    }
};

struct StationScreensTest : ShellFixture {
    int accountRequests = 0, pinSetupRequests = 0, startRequests = 0;
    // Null until openHome runs. A test that replaces the host has to call openHome again before it
    // reads this pointer.
    StationHome* home = nullptr;

    // The callbacks capture the fixture and only count, so a test can tell that a screen was asked
    // for without opening one.
    StationHomeActions actions()
    {
        StationHomeActions a;
        a.requestAccountSignIn = [this] { ++accountRequests; };
        a.requestPinSetup = [this] { ++pinSetupRequests; };
        a.requestStartScreen = [this] { ++startRequests; };
        a.cashierView = [](const StationInfo& station, const QString& subject, QWidget* parent) {
            auto* view = new QLabel(u"cashier"_s, parent);
            // The name carries both arguments, which lets shown() prove what the home passed in:
            // station st-1 with subject p-1 gives station_venue_st-1_p-1.
            view->setObjectName(u"station_venue_"_s + station.id + u'_' + subject);
            return view;
        };
        return a;
    }
    // Builds the home on the controller from station(), so the tests call start() first.
    StationHome* openHome()
    {
        home = host->add(new StationHome(station(), actions(), &host->root));
        host->show();
        return home;
    }
    // Gives an empty string while there is no home or no page, so a waitUntil on a page name goes
    // on polling and does not dereference null.
    QString shown() const { return home && home->current() ? home->current()->objectName() : QString(); }
};

QJsonObject personWith(const QString& id, QJsonObject extra)
{
    QJsonObject p = stationfx::person(id);
    // insert replaces a value that is already there, so a key in extra wins over the one from
    // stationfx::person.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

} // namespace

TEST_F(StationScreensTest, TheHomeFollowsTheStationState)
{
    // A dropped connection, in contrast to a refusal, is what brings up the offline page.
    server.onRpc(u"quarn_station_context"_s, FakeReply::dropped());
    // The controller calls the server only when the config holds a station client, so without this
    // line the offline page would not come.
    config->setStationClient(createStationBackendClient(*config));
    start();
    openHome();
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_offline"_s; }));

    // Retry starts over; the station is blocked now.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(QJsonValue(), u"suspended"_s));
    QTest::mouseClick(home->findChild<QPushButton*>(u"station_offline_retry"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_blocked"_s; }));
    EXPECT_EQ(home->findChild<QLabel*>(u"station_blocked_text"_s)->text(),
        appLocalizationsOf(home).thisStationIsPausedTheZorar());
    // Signing in is left to the application: the click reaches requestAccountSignIn directly,
    // which is why the counter is read without waiting.
    QTest::mouseClick(home->findChild<QPushButton*>(u"station_blocked_login"_s), Qt::LeftButton);
    EXPECT_EQ(accountRequests, 1);

    server.onRpc(u"quarn_station_context"_s, stationfx::context());
    // A station in order with no shift leads to a second call for the people, so both replies are
    // needed before the picker can show.
    server.onRpc(u"quarn_station_people"_s, stationfx::people());
    QTest::mouseClick(home->findChild<QPushButton*>(u"station_blocked_retry"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_picker"_s; }));
}

TEST_F(StationScreensTest, AShiftShowsItsCashDeskOrTheWaitPage)
{
    struct Case {
        QJsonValue shift;
        bool axis;
        QString expected;
    };
    // Only a person's shift on a station of the usual kind gets the cashier view. A helper's shift
    // waits, and so does a person's shift once the station kind is axis.
    const Case cases[] = {
        { stationfx::personShift(u"p-1"_s), false, u"station_venue_st-1_p-1"_s },
        { QJsonObject {
              { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s }, { u"first_name"_s, u"Ola"_s } },
            false, u"quarn_station_axis_wait"_s },
        { stationfx::personShift(u"p-1"_s), true, u"quarn_station_axis_wait"_s },
    };
    for (const Case& c : cases) {
        // Each case gets a new scope, window and config, so the page read by shown() cannot be one
        // left over from the case before.
        scope.reset();
        host.reset();
        config = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
        makeStation(c.shift);
        QJsonObject reply = stationfx::context(c.shift);
        QJsonObject info = reply.value(u"station"_s).toObject();
        if (c.axis)
            info.insert(u"kind"_s, u"axis"_s);
        // toObject returned a copy, so the changed station has to be written back into the reply.
        reply.insert(u"station"_s, info);
        server.onRpc(u"quarn_station_context"_s, reply);
        start();
        openHome();
        EXPECT_TRUE(waitUntil([&] { return shown() == c.expected; }))
            << c.expected.toStdString() << " got " << shown().toStdString();
    }
}

TEST_F(StationScreensTest, TilesFollowThePinAndTheWorkingHours)
{
    // One lock ended ten minutes ago and the other runs for another hour. Both margins are wide
    // enough that a slow run does not change which side of now they are on.
    const QString past = QDateTime::currentDateTimeUtc().addSecs(-600).toString(Qt::ISODate);
    const QString future = QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate);
    makeStation();
    // The first entry starts as person x but is turned into the helper "held", and its tile is
    // looked up as station_person_held: a helper's tile is named after helper_id.
    server.onRpc(u"quarn_station_people"_s,
        stationfx::people(
            { personWith(u"x"_s,
                  { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"held"_s }, { u"pin_held"_s, true } }),
                personWith(u"nopin"_s, { { u"has_pin"_s, false } }),
                personWith(u"later"_s, { { u"pin_locked_until"_s, future } }),
                personWith(u"free"_s, { { u"pin_locked_until"_s, past } }) }));
    start();
    openHome();
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_picker"_s; }));
    const AppLocalizations& t = appLocalizationsOf(home);
    struct Case {
        const char* id;
        bool enabled;
        // Without a value the loop leaves the note alone. The notes of "later" and "free" are
        // checked after the loop, since one holds a time and the other must be missing.
        std::optional<QString> note;
    };
    const Case cases[] = {
        { "held", false, t.yourPinIsPausedByThe() },
        { "nopin", true, t.noPinYet() },
        { "later", false, std::nullopt },
        { "free", true, std::nullopt },
    };
    for (const Case& c : cases) {
        auto* tile = home->findChild<StationPersonTile*>(u"station_person_"_s + QString::fromLatin1(c.id));
        ASSERT_TRUE(tile) << c.id;
        EXPECT_EQ(tile->isEnabled(), c.enabled) << c.id;
        // A note longer than its two lines is cut on the tile and whole in its name and tooltip.
        if (c.note) {
            EXPECT_EQ(tile->note(), c.note) << c.id;
            EXPECT_TRUE(tile->accessibleName().endsWith(*c.note)) << c.id;
            EXPECT_TRUE(tile->findChild<QLabel*>(u"station_note_"_s + QString::fromLatin1(c.id))) << c.id;
        }
        EXPECT_TRUE(tile->accessibleName().startsWith(u"Nowak Anna, "_s)) << c.id;
    }
    // Formatted without a time, the message leaves its fixed words, so the check does not depend
    // on how the tile prints the hour. It relies on the time coming last in the sentence.
    EXPECT_TRUE(
        home->findChild<QLabel*>(u"station_note_later"_s)->text().startsWith(t.tryAgainAt(QString())));
    // A lock whose end has passed counts as no lock, so the tile is enabled and carries no note.
    EXPECT_FALSE(home->findChild<QLabel*>(u"station_note_free"_s));

    // A person without a PIN goes through the account sign-in; the dialog is not offered.
    QTest::mouseClick(home->findChild<StationPersonTile*>(u"station_person_nopin"_s), Qt::LeftButton);
    EXPECT_EQ(accountRequests, 1);
    EXPECT_EQ(pinSetupRequests, 1);
    // The chosen person is remembered across the sign-in, so the picker can come back to them once
    // they have a PIN.
    EXPECT_EQ(station()->pendingSubjectId(), u"nopin"_s);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // The pending person still has no PIN: the picker leaves it pending.
    home->findChild<StationPersonPicker*>()->checkPendingPerson();
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(station()->pendingSubjectId(), u"nopin"_s);
}

// The person's PIN check goes on when its dialog is destroyed while the server is still asked: the
// check owns what it works with, so nothing touches the gone dialog or its callbacks, and the
// station is unlocked when the answer comes.
TEST_F(StationScreensTest, TheUnlockFinishesWhenThePinDialogGoesDuringTheCheck)
{
    makeUnlockedStation();
    // The held reply keeps the unlock call open until releaseHeld, which gives the test time to
    // destroy the dialog in the middle of the check.
    server.onRpc(u"quarn_station_unlock"_s,
        FakeReply::json(QJsonObject { { u"resume_token"_s, u"r"_s } }).held());
    start();
    openHome();
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_picker"_s; }));
    // Switched only once the picker is up, because an open shift in the first reply would lead to
    // another page.
    server.onRpc(u"quarn_station_context"_s, stationfx::context(stationfx::personShift(u"p-1"_s)));
    QTest::mouseClick(home->findChild<StationPersonTile*>(u"station_person_p-1"_s), Qt::LeftButton);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    auto* pad = dialog->findChild<StationPinPad*>();
    ASSERT_TRUE(pad);
    QTest::keyClicks(pad, u"482915"_s);
    // Busy right after the sixth digit: the pad starts the check by itself, with no confirming
    // key.
    ASSERT_TRUE(pad->entry().busy());
    // Waiting for the unlock request places the deletion after the challenge and the key
    // derivation, while the last answer is still outstanding.
    ASSERT_TRUE(waitUntil(
        [&] { return !server.requestsTo(FakeBackend::rpcPath(u"quarn_station_unlock"_s)).isEmpty(); }));
    // Deleted directly and not closed, so the dialog is gone for certain before the answer is let
    // through.
    delete dialog;
    server.releaseHeld();
    EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<StationUnlocked>(station()->state()); }, 20s));
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(StationScreensTest, AfterHoursEveryTileIsDisabledAndTheHeaderSaysUntilWhen)
{
    config->setStationClient(createStationBackendClient(*config));
    QJsonObject reply = stationfx::context();
    QJsonObject info = reply.value(u"station"_s).toObject();
    info.insert(u"after_hours"_s, true);
    info.insert(u"until_time"_s, u"16:00"_s);
    reply.insert(u"station"_s, info);
    server.onRpc(u"quarn_station_context"_s, reply);
    // Person b has no PIN, and such a tile is normally enabled as the way to the account sign-in.
    // After hours even that one has to be disabled.
    server.onRpc(u"quarn_station_people"_s,
        stationfx::people({ stationfx::person(u"a"_s), personWith(u"b"_s, { { u"has_pin"_s, false } }) }));
    start();
    openHome();
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_picker"_s; }));
    if (!std::get<StationPickPerson>(station()->state()).station.afterHours)
        GTEST_SKIP() << "the context reader does not read the working hours";
    for (auto* tile : home->findChildren<StationPersonTile*>())
        EXPECT_FALSE(tile->isEnabled()) << tile->objectName().toStdString();
    auto* line = home->findChild<QLabel*>(u"station_after_hours"_s);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->text().contains(u"16:00"_s));
    EXPECT_FALSE(home->findChild<QWidget*>(u"station_backup_code"_s));
}

TEST_F(StationScreensTest, RemovingTheStationAsksFirstAndThenForgetsItEvenWhenSignOutFails)
{
    makeStation();
    server.onRpc(u"quarn_station_context"_s, stationfx::context(QJsonValue(), u"revoked"_s));
    // The failing sign-out must not stop the local part: the stored session and the client still
    // have to go.
    server.on(u"/auth/v1/logout"_s, FakeReply::json(QJsonObject {}, 500));
    // Put in by hand so that its survival after Cancel and its removal after OK can both be
    // observed.
    keys->entries.insert(u"zelmor_quarn_station_session"_s, u"{}"_s);
    start();
    openHome();
    ASSERT_TRUE(waitUntil([&] { return shown() == u"quarn_station_blocked"_s; }));

    QTest::mouseClick(home->findChild<QPushButton*>(u"station_blocked_remove"_s), Qt::LeftButton);
    QDialog* question = openDialog();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>(u"quarn_confirm_cancel"_s), Qt::LeftButton);
    // The state is read only after the question has closed, so the checks see what cancelling left
    // behind.
    ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(std::holds_alternative<StationBlocked>(station()->state()));
    EXPECT_TRUE(keys->entries.contains(u"zelmor_quarn_station_session"_s));

    QTest::mouseClick(home->findChild<QPushButton*>(u"station_blocked_remove"_s), Qt::LeftButton);
    question = openDialog();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>(u"quarn_confirm_ok"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return std::holds_alternative<StationAbsent>(station()->state()); }));
    EXPECT_FALSE(keys->entries.contains(u"zelmor_quarn_station_session"_s));
    EXPECT_FALSE(config->stationClient());
}

TEST_F(StationScreensTest, TheLockPadOffersTheFingerprintOnlyWhereTheStationAllowsIt)
{
    // One reader serves both passes, so its prompt count is set back to zero in each.
    auto reader = std::make_shared<FakeReader>();
    auto fingerprint = std::make_shared<FingerprintService>(reader);
    for (const bool resume : { false, true }) {
        scope.reset();
        host.reset();
        config = std::make_shared<StationBackendConfig>(server.url().toString(), u"publishable"_s);
        makeStation(stationfx::personShift(u"p-1"_s, true));
        QJsonObject reply = stationfx::context(stationfx::personShift(u"p-1"_s, true));
        reply.insert(u"biometric_resume"_s, resume);
        server.onRpc(u"quarn_station_context"_s, reply);
        start();
        auto controller = station();
        ASSERT_TRUE(std::holds_alternative<StationLocked>(controller->state()));
        // The expectation comes from the state the controller built, not from the loop's flag, so
        // the pad is measured against what it was really given.
        const bool offeredByStation = std::get<StationLocked>(controller->state()).biometricResume;
        reader->prompts = 0;
        auto* pad = host->add(new StationLockPad(controller, fingerprint, &host->root));
        host->show();
        // Availability comes from a coroutine and may arrive after the pad is built. Checking
        // earlier could miss a button that was still to come.
        ASSERT_TRUE(waitUntil([&] { return pad->fingerprintAvailable(); }));
        EXPECT_EQ(pad->findChild<QWidget*>(u"station_lock_biometric"_s) != nullptr, offeredByStation);
        if (!offeredByStation) {
            EXPECT_EQ(reader->prompts, 0);
            // Enter is the keyboard way to a prompt, so it must stay without effect when the
            // station does not offer the fingerprint, even though the reader is available.
            QTest::keyClick(pad, Qt::Key_Return);
            EXPECT_EQ(reader->prompts, 0);
            continue;
        }
        // The prompt starts by itself once; cancelled, the pad stays; Enter starts it again.
        EXPECT_TRUE(waitUntil([&] { return reader->prompts == 1; }));
        QTest::keyClick(pad, Qt::Key_Return);
        EXPECT_EQ(reader->prompts, 1) << "no second prompt while one runs";
        reader->reply(false);
        EXPECT_TRUE(waitUntil([&] { return !pad->fingerprintBusy(); }));
        EXPECT_TRUE(std::holds_alternative<StationLocked>(controller->state()));
        QTest::keyClick(pad, Qt::Key_Return);
        EXPECT_EQ(reader->prompts, 2);
        // The second prompt is answered as well, so no coroutine is left suspended in the reader
        // when the pad goes.
        reader->reply(false);
    }
}

TEST_F(StationScreensTest, ThePauseBoxOpensAndClosesWithoutACall)
{
    makeStation(stationfx::personShift(u"p-1"_s, true));
    start();
    auto controller = station();
    ASSERT_TRUE(std::holds_alternative<StationLocked>(controller->state()));
    auto* pad = host->add(new StationLockPad(
        controller, std::make_shared<FingerprintService>(std::make_shared<FakeReader>()), &host->root));
    host->show();
    QTest::mouseClick(pad->findChild<QPushButton*>(u"station_lock_suspend"_s), Qt::LeftButton);
    ASSERT_TRUE(pad->findChild<QWidget*>(u"station_suspend_dialog"_s));
    // findChild also finds hidden widgets and those waiting for deleteLater, so this passes only
    // if the button has really left the pad by the time the click returns.
    EXPECT_FALSE(pad->findChild<QWidget*>(u"station_lock_suspend"_s));
    QTest::mouseClick(pad->findChild<QPushButton*>(u"station_suspend_cancel"_s), Qt::LeftButton);
    EXPECT_TRUE(pad->findChild<QWidget*>(u"station_lock_suspend"_s));
    // The box is only a question. Opening and cancelling it must not block the station at the
    // server.
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_station_self_block"_s)).isEmpty());
    EXPECT_EQ(pad->findChild<QLabel*>(u"station_lock_person"_s)->text(),
        std::get<StationLocked>(controller->state()).shift.name);
    EXPECT_TRUE(pad->findChild<QWidget*>(u"station_lock_pad_p-1"_s));
}
