/*
 * Drives the start screen as a user would, by typing and clicking, and judges it by its notices,
 * its dialogs and the requests that reached the fake server. A confirmed code either opens the
 * station registration or is redeemed through quarn_redeem_code, so the tests check that one
 * happened and the other did not. open() has to run first: it starts the shell with the given
 * overrides, waits for the pass to settle as gone and only then builds the screen. What the screen
 * asks of its surroundings is collected in `actions`, and error lines in `reports`.
 */
#include "station/QuarnStartScreen.h"

#include "core/errors/ErrorReporter.h"
#include "core/store/Preferences.h"
#include "core/store/StoredKeys.h"
#include "kiosk/QuarnPassController.h"
#include "kiosk/ShotQueue.h"
#include "kiosk/entrance/PassNoticeText.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/venue/KitTextField.h"
#include "scanner/CameraScannerPage.h"
#include "shell/ShellFixture.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Plays a scanner that ends at once with this value; an empty one is a cancelled scan. The
// parameter is taken by value so that it lives in the coroutine's own frame.
QCoro::Task<std::optional<QString>> scanGives(std::optional<QString> value)
{
    co_return value;
}

// `screen` is null until open() and belongs to the host, so after host.reset() it must not be used
// until open() has run again.
struct StartScreenTest : ShellFixture {
    QuarnStartScreen* screen = nullptr;
    QStringList actions;
    QStringList reports;

    StartScreenTest()
    {
        appErrorReporter().setSink([this](const QString& line) { reports << line; });
    }
    ~StartScreenTest() override
    {
        // The sink captures this fixture, so it has to go before the fixture does.
        appErrorReporter().setSink({});
        // A test that stops at a failed assertion can leave its modal dialog open, and that would
        // block the input of the next test.
        if (QWidget* open = QApplication::activeModalWidget())
            delete open;
    }

    void open(std::vector<ProviderOverride> overrides = {})
    {
        start(std::move(overrides));
        auto pass = scope->read(quarnPassProvider);
        // The pass state settles asynchronously; waiting for it gives the tests the same starting
        // point each time.
        ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<QuarnPassGone>(pass->state()); }));
        QuarnStartActions startActions;
        startActions.showAccountSignIn = [this] { actions << u"account"_s; };
        startActions.backToStation = [this] { actions << u"station"_s; };
        screen = host->add(new QuarnStartScreen(startActions, &host->root));
        host->show();
    }
    kit::KitTextField* field() const { return screen->findChild<kit::KitTextField*>(u"quarn_start_code"_s); }
    void typeAndConfirm(const QString& text)
    {
        // A refused code stays in the field, so without clearing it the new text would be added to
        // the old.
        field()->lineEdit()->clear();
        QTest::keyClicks(field()->lineEdit(), text);
        QTest::mouseClick(screen->findChild<QToolButton*>(u"quarn_start_confirm"_s), Qt::LeftButton);
        // Redeeming is asynchronous, so the checks after this call need the screen idle again.
        // Input that sends nothing leaves it idle and the wait ends at once.
        waitUntil([&] { return !screen->isBusy(); }, 10s);
    }
    // Gives an empty string both for a notice that does not exist and for one that is hidden.
    QString shownNotice(const QString& key) const
    {
        auto* notice = screen->findChild<kit::ZelmorNotice*>(key);
        return notice && notice->isVisibleTo(screen) ? notice->texts().join(u' ') : QString();
    }
    int redeems() const
    {
        // Counts over the whole test, not since the last step, so the expected numbers add up.
        return int(server.requestsTo(FakeBackend::rpcPath(u"quarn_redeem_code"_s)).size());
    }
    QWidget* shownButton(const QString& key) const
    {
        auto* button = screen->findChild<QWidget*>(key);
        return button && button->isVisibleTo(screen) ? button : nullptr;
    }
};

} // namespace

TEST_F(StartScreenTest, AStationCodeOpensTheRegistrationAndOtherCodesAreRedeemed)
{
    open();
    // Blanks send nothing.
    typeAndConfirm(u"   "_s);
    EXPECT_EQ(redeems(), 0);

    // A station payload with blanks around it and its prefix in lower case: the registration,
    // with the code written in.
    typeAndConfirm(u"  zelmor-station:AB12CD34 "_s);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->objectName(), u"station_register_dialog"_s);
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_register_code"_s)->text(), u"AB12CD34"_s);
    EXPECT_EQ(redeems(), 0);
    dialog->reject();
    ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));

    // A refused pass code: the notice of the pass state, the code kept in the field.
    server.onRpc(u"quarn_redeem_code"_s, stationfx::refusal(u"bad_code"_s));
    const AppLocalizations& t = appLocalizationsOf(screen);
    typeAndConfirm(u" WRONG1 "_s);
    // The code is sent without its blanks, while the field keeps the text just as it was typed.
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json().value(u"p_code"_s), u"WRONG1"_s);
    EXPECT_EQ(shownNotice(u"quarn_start_notice"_s), noticeText(t, PassEndNotice::badCode));
    EXPECT_EQ(field()->text(), u" WRONG1 "_s);

    // A code the server refuses with a reason the pass does not know is shown, not lost.
    server.onRpc(u"quarn_redeem_code"_s, stationfx::refusal(u"start_screen_unheard_of"_s));
    typeAndConfirm(u"ODD1"_s);
    EXPECT_EQ(shownNotice(u"quarn_start_notice"_s), noticeText(t, PassEndNotice::error));
    EXPECT_TRUE(field()->isEnabled());
    // Exactly one report: the bad_code refusal before it is an expected answer and must not have
    // been reported.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.first().contains(u"quarn_start.code"_s)) << reports.first().toStdString();

    // While a code is on its way, a station payload is ignored.
    server.onRpc(u"quarn_redeem_code"_s, FakeReply::json(stationfx::refusal(u"bad_code"_s)).after(300ms));
    // typeAndConfirm() would wait until the screen is idle again, but this part needs the 300 ms
    // in which the reply is still outstanding.
    auto* edit = field()->lineEdit();
    edit->setText(u"SLOW1"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(screen->isBusy());
    EXPECT_FALSE(field()->isEnabled());
    // The field is disabled now, so the payload is handed over by a direct call, as input that
    // does not come from the keyboard.
    runTask(screen->submitStartCode(u"ZELMOR-STATION:AB12CD34"_s));
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_TRUE(waitUntil([&] { return !screen->isBusy(); }, 10s));
    EXPECT_EQ(shownNotice(u"quarn_start_notice"_s), noticeText(t, PassEndNotice::badCode));
}

TEST_F(StartScreenTest, WithoutStationModeAStationPayloadIsRedeemedAsTyped)
{
    server.onRpc(u"quarn_redeem_code"_s, stationfx::refusal(u"bad_code"_s));
    open({ stationModeProvider.overrideWithValue(false) });
    EXPECT_FALSE(shownButton(u"quarn_start_station_code"_s));
    EXPECT_FALSE(shownButton(u"quarn_start_back_to_station"_s));
    typeAndConfirm(u" ZELMOR-STATION:AB12 "_s);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // With station mode off the prefix has no meaning: the whole text is sent as a pass code, with
    // only the outer blanks removed.
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json().value(u"p_code"_s), u"ZELMOR-STATION:AB12"_s);
}

TEST_F(StartScreenTest, TheUnsentCountIsReadAgainEachTimeTheScreenIsShown)
{
    open();
    EXPECT_TRUE(shownNotice(u"quarn_start_pending"_s).isEmpty());
    QuarnShotEntry entry;
    entry.entryId = u"e-1"_s;
    entry.visitId = u"v-1"_s;
    entry.ammoTypeId = u"a-1"_s;
    entry.delta = 5;
    // Writes the queue text straight into the preferences, so the screen is not told; only a fresh
    // read when it is shown again can find the entry.
    preferences->setText(QString::fromLatin1(kShotQueueKey), shotQueueText({ entry }));
    screen->hide();
    screen->show();
    EXPECT_EQ(shownNotice(u"quarn_start_pending"_s),
        appLocalizationsOf(screen).unsentEntriesWaitingOnThisDevice(1));
}

TEST_F(StartScreenTest, TheWaysOutFollowTheStation)
{
    open();
    ASSERT_TRUE(shownButton(u"quarn_start_station_code"_s));
    EXPECT_FALSE(shownButton(u"quarn_start_back_to_station"_s));
    EXPECT_FALSE(shownButton(u"quarn_start_scan"_s)) << "a computer types its codes";
    QTest::mouseClick(shownButton(u"quarn_start_station_code"_s), Qt::LeftButton);
    QDialog* dialog = openDialog();
    ASSERT_TRUE(dialog);
    // Opened by its button, the registration has no code to fill in, unlike after a typed payload.
    EXPECT_TRUE(dialog->findChild<kit::KitTextField*>(u"station_register_code"_s)->text().isEmpty());
    dialog->reject();
    ASSERT_TRUE(waitUntil([] { return !QApplication::activeModalWidget(); }));
    QTest::mouseClick(shownButton(u"quarn_start_account"_s), Qt::LeftButton);

    // A station present: back to it, and no registration from here.
    host.reset();
    // The host goes before the scope because its widgets use what the scope provides. `actions`
    // belongs to the fixture and survives, so the last check sees the clicks of both rounds.
    scope.reset();
    makeStation();
    open();
    EXPECT_FALSE(shownButton(u"quarn_start_station_code"_s));
    ASSERT_TRUE(shownButton(u"quarn_start_back_to_station"_s));
    QTest::mouseClick(shownButton(u"quarn_start_back_to_station"_s), Qt::LeftButton);
    EXPECT_EQ(actions, (QStringList { u"account"_s, u"station"_s }));
}

TEST_F(StartScreenTest, APhoneScansItsCode)
{
    server.onRpc(u"quarn_redeem_code"_s, stationfx::refusal(u"bad_code"_s));
    std::optional<QString> scanned = u"SCAN77"_s;
    // The scanner captures `scanned` by reference, so resetting it below turns the next scan into
    // a cancelled one without opening the screen again.
    open({ computerModeProvider.overrideWithValue(false),
        scannerPageProvider.overrideWithValue(ScannerPage([&](QWidget*) { return scanGives(scanned); })) });
    ASSERT_TRUE(shownButton(u"quarn_start_scan"_s));
    runTask(screen->scan());
    EXPECT_EQ(server.lastRpc(u"quarn_redeem_code"_s).json().value(u"p_code"_s), u"SCAN77"_s);
    scanned.reset();
    runTask(screen->scan());
    EXPECT_EQ(redeems(), 1) << "a cancelled scan does nothing";
}
