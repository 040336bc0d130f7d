/*
 * Drives the two PIN forms of the station through their widgets and checks what comes out at the
 * other end. The staff form runs with an overridden save function, so the hash it would store
 * lands in a list or the save fails on purpose. The helper dialog runs against scripted server
 * replies, with a real station controller behind it. Fields, buttons and notices are looked up by
 * object name, so those keys are part of what is tested. Overrides go into start(), and the people
 * reply has to be scripted before it. The last test needs no window: it checks QR parsing and the
 * input formatters directly.
 */
#include "station/StationPinSetup.h"

#include "kit/venue/KitTextField.h"
#include "shell/ShellFixture.h"
#include "station/StationCodeInput.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Gives an empty string both for a missing notice and for a hidden one, so a check for an expected
// text fails in either case.
QString noticeText(QWidget* root, const QString& key)
{
    auto* notice = root->findChild<QWidget*>(key);
    // Visibility is judged relative to root, so the answer does not depend on root itself being on
    // screen.
    if (!notice || !notice->isVisibleTo(root))
        return {};
    QString text;
    // Label texts are joined without a separator, which is why the tests look for a text with
    // contains() and not for equality.
    for (QLabel* label : notice->findChildren<QLabel*>())
        text += label->text();
    // A notice whose labels hold no text is read by its accessible name instead.
    if (text.isEmpty())
        text = notice->accessibleName();
    return text;
}

// The assertion needs a void function and leaves only this one: with a missing field the test is
// marked failed, but the caller runs on.
void type(QWidget* root, const QString& key, const QString& text)
{
    auto* field = root->findChild<kit::KitTextField*>(key);
    ASSERT_TRUE(field) << key.toStdString();
    // Cleared first, so the same field can be filled again in a loop; the text then arrives key by
    // key, as from a keyboard.
    field->lineEdit()->clear();
    QTest::keyClicks(field->lineEdit(), text);
}

struct PinSetupTest : ShellFixture {
    // Hashes handed to the overridden save function, in order; it stays empty as long as the form
    // refuses the PIN.
    QList<StationPinHash> saved;
    int done = 0;
    // Null until open() or the test itself builds the screen.
    StationPinSetupScreen* screen = nullptr;

    void open()
    {
        // The hash is taken by value, so it lives in the coroutine's own frame and not in the
        // caller's.
        start({ saveStaffPinProvider.overrideWithValue(
            SaveStaffPin([this](StationPinHash hash) -> QCoro::Task<void> {
                saved << hash;
                // Without a co_ keyword the lambda would be a plain function that has to return a
                // Task itself.
                co_return;
            })) });
        screen = host->add(new StationPinSetupScreen([this] { ++done; }, {}, &host->root));
        host->show();
    }
};

} // namespace

TEST_F(PinSetupTest, ThePinIsCheckedInOrderAndTheFieldsAreEmptiedOnceSaved)
{
    open();
    const AppLocalizations& t = appLocalizationsOf(screen);
    struct Case {
        const char* pin;
        const char* again;
        QString error;
    };
    // The rows show the order of the checks. 111111 against 222222 breaks two rules and must
    // report the simple PIN, not the mismatch. 482915 against 482916 passes the length and
    // simplicity checks and differs in the last digit, so only the mismatch is left to report.
    const Case cases[] = {
        { "12345", "12345", t.thePinMustHaveExactly6() },
        { "111111", "222222", t.thisPinIsTooSimpleAll() },
        { "123456", "123456", t.thisPinIsTooSimpleAll() },
        { "987654", "987654", t.thisPinIsTooSimpleAll() },
        { "482915", "482916", t.thePinsDoNotMatch() },
    };
    for (const Case& c : cases) {
        type(screen, u"station_setup_pin"_s, QString::fromLatin1(c.pin));
        type(screen, u"station_setup_again"_s, QString::fromLatin1(c.again));
        // Awaited directly, so the notice is up to date when the next line reads it.
        runTask(screen->submitPinSetup());
        EXPECT_TRUE(noticeText(screen, u"station_setup_error"_s).contains(c.error)) << c.pin;
        EXPECT_TRUE(saved.isEmpty());
    }
    auto* pinEdit = screen->findChild<kit::KitTextField*>(u"station_setup_pin"_s)->lineEdit();
    EXPECT_EQ(pinEdit->echoMode(), QLineEdit::Password);
    pinEdit->setText(u"482915"_s);
    screen->findChild<kit::KitTextField*>(u"station_setup_again"_s)->lineEdit()->setText(u"482915"_s);
    // The loop called submitPinSetup() itself; this round goes through the button, so its
    // connection is covered too.
    QTest::mouseClick(screen->findChild<QPushButton*>(u"station_setup_save"_s), Qt::LeftButton);
    // A click leaves no task to await, so the done callback marks the end. The long limit leaves
    // room for deriving a hash with 600000 iterations.
    ASSERT_TRUE(waitUntil([&] { return done == 1; }, std::chrono::seconds(20)));
    // Asserted, since the next lines index the first entry.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].iterations, 600000);
    EXPECT_FALSE(saved[0].salt.isEmpty());
    EXPECT_FALSE(saved[0].hash.isEmpty());
    EXPECT_TRUE(pinEdit->text().isEmpty());
    EXPECT_FALSE(screen->findChild<QPushButton*>(u"station_setup_save"_s)->isEnabled())
        << "busy until replaced";
}

TEST_F(PinSetupTest, AFailedSaveKeepsThePinsAndSaysSo)
{
    start({ saveStaffPinProvider.overrideWithValue(SaveStaffPin([](StationPinHash) -> QCoro::Task<void> {
        throw std::runtime_error("down");
        // Never reached, but it makes the lambda a coroutine: the exception is then kept in the
        // task and comes out where the task is awaited, not at the call.
        co_return;
    })) });
    screen = host->add(new StationPinSetupScreen([this] { ++done; }, {}, &host->root));
    host->show();
    type(screen, u"station_setup_pin"_s, u"482915"_s);
    type(screen, u"station_setup_again"_s, u"482915"_s);
    runTask(screen->submitPinSetup());
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(noticeText(screen, u"station_setup_error"_s)
                    .contains(appLocalizationsOf(screen).thePinCouldNotBeSaved()));
    // Both the text and the enabled button matter here: the user can press save again without
    // typing the PIN anew. After a successful save the fields are empty and the button stays off.
    EXPECT_EQ(screen->findChild<kit::KitTextField*>(u"station_setup_pin"_s)->text(), u"482915"_s);
    EXPECT_TRUE(screen->findChild<QPushButton*>(u"station_setup_save"_s)->isEnabled());
}

TEST_F(PinSetupTest, AHelperActivatesWithACodeThenAPin)
{
    makeStation();
    // Starts without a PIN; the same object is changed further down to script the reply that
    // follows the activation.
    QJsonObject helper { { u"kind"_s, u"helper"_s }, { u"helper_id"_s, u"h-1"_s },
        { u"first_name"_s, u"Ola"_s }, { u"last_name"_s, u"Lis"_s }, { u"role"_s, u"helper"_s },
        { u"has_pin"_s, false } };
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ helper }));
    start();
    auto controller = station();
    ASSERT_TRUE(std::holds_alternative<StationPickPerson>(controller->state()));
    // Copied out, so the person does not depend on the controller keeping this state.
    const StationPerson person = std::get<StationPickPerson>(controller->state()).people.first();
    host->show();
    auto* dialog = new HelperActivationDialog(&host->root, controller, person);
    dialog->show();
    const AppLocalizations& t = appLocalizationsOf(&host->root);

    // Lower case typed arrives as capitals, hyphens are dropped; seven characters stay in step 1.
    type(dialog, u"station_helper_code"_s, u"ab-12cd3"_s);
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_helper_code"_s)->text(), u"AB12CD3"_s);
    dialog->checkCode();
    EXPECT_EQ(dialog->step(), 1);
    EXPECT_TRUE(noticeText(dialog, u"station_helper_error"_s).contains(t.theCodeHas8CharactersCapital()));
    type(dialog, u"station_helper_code"_s, u"ab12cd34"_s);
    QTest::mouseClick(dialog->findChild<QPushButton*>(u"station_helper_next"_s), Qt::LeftButton);
    ASSERT_EQ(dialog->step(), 2);
    // Going to step 2 checks only the form of the code. The server first sees the code together
    // with the PIN.
    EXPECT_TRUE(server.requestsTo(FakeBackend::rpcPath(u"quarn_station_helper_set_pin"_s)).isEmpty());

    // A refused code goes back to step 1 with the code kept and the PINs emptied.
    server.onceRpc(u"quarn_station_helper_set_pin"_s, FakeReply::json(stationfx::refusal(u"bad_code"_s)));
    type(dialog, u"station_helper_pin"_s, u"482915"_s);
    type(dialog, u"station_helper_again"_s, u"482915"_s);
    runTask(dialog->submitHelperActivation());
    EXPECT_EQ(dialog->step(), 1);
    EXPECT_TRUE(noticeText(dialog, u"station_helper_error"_s).contains(t.wrongOrExpiredCodeAskThe()));
    EXPECT_EQ(dialog->findChild<kit::KitTextField*>(u"station_helper_code"_s)->text(), u"AB12CD34"_s);
    EXPECT_TRUE(dialog->findChild<kit::KitTextField*>(u"station_helper_pin"_s)->text().isEmpty());

    // The code again, then the PIN: sent with its hash, the people are fetched again.
    dialog->checkCode();
    // Answers the second try, after the refusal that was scripted for a single call.
    server.onRpc(u"quarn_station_helper_set_pin"_s, stationfx::ok());
    helper.insert(u"has_pin"_s, true);
    helper.insert(u"salt"_s, u"AAECAwQFBgcICQoLDA0ODw=="_s);
    helper.insert(u"iterations"_s, 600000);
    server.onRpc(u"quarn_station_people"_s, stationfx::people({ helper }));
    // Taken before the submit, so a larger count later proves a new fetch and not the one made at
    // start.
    const qsizetype peopleCalls = server.requestsTo(FakeBackend::rpcPath(u"quarn_station_people"_s)).size();
    // Set up before the key press that leads to the signal, so the emission cannot be missed.
    QSignalSpy finished(dialog, &QDialog::finished);
    type(dialog, u"station_helper_pin"_s, u"482915"_s);
    type(dialog, u"station_helper_again"_s, u"482915"_s);
    QTest::keyClick(
        dialog->findChild<kit::KitTextField*>(u"station_helper_again"_s)->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(finished.wait(20000));
    // The signal carries the dialog's result code; 1 is QDialog::Accepted.
    EXPECT_EQ(finished.first().first().toInt(), 1);
    const QJsonObject sent = server.lastRpc(u"quarn_station_helper_set_pin"_s).json();
    EXPECT_EQ(sent.value(u"p_helper"_s).toString(), u"h-1"_s);
    EXPECT_EQ(sent.value(u"p_code"_s).toString(), u"AB12CD34"_s);
    EXPECT_EQ(sent.value(u"p_iterations"_s).toInt(), 600000);
    EXPECT_GT(server.requestsTo(FakeBackend::rpcPath(u"quarn_station_people"_s)).size(), peopleCalls);
    EXPECT_EQ(controller->pendingSubjectId(), u"h-1"_s);
    delete dialog;
}

TEST(StationCodeInput, QrPayloadsAndFormatters)
{
    struct Case {
        QString text;
        std::optional<QString> code;
    };
    // The prefix matches in either case and outer blanks are cut, but the code keeps its own case:
    // the second row gives ab12, not AB12. A prefix followed by nothing or only blanks gives no
    // code, and neither does a bare code without the prefix.
    const Case cases[] = {
        { u"ZELMOR-STATION:AB12CD34"_s, u"AB12CD34"_s },
        { u"  zelmor-station:ab12  "_s, u"ab12"_s },
        { u"ZELMOR-STATION:"_s, std::nullopt },
        { u"ZELMOR-STATION:   "_s, std::nullopt },
        { u"ZELMOR-STATION: X"_s, u"X"_s },
        { u"AB12CD34"_s, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseStationCodeQr(c.text), c.code) << c.text.toStdString();
    // The hyphen, the blank and the non-ASCII letter are dropped and the rest is capitalised,
    // which leaves four characters of seven.
    EXPECT_EQ(stationCodeInputFormatter()(QString(), u"ab-1 2ż"_s), u"AB12"_s);
    // Full Unicode upper-casing would turn ß into SS and lengthen the text; here it stays, so nine
    // characters remain nine.
    EXPECT_EQ(upperCaseInputFormatter()(QString(), u"straße ab"_s), u"STRAßE AB"_s);
}
