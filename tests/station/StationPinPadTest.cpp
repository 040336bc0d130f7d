// The station's PIN pad: digits from keys and keyboard, the running check, refusals and closing.
#include "station/StationPinPad.h"

#include "core/async/NextEmission.h"
#include "core/rpc/StationServerError.h"
#include "kit/kiosk/QuarnPinPadKey.h"
#include "station/StationPinDialog.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The owner's submit action: records the digits and holds until the test answers.
struct PinCheck {
    // One entry for each submission, so its size also tells how often the pad submitted.
    QList<QList<int>> received;
    QTimer answer;
    // Empty means that the check passes. It is read after the wait, so a test may set it at any
    // point before the answer arrives.
    std::optional<StationErrorKind> refuse;
    std::optional<int> attemptsLeft;

    PinCheck() { answer.setSingleShot(true); }

    // The action keeps a pointer to this object, so the PinCheck has to outlive every check that
    // is still waiting.
    StationPinSubmit action()
    {
        return [this](const QList<int>& digits) -> QCoro::Task<void> {
            // Copied before the first suspension: the parameter is a reference, and the pad clears
            // its digits as soon as it has submitted.
            QList<int> copy;
            for (int d : digits)
                copy.append(d);
            received.append(copy);
            co_await nextEmission(&answer, &QTimer::timeout);
            if (refuse)
                throw StationServerError(*refuse, attemptsLeft);
        };
    }
    // Call it after the digits are submitted, since a timeout with no check waiting is lost. The
    // timer fires from the event loop and not inside this call, so the test has to process events
    // before it sees the answer.
    void release() { answer.start(0); }
};

// Puts the attempts into the text so that a test can see they reached the pad: 2 left gives
// "refused 2", and no number gives "refused -1".
QString errorText(const QObject*, const StationServerError& e)
{
    return u"refused %1"_s.arg(e.attemptsLeft().value_or(-1));
}

struct PadFixture : ::testing::Test {
    KitTestHost host;
    PinCheck check;
    // Counters and not flags, so a callback that runs twice shows up as 2.
    int done = 0;
    int cancelled = 0;
    StationPinPad* pad = nullptr;

    // Without withCancel the cancel action stays empty, which the pad takes as having no way to
    // cancel. The pad is a child of the host's root; a test that wants a second one deletes the
    // first.
    StationPinPad* make(bool withCancel)
    {
        StationPinPad::Inputs in;
        in.title = u"KOWALSKA Anna"_s;
        in.onSubmit = check.action();
        in.errorText = errorText;
        in.onDone = [this] { ++done; };
        if (withCancel)
            in.onCancel = [this] { ++cancelled; };
        pad = host.add(new StationPinPad(std::move(in), &host.root));
        host.show();
        pad->setFocus();
        return pad;
    }
    void type(const QString& keys) { QTest::keyClicks(pad, keys); }
    kit::QuarnPinPadKey* key(const QString& name) { return pad->findChild<kit::QuarnPinPadKey*>(name); }
    QString shownError() { return pad->findChild<QLabel*>(u"station_pin_error"_s)->text(); }
    bool spinnerShown() { return pad->findChild<QWidget*>(u"station_pin_busy"_s)->isVisible(); }
};

TEST_F(PadFixture, TypedDigitsAndBackspaceFillTheDots)
{
    make(true);
    type(u"12345"_s);
    QTest::keyClick(pad, Qt::Key_Backspace);
    QTest::keyClick(pad, Qt::Key_Backspace);
    // Five digits less two gives 3. The entry never reached six, so nothing was submitted.
    EXPECT_EQ(pad->entry().digitCount(), 3);
    EXPECT_TRUE(check.received.isEmpty());
}

// Keys that are not digits leave the entry alone; the keypad's digits count like the digit row's.
TEST_F(PadFixture, OnlyDigitKeysCount)
{
    make(true);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    // The expected numbers are running totals, because the entry is not cleared between cases:
    // five keys leave it at 0, then the keypad's 7 makes 1 and the 0 makes 2. Keypad Enter shows
    // that the modifier alone does not make a digit.
    const Case cases[] = {
        { Qt::Key_A, {}, 0 },
        { Qt::Key_Return, {}, 0 },
        { Qt::Key_Enter, Qt::KeypadModifier, 0 },
        { Qt::Key_F5, {}, 0 },
        { Qt::Key_Space, {}, 0 },
        { Qt::Key_7, Qt::KeypadModifier, 1 },
        { Qt::Key_0, {}, 2 },
    };
    for (const Case& c : cases) {
        QTest::keyClick(pad, c.key, c.modifiers);
        EXPECT_EQ(pad->entry().digitCount(), c.expected) << int(c.key);
    }
}

TEST_F(PadFixture, TheSixthDigitSubmitsOnceAndTheKeysRestWhileTheCheckRuns)
{
    make(true);
    for (const char* name : { "station_pin_1", "station_pin_2", "station_pin_3" })
        QTest::mouseClick(key(QString::fromLatin1(name)), Qt::LeftButton, {},
            key(QString::fromLatin1(name))->rect().center());
    // Three taps and three typed digits fill the same entry, and the sixth submits without Enter.
    type(u"450"_s);
    ASSERT_EQ(check.received.size(), 1);
    EXPECT_EQ(check.received[0], (QList<int> { 1, 2, 3, 4, 5, 0 }));
    // The digits are gone from the pad at once.
    EXPECT_EQ(pad->entry().digitCount(), 0);
    EXPECT_TRUE(pad->entry().busy());
    EXPECT_TRUE(spinnerShown());
    for (const char* name : { "station_pin_6", "station_pin_0", "station_pin_back", "station_pin_cancel" })
        EXPECT_FALSE(key(QString::fromLatin1(name))->isEnabled()) << name;
    // Six digits would be a whole second PIN, so a pad that still listened would submit again and
    // the size below would be 2.
    type(u"666666"_s);
    QTest::keyClick(pad, Qt::Key_Escape);
    EXPECT_EQ(pad->entry().digitCount(), 0);
    EXPECT_EQ(check.received.size(), 1);
    EXPECT_EQ(cancelled, 0);

    check.release();
    ASSERT_TRUE(waitUntil([&] { return done == 1; }));
    EXPECT_FALSE(pad->entry().busy());
    EXPECT_TRUE(key(u"station_pin_6"_s)->isEnabled());
}

TEST_F(PadFixture, ARefusalShowsItsTextUntilTheNextDigit)
{
    make(true);
    check.refuse = StationErrorKind::pinInvalid;
    check.attemptsLeft = 2;
    type(u"999999"_s);
    check.release();
    // Waits for the busy state to end, because onDone is not called after a refusal and waiting
    // for it would time out.
    ASSERT_TRUE(waitUntil([&] { return !pad->entry().busy(); }));
    EXPECT_EQ(shownError(), u"refused 2"_s);
    EXPECT_EQ(pad->entry().digitCount(), 0);
    EXPECT_EQ(done, 0);
    type(u"1"_s);
    EXPECT_EQ(shownError(), QString());
    // The digit that clears the message also counts as the first of the next try.
    EXPECT_EQ(pad->entry().digitCount(), 1);
}

TEST_F(PadFixture, EscapeCancelsOnlyWithACancelAction)
{
    make(false);
    // The cancel key is present even without an action, but disabled.
    EXPECT_FALSE(key(u"station_pin_cancel"_s)->isEnabled());
    QTest::keyClick(pad, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 0);

    delete pad;
    make(true);
    QTest::keyClick(pad, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(PadFixture, APadClosedDuringTheCheckIgnoresTheAnswer)
{
    make(true);
    type(u"123456"_s);
    ASSERT_TRUE(pad->entry().busy());
    // Deleted while the check is suspended. The check belongs to the fixture and lives on, so its
    // answer arrives when there is no pad left to take it.
    delete pad;
    pad = nullptr;
    check.release();
    // Gives the timer its turn; without this the count would be 0 merely because no answer had
    // come yet.
    drainEvents();
    EXPECT_EQ(done, 0);
}

TEST(PinPadKey, AKeyWithoutActionIsMutedAndIgnoresPresses)
{
    KitTestHost host;
    int presses = 0;
    auto* key = host.add(new kit::QuarnPinPadKey(u"5"_s, u"station_pin_5"_s, {}, false, &host.root));
    host.show();
    QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(key->isEnabled());
    EXPECT_EQ(key->size(), QSize(84, 68));
    const QColor muted = kit::zelmorColorsOf(key).textSecondary;
    const QImage image = key->grab().toImage();
    bool mutedInk = false;
    // One pixel of exactly the muted colour is enough. Smoothed glyph edges blend with the
    // background, so the search looks for a fully inked pixel, and both loops stop at the first
    // hit.
    for (int y = 0; y < image.height() && !mutedInk; ++y)
        for (int x = 0; x < image.width() && !mutedInk; ++x)
            mutedInk = QColor(image.pixel(x, y)) == muted;
    EXPECT_TRUE(mutedInk);

    // Giving the key an action is all it takes to enable it.
    key->setAction([&] { ++presses; });
    QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    EXPECT_EQ(presses, 1);
    // The six of space beside the key take no taps.
    QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(2, 30));
    EXPECT_EQ(presses, 1);
}

// The dialog closes with true after a passed check and with false after cancel; neither Escape
// during a check nor a tap beside it closes it.
TEST(PersonPinDialog, ClosesOnlyThroughThePad)
{
    KitTestHost host;
    host.show();
    PinCheck check;
    bool finished = false;
    bool result = false;
    // The coroutine reaches the test's variables through this closure, so the lambda is a named
    // local that outlives both runs.
    auto run = [&]() -> QCoro::Task<void> {
        result
            = co_await openPersonPinDialog(&host.root, u"Anna"_s, u"Instructor"_s, check.action(), errorText);
        finished = true;
    };
    QCoro::Task<void> task = run();
    // A QCoro task starts at once and runs to its first suspension, so the dialog can be looked up
    // straight after run().
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), u"station_pin_dialog"_s);
    auto* pad = dialog->findChild<StationPinPad*>();
    ASSERT_NE(pad, nullptr);
    EXPECT_LE(pad->width(), 360);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClicks(pad, u"246802"_s);
    QTest::keyClick(pad, Qt::Key_Escape);
    // Gives a wrongly accepted close time to take effect before the flag is read.
    drainEvents();
    EXPECT_FALSE(finished);
    check.release();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_TRUE(result);
    ASSERT_EQ(check.received.size(), 1);

    // Both runs write the same two variables. The result is still true from the first, so the
    // false below must come from the cancel.
    finished = false;
    QCoro::Task<void> second = run();
    QDialog* again = openDialog();
    ASSERT_NE(again, nullptr);
    QTest::keyClick(again->findChild<StationPinPad*>(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(result);
}

} // namespace
