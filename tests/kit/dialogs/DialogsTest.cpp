// Confirm dialogs and date picks: what each returns for every way of closing it, focus, colours.
#include "kit/dialogs/ConfirmDialogs.h"
#include "kit/dialogs/DatePick.h"
#include "kit/dialogs/KitSnackBar.h"
#include "kit/dialogs/KitStandardTexts.h"
#include "kit/picker/QuarnPickerSheet.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "support/KitTestHost.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// The key goes to the widget that has the focus inside the dialog, or to the dialog itself when
// nothing in it does. A key that widget ignores, such as Escape on a push button, still travels up
// to the dialog.
void press(QDialog* d, Qt::Key key)
{
    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, key);
}

// The lookup needs both the object name and the type to match; it gives null otherwise, so a
// caller that uses the result at once relies on the button being there.
QPushButton* button(QDialog* d, const char* name)
{
    return d->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

// Each way of ending the dialog is a row with an action and the answer it must give. Only the
// click on the confirm button may give true; a rejected, closed or deleted dialog has to come out
// as false rather than leave the caller waiting.
TEST(KitConfirmDialogs, LodanConfirmIsTrueOnlyFromItsConfirmAction)
{
    KitTestHost host;
    host.show();
    struct Case {
        const char* name;
        std::function<void(QDialog*)> act;
        bool expected;
    };
    const Case cases[] = {
        { "confirm", [](QDialog* d) { clickChild(d, "lodan-confirm-ok"); }, true },
        { "cancel", [](QDialog* d) { clickChild(d, "lodan-confirm-cancel"); }, false },
        { "escape", [](QDialog* d) { press(d, Qt::Key_Escape); }, false },
        { "closed", [](QDialog* d) { d->close(); }, false },
        // Its window went away under it: the step awaiting it goes on as cancelled.
        { "destroyed", [](QDialog* d) { delete d; }, false },
        { "tap outside", [](QDialog* d) { QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(3, 3)); }, false },
        { "tap on the card",
            [](QDialog* d) {
                // The point (3, 3) is relative to the widget clicked: on the dialog it lies
                // outside the card, here it lies just inside the card's corner.
                QWidget* card = d->findChild<QWidget*>("kit-dialog-card");
                QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(3, 3));
                EXPECT_TRUE(d->isVisible());
                // The tap must leave the dialog open, so it is ended by hand. The false in this
                // row therefore comes from this call, and the visibility check above is what tests
                // the tap.
                d->reject();
            },
            false },
    };
    for (const Case& c : cases) {
        // Both button labels come before the message and the title comes last, all as plain
        // strings, so swapped arguments would still compile. The next test pins which text lands
        // where.
        const bool result
            = answer(showLodanConfirm(&host.root, "Keep", "Delete", "Delete the line?", "Storno"), c.act);
        EXPECT_EQ(result, c.expected) << c.name;
    }
}

TEST(KitConfirmDialogs, LodanConfirmShowsItsTextsAndTheDangerStyleWhenDestructive)
{
    KitTestHost host;
    host.show();
    // The colours are read from the same host the dialogs open over, so the expected values follow
    // its theme instead of being written out here.
    const LodanColors c = lodanColorsOf(&host.root);
    answer(
        showLodanConfirm(&host.root, "Keep", "Delete", "Delete the line?", "Storno", true), [&](QDialog* d) {
            EXPECT_EQ(d->findChild<QLabel*>("kit-dialog-title")->text(), "Storno");
            auto* message = d->findChild<QLabel*>("kit-dialog-message");
            EXPECT_EQ(message->text(), "Delete the line?");
            // A widget with no maximum set reports 16777215, so this fails unless the message has
            // been given a width limit of its own.
            EXPECT_LE(message->maximumWidth(), 440);
            QPushButton* ok = button(d, "lodan-confirm-ok");
            EXPECT_EQ(ok->text(), "Delete");
            // Bordered in dangerBorder at rest, danger under the pointer.
            EXPECT_TRUE(ok->styleSheet().contains(cssColor(c.dangerBorder)));
            // These searches show only that the hover rule and the colours occur somewhere in the
            // sheet. Which colour belongs to which state is checked on the ButtonStyle at the end
            // of the test.
            EXPECT_TRUE(ok->styleSheet().contains(QStringLiteral(":hover")));
            EXPECT_TRUE(ok->styleSheet().contains(cssColor(c.danger)));
            EXPECT_EQ(button(d, "lodan-confirm-cancel")->property(kKindProperty).toString(), "flat");
            d->reject();
        });
    // Without the last argument the dialog is not destructive: the confirm button is of the
    // "primary" kind and carries no style sheet of its own, so no danger colour is set on it
    // directly.
    answer(showLodanConfirm(&host.root, "Keep", "Save", "m", "t"), [&](QDialog* d) {
        EXPECT_EQ(button(d, "lodan-confirm-ok")->property(kKindProperty).toString(), "primary");
        EXPECT_TRUE(button(d, "lodan-confirm-ok")->styleSheet().isEmpty());
        d->reject();
    });

    // Here the style is checked as a value, state by state. The base entry is the look at rest,
    // and resolve gives the look for a named state.
    const ButtonStyle danger = lodanDangerButtonStyle(&host.root);
    EXPECT_EQ(danger.foreground.base, c.dangerText);
    EXPECT_EQ(danger.background.resolve(WidgetState::hovered), c.dangerTint);
    // Zero alpha means the button is see-through at rest, so the tint appears only with a state
    // such as hovered.
    EXPECT_EQ(danger.background.base.alpha(), 0);
    EXPECT_EQ(danger.border.resolve(WidgetState::disabled).color, c.border);
    EXPECT_EQ(danger.border.resolve(WidgetState::hovered).color, c.danger);
    EXPECT_EQ(danger.border.base.color, c.dangerBorder);
}

TEST(KitConfirmDialogs, LodanConfirmGivesTheFocusBack)
{
    KitTestHost host;
    auto* field = host.add(new QLineEdit);
    host.show();
    field->setFocus();
    // The field must really hold the focus first; otherwise the last check would say nothing about
    // focus being given back.
    ASSERT_TRUE(field->hasFocus());
    answer(showLodanConfirm(&host.root, "No", "Yes", "m", "t"),
        [](QDialog* d) { clickChild(d, "lodan-confirm-ok"); });
    // Focus changes still queued when the dialog closed are handled before the focus is read.
    QApplication::processEvents();
    EXPECT_TRUE(field->hasFocus());
}

// Unlike the Lodan dialog, the answer is an optional that holds true or is empty: cancelling does
// not give false. A caller must not expect an explicit "no". The field also stays without focus
// afterwards, where the Lodan dialog hands it back.
TEST(KitConfirmDialogs, QuarnConfirmGivesTrueOrNothingAndTakesTheKeyboardAway)
{
    KitTestHost host(buildQuarnDarkTheme());
    auto* field = host.add(new QLineEdit);
    host.show();
    field->setFocus();
    const ZelmorColors z = zelmorColorsOf(&host.root);

    auto confirmed = answer(showQuarnConfirm("Back", "End", &host.root, "End work?", "End"), [&](QDialog* d) {
        // The focus has to be gone while the dialog is still open, not just after it closes.
        EXPECT_FALSE(field->hasFocus());
        EXPECT_TRUE(button(d, "quarn-confirm-ok")->styleSheet().contains(cssColor(z.accentText)));
        clickChild(d, "quarn-confirm-ok");
    });
    EXPECT_EQ(confirmed, std::optional<bool>(true));

    // The last argument switches the confirm button from the accent text colour to the danger
    // colour.
    auto cancelled = answer(showQuarnConfirm("Back", "End", &host.root, "m", "t", true), [&](QDialog* d) {
        EXPECT_TRUE(button(d, "quarn-confirm-ok")->styleSheet().contains(cssColor(z.danger)));
        clickChild(d, "quarn-confirm-cancel");
    });
    EXPECT_EQ(cancelled, std::nullopt);

    auto dismissed = answer(showQuarnConfirm("Back", "End", &host.root, "m", "t"),
        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(dismissed, std::nullopt);
    // Pending events run first, so that a focus handed back late would be caught by the check
    // below.
    QApplication::processEvents();
    EXPECT_FALSE(field->hasFocus());
}

TEST(KitConfirmDialogs, NavConfirmHasTheFocusOnCancelSoEnterCancels)
{
    KitTestHost host(buildQuarnDarkTheme());
    host.show();
    // Enter must reach the cancel button and give false. If the confirm button were to act on
    // Enter instead, the answer would be true and the test would fail.
    const bool entered
        = answer(showNavConfirm(&host.root, "Sign out", "Sign out now?", "Sign out"), [](QDialog* d) {
              EXPECT_EQ(d->objectName(), "quarn_confirm_dialog");
              // The focus is settled only once the events of the opening have run, so they are
              // handled before it is looked at.
              QApplication::processEvents();
              QPushButton* cancel = button(d, "quarn_confirm_cancel");
              ASSERT_NE(cancel, nullptr);
              EXPECT_TRUE(cancel->hasFocus());
              EXPECT_EQ(cancel->text(), kitCancelText(d));
              EXPECT_GE(cancel->minimumHeight(), 44);
              EXPECT_GE(button(d, "quarn_confirm_ok")->minimumHeight(), 44);
              // The confirm action comes first in the row, then the cancel action.
              EXPECT_LT(button(d, "quarn_confirm_ok")->x(), cancel->x());
              QTest::keyClick(cancel, Qt::Key_Return);
          });
    EXPECT_FALSE(entered);

    // Space presses whichever button it is sent to, so this covers the second key that works a
    // focused button.
    EXPECT_FALSE(answer(showNavConfirm(&host.root, "Sign out", "m", "t"), [](QDialog* d) {
        QApplication::processEvents();
        QTest::keyClick(button(d, "quarn_confirm_cancel"), Qt::Key_Space);
    }));
    EXPECT_FALSE(answer(showNavConfirm(&host.root, "Sign out", "m", "t"),
        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }));
    EXPECT_TRUE(answer(showNavConfirm(&host.root, "Sign out", "m", "t"),
        [](QDialog* d) { clickChild(d, "quarn_confirm_ok"); }));
}

TEST(KitDatePick, APickIsTheDayAtMidnightAndCancelGivesNothing)
{
    KitTestHost host;
    host.show();
    // The three values have different times on purpose: only their days may set the calendar's
    // range and selection. The first day stays selectable although its value says 15:30.
    const QDateTime first(QDate(2024, 1, 1), QTime(15, 30));
    const QDateTime initial(QDate(2024, 3, 7), QTime(23, 59));
    const QDateTime last(QDate(2024, 12, 31), QTime(1, 0));

    auto picked = answer(pickDate(&host.root, first, initial, last), [](QDialog* d) {
        auto* calendar = d->findChild<QCalendarWidget*>("kit-date-picker-calendar");
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 7));
        EXPECT_EQ(calendar->minimumDate(), QDate(2024, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2024, 12, 31));
        calendar->setSelectedDate(QDate(2024, 5, 2));
        clickChild(d, "kit-date-picker-ok");
    });
    ASSERT_TRUE(picked);
    // The time of the initial value, 23:59, must not leak into the result: picking 2 May gives 2
    // May at 00:00.
    EXPECT_EQ(*picked, QDateTime(QDate(2024, 5, 2), QTime(0, 0)));
    // Two QDateTime values are equal when they mean the same instant, whatever their time spec, so
    // local time is checked separately.
    EXPECT_EQ(picked->timeSpec(), Qt::LocalTime);

    EXPECT_EQ(answer(pickDate(&host.root, first, initial, last),
                  [](QDialog* d) { clickChild(d, "kit-date-picker-cancel"); }),
        std::nullopt);
    EXPECT_EQ(answer(pickDate(&host.root, first, initial, last),
                  [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }),
        std::nullopt);
}

TEST(KitDatePick, TheDialogBuilderWrapsTheDialogAndTheKioskPickUsesTheKioskColours)
{
    KitTestHost host(buildQuarnLightTheme());
    auto* field = host.add(new QLineEdit);
    host.show();
    const QDateTime day(QDate(2000, 6, 1), QTime(12, 0));
    // The expectations inside the builder would pass unnoticed if it were never called; the
    // counter proves that it ran, and ran once.
    int built = 0;
    answer(pickDate(&host.root, day.addYears(-1), day, day.addYears(1),
               [&](QWidget* context, QDialog* dialog) {
                   ++built;
                   EXPECT_EQ(context, &host.root);
                   EXPECT_EQ(dialog->objectName(), "kit-date-picker");
               }),
        [](QDialog* d) { d->reject(); });
    EXPECT_EQ(built, 1);

    const ZelmorColors z = zelmorColorsOf(&host.root);
    // What the first dialog left in the event queue is handled before the field takes the focus,
    // so it cannot disturb the check that follows.
    QApplication::processEvents();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    auto kiosk = answer(pickKioskDate(&host.root, day.addYears(-1), day, day.addYears(1)), [&](QDialog* d) {
        // The dialog is looked up for its own theme, whose scheme must carry the kiosk's accent
        // and surface colours. A null theme would make the next lines dereference nothing, hence
        // the assertion.
        const ThemePtr theme = themeOf(d);
        ASSERT_TRUE(theme);
        EXPECT_EQ(theme->colorScheme.primary, z.accent);
        EXPECT_EQ(theme->colorScheme.onPrimary, z.onAccent);
        EXPECT_EQ(theme->colorScheme.surface, z.surface);
        // The calendar's own parts are drawn in those colours too, not the application's.
        QApplication::processEvents();
        auto* calendar = d->findChild<QCalendarWidget*>("kit-date-picker-calendar");
        // This is the object name Qt itself gives the bar inside QCalendarWidget, so the lookup
        // depends on Qt's internals and is asserted before use.
        auto* bar = calendar->findChild<QWidget*>("qt_calendar_navigationbar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->palette().color(QPalette::Highlight), z.accent);
        EXPECT_EQ(bar->palette().color(QPalette::HighlightedText), z.onAccent);
        auto* grid = calendar->findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->palette().color(QPalette::Highlight), z.accent);
        // The grid is compared with the calendar rather than with a fixed colour: the two must
        // share one background.
        EXPECT_EQ(grid->palette().color(QPalette::Base), calendar->palette().color(QPalette::Base));
        clickChild(d, "kit-date-picker-ok");
    });
    // Nothing was selected in this dialog, so confirming returns the initial day, with its 12:00
    // turned into 00:00.
    EXPECT_EQ(kiosk, QDateTime(QDate(2000, 6, 1), QTime(0, 0)));
    // The on-screen keyboard of the field stays closed after the pick.
    QApplication::processEvents();
    EXPECT_FALSE(field->hasFocus());
}

// A kiosk question, picker or date opens over a clear window: a message left on show would cover
// the sheet's lowest rows or seem to belong to the question.
TEST(KitKioskDialogs, TakeTheMessageOnShowAwayBeforeTheyOpen)
{
    KitTestHost host(buildQuarnDarkTheme());
    host.show();
    const QDateTime day(QDate(2024, 3, 7), QTime(0, 0));
    struct Case {
        const char* name;
        // The dialogs answer with different types. Each row wraps its own call and drops the
        // answer, so that one loop can drive them all.
        std::function<void(const std::function<void(QDialog*)>&)> open;
    };
    const Case cases[] = {
        { "confirm",
            [&](const auto& act) { answer(showQuarnConfirm("Back", "End", &host.root, "m", "t"), act); } },
        { "picker",
            [&](const auto& act) {
                answer(showQuarnPickerSheet(&host.root, { { "7", "Lane 7" } }, std::nullopt, "Lane"), act);
            } },
        { "date", [&](const auto& act) { answer(pickKioskDate(&host.root, day, day, day), act); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showSnackBar(&host.root, "Added 10", std::chrono::seconds(4), "kit_test_message");
        // If the message were missing from the start, its absence later would prove nothing.
        ASSERT_NE(host.root.findChild<QLabel*>("kit_test_message"), nullptr);
        // Starting from false, the check also fails when a dialog never opens and the action is
        // not run.
        bool messageGone = false;
        c.open([&](QDialog* d) {
            // The search runs while the dialog is open, and it wants the label gone from the
            // host's children, since a label that is merely hidden would still be found.
            messageGone = host.root.findChild<QLabel*>("kit_test_message") == nullptr;
            d->reject();
        });
        EXPECT_TRUE(messageGone);
    }
}

TEST(KitStandardTexts, FollowTheLanguageOfTheScope)
{
    QWidget root;
    // The scope is a child of root, which deletes it, and the texts are looked up through root.
    auto* scope = new LocalizationScope(QLocale(QLocale::Polish), LocalizationScope::allCatalogues(), &root);
    EXPECT_EQ(kitCancelText(&root), "Anuluj");
    EXPECT_EQ(kitSearchText(&root), "Szukaj");
    // The language changes on the existing scope, so the next lookup must give the new text
    // without a new scope or widget.
    scope->setLocale(QLocale(QLocale::German));
    EXPECT_EQ(kitCancelText(&root), "Abbrechen");
    scope->setLocale(QLocale(QLocale::Ukrainian));
    EXPECT_EQ(kitSearchText(&root), QString::fromUtf8("Пошук"));
}
