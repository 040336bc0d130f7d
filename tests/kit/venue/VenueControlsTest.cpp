// The stateless venue controls, found by key and driven with the mouse and keyboard.
#include "kit/venue/KitTextField.h"
#include "kit/venue/LodanAlertBox.h"
#include "kit/venue/LodanCards.h"
#include "kit/venue/LodanChoiceChips.h"
#include "kit/venue/LodanDateField.h"
#include "kit/venue/LodanRows.h"
#include "kit/venue/LodanSearchField.h"
#include "kit/venue/LodanSelect.h"
#include "kit/venue/LodanStyle.h"
#include "kit/venue/LodanSwitch.h"
#include "kit/venue/LodanText.h"
#include "kit/venue/VenueKpiTile.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;

namespace {

// Clicks the middle of the widget's own rect, so the widget needs its final geometry first; that
// is why the tests show the host before tapping. The press and release go straight to the widget
// before this returns, and a disabled widget drops them.
void tap(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The first value of each pair ends up as the tail of a chip's key ("venue-pay-doc-" + "invoice"),
// and the order matters too: the selection test reads receipt as chip 0 and invoice as chip 1.
QList<LodanChoiceOption<QString>> docOptions()
{
    return { { "receipt", "Receipt" }, { "invoice", "Invoice" } };
}

// Sets the label alone and leaves the enabled flag at its default, so a select built from this
// with an empty callback is inert because of the callback and nothing else.
LodanSelectBase::Config kindConfig()
{
    LodanSelectBase::Config config;
    config.label = "Kind";
    return config;
}

} // namespace

// Every row starts with receipt selected and taps one chip, in a fresh host with a fresh result,
// so no report carries over from one row to the next.
TEST(KitVenueChips, TapsReportTheValueClearingOnlyWhenAllowed)
{
    struct Case {
        const char* name;
        bool enabled, allowClearing, withCallback;
        const char* tapKey;
        // Two levels keep "never called" apart from "called with no value". Tapping the selected
        // receipt with clearing allowed must give a filled outer optional around an empty inner
        // one.
        std::optional<std::optional<QString>> reported; // outer none: nothing reported
    };
    // The spelling of the last column matters: std::optional<QString>() fills the outer optional
    // with an empty inner one, while std::nullopt leaves the outer one empty.
    const Case cases[] = {
        { "other chip", true, false, true, "venue-pay-doc-invoice", std::optional<QString>("invoice") },
        { "selected, clearing", true, true, true, "venue-pay-doc-receipt", std::optional<QString>() },
        { "selected, no clearing", true, false, true, "venue-pay-doc-receipt", std::nullopt },
        { "disabled", false, true, true, "venue-pay-doc-invoice", std::nullopt },
        { "no callback", true, true, false, "venue-pay-doc-invoice", std::nullopt },
    };
    for (const Case& c : cases) {
        KitTestHost host;
        std::optional<std::optional<QString>> reported;
        LodanChoiceChipsBase::Config config;
        config.enabled = c.enabled;
        config.allowClearing = c.allowClearing;
        std::function<void(std::optional<QString>)> onChanged;
        // Without a callback the std::function stays empty, which is what the last row tests. With
        // one, assigning an empty v still fills the outer optional, so a clearing tap leaves a
        // trace.
        if (c.withCallback)
            onChanged = [&](std::optional<QString> v) { reported = v; };
        auto* chips = host.add(new LodanChoiceChips<QString>(docOptions(), QStringLiteral("receipt"),
            onChanged, config, [](const QString& v) { return QStringLiteral("venue-pay-doc-") + v; }));
        host.show();
        // The chip's object name comes from the key function passed above, applied to the option's
        // value.
        auto* chip = chips->findChild<LodanChip*>(c.tapKey);
        // An assertion rather than an expectation, because the chip is dereferenced next. A
        // failure ends the whole test, and the name tells which row it was.
        ASSERT_NE(chip, nullptr) << c.name;
        tap(chip);
        EXPECT_EQ(reported, c.reported) << c.name;
        // A chip is enabled only when the group is enabled and somebody listens: the "no callback"
        // row has enabled set to true and still expects a disabled chip.
        EXPECT_EQ(chip->isEnabled(), c.enabled && c.withCallback) << c.name;
    }
}

TEST(KitVenueChips, SelectionAndLabelWidths)
{
    KitTestHost host;
    auto* chips
        = host.add(new LodanChoiceChips<QString>(docOptions(), QStringLiteral("invoice"), [](auto) {}));
    EXPECT_FALSE(chips->chips()[0]->isSelected());
    EXPECT_TRUE(chips->chips()[1]->isSelected());
    // An empty selection set from code unselects the chip that was chosen at construction, without
    // a tap.
    chips->setSelected(std::nullopt);
    EXPECT_FALSE(chips->chips()[1]->isSelected());

    // The first argument switches to a width of 220. Otherwise the results fit the available width
    // less 34, held between 60 and 600: 300 gives 266, 50 would give 16 and is raised to 60, and
    // 5000 is cut to 600. Infinity, an unbounded width, must end at the same upper limit.
    EXPECT_EQ(choiceChipLabelWidth(true, 1000), 220);
    EXPECT_EQ(choiceChipLabelWidth(false, 300), 266);
    EXPECT_EQ(choiceChipLabelWidth(false, 50), 60);
    EXPECT_EQ(choiceChipLabelWidth(false, 5000), 600);
    EXPECT_EQ(choiceChipLabelWidth(false, std::numeric_limits<qreal>::infinity()), 600);
}

TEST(KitVenueSelect, ShowsTheMatchingLabelOrThePlaceholderMuted)
{
    KitTestHost host;
    const QList<LodanSelectOption<int>> options { { 1, "Adult" }, { 2, "Junior" } };
    LodanSelectBase::Config config;
    config.label = "Kind";
    config.placeholder = "Choose";
    // Value 2 is looked up among the options and shown by its label. The accessible name joins the
    // field's label and that text.
    auto* matched = host.add(new LodanSelect<int>(
        2, options, [](const int&) {}, config));
    EXPECT_EQ(matched->shownText(), "Junior");
    EXPECT_FALSE(matched->isUnmatched());
    EXPECT_EQ(matched->accessibleName(), "Kind: Junior");

    // 9 is not among the option values, so the placeholder stands in and the select counts as
    // unmatched.
    auto* unmatched = host.add(new LodanSelect<int>(
        9, options, [](const int&) {}, config));
    EXPECT_EQ(unmatched->shownText(), "Choose");
    EXPECT_TRUE(unmatched->isUnmatched());

    // With neither a value nor a placeholder the text is empty, yet the size hint must stay at
    // least 34 by 34 so the control doesn't collapse.
    config.placeholder.reset();
    auto* bare = host.add(new LodanSelect<int>(
        std::nullopt, options, [](const int&) {}, config));
    EXPECT_EQ(bare->shownText(), "");
    EXPECT_GE(bare->sizeHint().width(), 34);
    EXPECT_GE(bare->sizeHint().height(), 34);
}

TEST(KitVenueSelect, TapOpensTheMenuAndAChoiceIsReported)
{
    KitTestHost host;
    std::optional<int> chosen;
    LodanSelectBase::Config config;
    config.label = "Kind";
    auto* select = host.add(new LodanSelect<int>(
        1, { { 1, "Adult" }, { 2, "Junior" } }, [&](const int& v) { chosen = v; }, config));
    select->setObjectName("venue-kind-select");
    host.show();
    // Looked up by name from the root to show that a key set by the caller reaches the very widget
    // that takes the click.
    tap(host.root.findChild<QWidget*>("venue-kind-select"));
    // The menu is inspected while still open, so the tap has to open it without blocking until a
    // choice is made.
    QMenu* menu = select->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    // The current value, 1, is both ticked and the active row, so keyboard movement starts from
    // it.
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_EQ(menu->activeAction(), menu->actions()[0]);
    menu->actions()[1]->trigger();
    // Once the menu is done with its own signal.
    EXPECT_FALSE(chosen.has_value());
    // The report arrives through the event loop, so the test has to wait for it. Comparing the
    // optional with 2 is simply false while it is empty.
    EXPECT_TRUE(waitUntil([&] { return chosen == 2; }));
    // Triggering an action from code doesn't close its menu as a click would, so it is closed here
    // before more selects are shown.
    menu->close();

    config.enabled = false;
    auto* disabled = host.add(new LodanSelect<int>(
        1, { { 1, "Adult" } }, [&](const int& v) { chosen = v; }, config));
    // The second way to be inert: this select is not switched off, but its callback is empty.
    auto* inert = host.add(new LodanSelect<int>(1, { { 1, "Adult" } }, {}, kindConfig()));
    host.show();
    for (LodanSelectBase* s :
        { static_cast<LodanSelectBase*>(disabled), static_cast<LodanSelectBase*>(inert) }) {
        EXPECT_FALSE(s->isEnabled());
        tap(s);
        // Both selects must still have no menu after the tap, not merely a hidden one.
        EXPECT_EQ(s->menu(), nullptr);
    }
}

TEST(KitVenueDateField, OpensOnTodayWithinTheDefaultBoundsAndReportsThePickedDay)
{
    // A fixed clock makes the defaults exact: the field starts at now, and the lower bound is
    // midnight on 1 January 1900.
    const QDateTime now(QDate(2026, 3, 1), QTime(14, 20));
    const DateFieldBounds bounds = dateFieldBounds(std::nullopt, std::nullopt, std::nullopt, now);
    EXPECT_EQ(bounds.initial, now);
    EXPECT_EQ(bounds.first, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // 31,622,400 seconds is 366 days of 86,400 seconds, so the upper bound here falls on 2 March
    // 2027.
    EXPECT_EQ(bounds.last, now.addSecs(31'622'400));
    const QDateTime own(QDate(2026, 5, 5), QTime(9, 0));
    // Values given by the caller win over the defaults, and leaving one bound out doesn't disturb
    // the initial value.
    EXPECT_EQ(dateFieldBounds(own, own, own, now).first, own);
    EXPECT_EQ(dateFieldBounds(own, std::nullopt, own, now).initial, own);

    KitTestHost host;
    std::optional<QDateTime> changed;
    LodanDateField::Params params;
    params.label = "Day";
    params.onChanged = [&](const QDateTime& d) { changed = d; };
    auto* field = host.add(new LodanDateField(params));
    field->setObjectName("sch-form-day");
    host.show();
    // A field without a value shows no date, even though its calendar opens on today.
    EXPECT_EQ(field->dateText(), "");

    tap(field);
    QDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* calendar = dialog->findChild<QCalendarWidget*>();
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
    // Only the dates are compared, since the field read the clock a moment earlier than this line
    // does.
    EXPECT_EQ(calendar->maximumDate(), QDateTime::currentDateTime().addSecs(31'622'400).date());
    // Three days ahead is well inside the upper bound, so the calendar accepts it.
    calendar->setSelectedDate(QDate::currentDate().addDays(3));
    clickChild(dialog, "kit-date-picker-ok");
    // Lets the closing dialog deliver its result before the callback's value is checked.
    QApplication::processEvents();
    ASSERT_TRUE(changed);
    // The picked day is reported at midnight; the current time of day is not carried over.
    EXPECT_EQ(*changed, QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)));

    // Emptied first, so the day picked above can't be mistaken for a report from the cancelled
    // dialog.
    changed.reset();
    tap(field);
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    QApplication::processEvents();
    EXPECT_FALSE(changed);
}

TEST(KitVenueDateField, CompactFormHidesTheLabelAndWithoutACallbackItIsInert)
{
    KitTestHost host;
    LodanDateField::Params params;
    params.label = "Repeat until";
    params.accessibleLabel = "Repeat until (date)";
    params.value = QDateTime(QDate(2026, 1, 9), QTime(17, 0));
    params.compact = true;
    auto* field = host.add(new LodanDateField(params));
    host.show();
    // The day comes first, both day and month are padded to two digits, and the 17:00 of the value
    // is left out.
    EXPECT_EQ(field->dateText(), "09.01.2026");
    // The separate accessible label takes the place of the plain one, and the date goes into the
    // description.
    EXPECT_EQ(field->accessibleName(), "Repeat until (date)");
    EXPECT_EQ(field->accessibleDescription(), "09.01.2026");
    EXPECT_FALSE(field->isEnabled());
    tap(field);
    // Pending events are run first; otherwise a dialog opened a little later would slip past the
    // check.
    drainEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_GE(field->height(), 34);

    // The same parameters now get a callback, the full form and an explicit height, which the
    // laid-out field must keep exactly.
    params.onChanged = [](const QDateTime&) {};
    params.compact = false;
    params.height = 44;
    auto* sized = host.add(new LodanDateField(params));
    host.show();
    EXPECT_EQ(sized->height(), 44);
}

TEST(KitVenueSearchField, ClearButtonFollowsTheTextAndReportsEdits)
{
    KitTestHost host;
    int changes = 0, clears = 0;
    LodanSearchField::Params params;
    params.hintText = "Search the book";
    params.clearTooltip = "Clear search";
    params.onChanged = [&] { ++changes; };
    params.onClear = [&] { ++clears; };
    params.maxLength = 80;
    params.height = 34;
    auto* field = host.add(new LodanSearchField(params));
    field->setObjectName("venue-pool-search");
    host.show();
    EXPECT_EQ(field->height(), 34);
    QToolButton* clear = field->clearButton();
    // Visibility is only meaningful once the host is shown, because a child of a hidden window
    // always counts as hidden.
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(field->lineEdit()->maxLength(), 80);
    EXPECT_EQ(field->lineEdit()->placeholderText(), "Search the book");
    // The 20-high line sits in the middle of the field.
    EXPECT_EQ(field->lineEdit()->geometry().top(), 7);

    QTest::keyClicks(field->lineEdit(), "Nov");
    // One report for each keystroke, not one for the finished word.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(clear->toolTip(), "Clear search");
    tap(clear);
    EXPECT_EQ(clears, 1);
    // The caller empties the field after onClear. The count of changes stays at 3, so neither the
    // tap on the button nor setText is reported as an edit.
    field->setText({});
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(changes, 3);
}

TEST(KitVenueAlertBox, EmphasisAndTextStylesFollowTheLevelAndTitle)
{
    KitTestHost host;
    const LodanColors c = lodanColorsOf(&host.root);
    struct Case {
        LodanMessageLevel level;
        std::optional<bool> emphasis;
        bool expected;
    };
    // With no explicit emphasis the level decides, and of these three only error is emphasised. An
    // explicit value wins in both directions: info can be raised and error toned down.
    for (const Case& k :
        { Case { LodanMessageLevel::error, {}, true }, Case { LodanMessageLevel::warn, {}, false },
            Case { LodanMessageLevel::info, {}, false }, Case { LodanMessageLevel::info, true, true },
            Case { LodanMessageLevel::error, false, false } }) {
        // The box lives on the stack under a parent. It is destroyed at the end of each pass,
        // before the host, and so removes itself from the parent's children in time.
        LodanAlertBox box({ k.level, std::nullopt, "m", {}, nullptr, k.emphasis }, &host.root);
        EXPECT_EQ(box.isEmphasised(), k.expected);
        // The icon's colour follows the level alone, whether or not the box is emphasised.
        EXPECT_EQ(box.iconWidget()->color(), toneColors(c, k.level).text);
    }
    // Without a title the message is the main text, at size 14 in the primary colour. Under a
    // title it steps back to 13 and the secondary colour, as the next box shows.
    LodanAlertBox plain({ LodanMessageLevel::warn, std::nullopt, "Message", {}, nullptr, {} }, &host.root);
    EXPECT_EQ(plain.messageText()->style().size, 14);
    EXPECT_EQ(plain.messageText()->style().color, c.textPrimary);
    LodanAlertBox titled(
        { LodanMessageLevel::warn, QStringLiteral("Title"), "Message", { "one", "two" }, nullptr, {} },
        &host.root);
    EXPECT_EQ(titled.messageText()->style().size, 13);
    EXPECT_EQ(titled.messageText()->style().color, c.textSecondary);
    EXPECT_EQ(titled.titleText()->style().weight, 700);
    EXPECT_EQ(titled.lineTexts().size(), 2);
}

TEST(KitVenueEmptyState, LeavesOutAnEmptyTextAndKeysItsIcon)
{
    KitTestHost host;
    auto* withText
        = host.add(new LodanEmptyState(LodanGlyph::inbox, "Nobody here", QStringLiteral("Add a visit")));
    auto* bare = host.add(new LodanEmptyState(LodanGlyph::inbox, "Nobody here", QString()));
    host.show();
    EXPECT_NE(withText->findChild<QWidget*>("lodan-empty-icon"), nullptr);
    EXPECT_EQ(withText->findChild<QWidget*>("lodan-empty-icon")->size(), QSize(44, 44));
    ASSERT_NE(withText->bodyText(), nullptr);
    // An empty string creates no body label at all, which is why the pointer is null and the hint
    // below is shorter.
    EXPECT_EQ(bare->bodyText(), nullptr);
    EXPECT_LT(bare->sizeHint().height(), withText->sizeHint().height());
}

TEST(KitVenueTiles, TileRowPlansOneRowOrPairs)
{
    struct Case {
        int count;
        qreal width, breakpoint;
        QList<QList<int>> rows;
        bool narrow;
    };
    // A width equal to the breakpoint still gives one row. Below it tiles go in pairs, with an odd
    // one left alone. The narrow flag is a separate, lower threshold: 700 is already paired but
    // not narrow, while 600 is both.
    const Case cases[] = {
        { 1, 500, 880, { { 0 } }, true },
        { 4, 880, 880, { { 0, 1, 2, 3 } }, false },
        { 3, 700, 880, { { 0, 1 }, { 2 } }, false },
        { 4, 600, 880, { { 0, 1 }, { 2, 3 } }, true },
    };
    for (const Case& c : cases) {
        const TileRowPlan plan = planTileRow(c.count, c.width, c.breakpoint);
        EXPECT_EQ(plan.rows, c.rows) << c.count << " at " << c.width;
        EXPECT_EQ(plan.narrow, c.narrow);
    }
    EXPECT_EQ(planTileRow(4, 600, 880).columnGap, 10);
    EXPECT_EQ(planTileRow(4, 700, 880).rowGap, 12);
}

TEST(KitVenueTiles, KpiTilesReadTheRowsNarrowFlagUnlessDense)
{
    KitTestHost host;
    auto* plain = new VenueKpiTile({ "Present", "12", {}, LodanKpiEmphasis::normal, {}, false, false });
    auto* dense = new VenueKpiTile({ "Today", "30", {}, LodanKpiEmphasis::normal, {}, false, true });
    auto* odd = new VenueKpiTile({ "Cash", "1 200,00 zł", {}, LodanKpiEmphasis::warning, {}, false, false });
    auto* row = host.add(new LodanTileRow({ plain, dense, odd }, 880));
    // 1000 is above the breakpoint of 880, so the three tiles share one line; the first and last
    // having the same y confirms it.
    host.root.resize(1000, 400);
    host.show();
    EXPECT_FALSE(row->isNarrow());
    EXPECT_EQ(plain->valueFontSize(), 28);
    EXPECT_EQ(dense->valueFontSize(), 22);
    EXPECT_EQ(plain->y(), odd->y());

    host.root.resize(600, 600);
    // Lets any posted layout work finish, so the positions and fonts read below belong to the new
    // width.
    QApplication::processEvents();
    EXPECT_TRUE(row->isNarrow());
    // The plain tile drops from 28 to 22, the size the dense tile had from the start.
    EXPECT_EQ(plain->valueFontSize(), 22);
    // Below the breakpoint: a pair, then the odd tile alone at full width.
    EXPECT_EQ(plain->y(), dense->y());
    EXPECT_GT(odd->y(), plain->y());
    EXPECT_EQ(odd->width(), row->width());
    EXPECT_EQ(plain->height(), dense->height());
}

TEST(KitVenueToolbarRow, WrapsBelowItsBreakpoint)
{
    KitTestHost host;
    auto* a = new QWidget;
    a->setFixedWidth(200);
    auto* b = new QWidget;
    b->setFixedWidth(200);
    auto* print = new QWidget;
    print->setFixedWidth(80);
    // The fixed widths add up to 480, which fits in 900 but not in 400. Only widths are fixed, so
    // the row is free to set the heights.
    auto* row = host.add(new LodanToolbarRow({ a, b }, { print }, 700));
    host.root.resize(900, 300);
    host.show();
    EXPECT_FALSE(row->isStacked());
    const int h = int(controlHeightOf(&host.root));
    EXPECT_EQ(a->height(), h);
    EXPECT_EQ(a->y(), print->y());
    // QRect::right() is left + width - 1, so a widget flush with the row's right edge ends at
    // width - 1.
    EXPECT_EQ(print->geometry().right(), row->width() - 1);

    host.root.resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(row->isStacked());
    // Stacked order follows the arguments: a, then b, then the trailing widget, which keeps to the
    // right edge.
    EXPECT_GT(b->y(), a->y());
    EXPECT_GT(print->y(), b->y());
    EXPECT_EQ(print->geometry().right(), row->width() - 1);
}

TEST(KitVenueSwitch, ThumbSlidesToTheOnPosition)
{
    KitTestHost host;
    auto* sw = host.add(new LodanSwitch(false));
    host.show();
    QWidget* thumb = sw->findChild<QWidget*>("lodan-switch-thumb");
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(sw->findChild<QWidget*>("lodan-switch-track"), nullptr);
    EXPECT_EQ(thumb->geometry(), QRect(2, 2, 20, 20));
    sw->setValue(true);
    // The thumb moves over time, so this first waits for it to leave its starting x of 2.
    EXPECT_TRUE(waitUntil([&] { return thumb->x() > 2; }));
    // The final x is read only after the position has reached 1.0; sooner, the thumb could still
    // be on its way. It travels 20, from 2 to 22.
    QTRY_COMPARE_WITH_TIMEOUT(sw->position(), 1.0, 1000);
    EXPECT_EQ(thumb->x(), 22);
}

TEST(KitVenueStatusTile, InfoIsNeutralOnTheTile)
{
    // Colours come from a static function and a fixed palette, so no host or widget is needed.
    const LodanColors c = LodanColors::dark();
    const auto info = LodanStatusTile::colorsFor(c, LodanPillTone::info);
    EXPECT_EQ(info.bar, c.textSecondary);
    EXPECT_EQ(info.fill, c.surfaceRaised);
    EXPECT_EQ(info.border, c.border);
    EXPECT_EQ(LodanStatusTile::colorsFor(c, LodanPillTone::urgent).bar, c.danger);
    // The same tone keeps its info colour in the general lookup; the neutral look belongs to the
    // tile alone.
    EXPECT_EQ(toneColors(c, LodanPillTone::info).text, c.infoText);
}

TEST(KitTextField, HoldsItsLengthFormatsEditsAndShowsItsError)
{
    KitTestHost host;
    QStringList changes;
    QString submitted;
    KitTextFieldOptions options;
    options.key = "venue-pay-receipt";
    options.hintText = "e.g. 12/2026";
    options.onChanged = [&](const QString& t) { changes << t; };
    options.onSubmitted = [&](const QString& t) { submitted = t; };
    // The formatter gets the old and the proposed text, and its result is what the field keeps.
    // The old text is ignored here.
    options.inputFormatters = { [](const QString&, const QString& next) { return next.toUpper(); } };
    auto* field = host.add(buildKitTextField("Receipt number", 5, options));
    host.show();
    QLineEdit* edit = host.root.findChild<KitTextField*>("venue-pay-receipt")->lineEdit();
    QTest::keyClicks(edit, "ab12345");
    // Seven characters are typed into a field that holds five: the last two are dropped and the
    // rest upper-cased. Both the change and submit callbacks get this formatted text.
    EXPECT_EQ(field->text(), "AB123");
    EXPECT_EQ(changes.last(), "AB123");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(submitted, "AB123");
    EXPECT_EQ(edit->placeholderText(), "e.g. 12/2026");
    EXPECT_FALSE(field->errorLabel()->isVisible());
    field->setErrorText(QStringLiteral("Required"));
    EXPECT_TRUE(field->errorLabel()->isVisible());
    // The error is also marked on the inner line edit, not just shown in the label.
    EXPECT_TRUE(edit->property(kErrorProperty).toBool());

    KitTextFieldOptions secret;
    secret.obscure = true;
    secret.readOnly = true;
    auto* pin = host.add(buildKitTextField("PIN", 4, secret));
    EXPECT_EQ(pin->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(pin->lineEdit()->isReadOnly());
    // Read-only stops typing, not setText. The drawn text has one bullet per character, so four
    // digits show as four.
    pin->setText("1234");
    EXPECT_EQ(pin->lineEdit()->displayText(), QString(4, QChar(0x2022)));
}

TEST(KitTextField, TakesTheFieldStylesOfTheThemeItIsPlacedUnder)
{
    // Forms build their fields first and lay them out afterwards.
    KitTestHost host;
    KitTextFieldOptions options;
    options.errorText = QStringLiteral("Enter the receipt number");
    // The error text is already in the options, so its label is built before the field is placed
    // under the host and must still pick up the host's colours.
    auto* field = host.add(buildKitTextField("Receipt number", 40, options));
    host.show();
    const LodanColors c = lodanColorsOf(&host.root);
    // The text as drawn: the glyphs' solid pixels carry the text colour.
    const auto drawsIn = [](QLabel* label, const QColor& colour) {
        const QImage image = label->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Smoothed glyph edges are blended with the background, so an exact match needs at
                // least one solid pixel. rgb() leaves the alpha out of the comparison.
                if (image.pixelColor(x, y).rgb() == colour.rgb())
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(drawsIn(field->errorLabel(), c.dangerText));
    EXPECT_TRUE(drawsIn(field->labelWidget(), c.textSecondary));
    // Guards against a label drawn in the ordinary text colour instead of its own style.
    EXPECT_FALSE(drawsIn(field->labelWidget(), c.textPrimary));
    EXPECT_EQ(field->labelWidget()->font(), themeOf(&host.root)->field.floatingLabel13.font());
    EXPECT_GE(field->lineEdit()->minimumHeight(), int(controlHeightOf(&host.root)));
}

TEST(KitVenueText, ALineLimitCutsTheLastLineAndKeepsShortTextWhole)
{
    KitTestHost host;
    const TextStyle style = lodanTextStyle(&host.root, 14, 700, QColor(Qt::white));
    auto* text
        = host.add(new LodanText("Szkolenie dla początkujących z bardzo długą nazwą, która się nie mieści",
            style, LodanText::Mode::wrap));
    // At 1000 wide the text fits on one line, so this is the height of a single line box.
    const int line = text->heightForWidth(1000);
    // Checked before the limit is set: if the text needed only two lines at 120, the limit would
    // have nothing to cut and the checks below would prove nothing.
    ASSERT_GT(text->heightForWidth(120), 2 * line) << "unlimited, the text takes more lines";
    text->setMaximumLines(2);
    // A pixel of slack covers rounding, since the single line height was already rounded to an
    // integer before being doubled.
    EXPECT_NEAR(text->heightForWidth(120), 2 * line, 1) << "two line boxes";
    text->resize(120, text->heightForWidth(120));
    EXPECT_TRUE(text->isElided());
    // The limit of two lines still applies, but the wider text needs only one, so the cut must be
    // worked out again on resize.
    text->resize(1000, line);
    EXPECT_FALSE(text->isElided()) << "a text that fits is not cut";
}
