// The kiosk picker sheet: folding, filtering, the search field's threshold, marking and results.
#include "kit/kiosk/ZelmorButton.h"
#include "kit/picker/KitBottomSheet.h"
#include "kit/picker/PickerItems.h"
#include "kit/picker/PickerListModel.h"
#include "kit/picker/PickerListView.h"
#include "kit/picker/QuarnPickerSheet.h"
#include "kit/picker/ZelmorPickerSheet.h"
#include "kit/theme/ThemeStyleSheet.h"
#include "support/KitTestHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Exercises the picker at two levels. ZelmorPickerSheet is built directly to read filtering and
// marks back through its model, while showQuarnPickerSheet is run through answer(), whose lambda
// acts on the open dialog and whose return value is the user's choice. itemsOf uses each label's
// index as its value, so a row can still be traced to its source item after filtering has moved
// it. Results are optional strings: an empty string is a real choice, nullopt means nothing was
// chosen.
QList<PickerItem> itemsOf(const QStringList& labels)
{
    QList<PickerItem> items;
    for (int i = 0; i < labels.size(); ++i)
        items << PickerItem { QString::number(i), labels[i] };
    return items;
}

// Reads the rows through the model in display order, so it sees just what the current filter
// leaves.
QStringList shownLabels(const ZelmorPickerSheet& sheet)
{
    QStringList out;
    for (int row = 0; row < sheet.model()->rowCount(); ++row)
        out << sheet.model()->index(row).data().toString();
    return out;
}

// Taps the row that shows a value, as a user would.
void tapPickerRow(QDialog* dialog, const QString& value)
{
    auto* sheet = dialog->findChild<ZelmorPickerSheet*>();
    ASSERT_NE(sheet, nullptr);
    // Pending layout work has to run first, or the row's rectangle below could still be empty.
    QApplication::processEvents();
    const int row = sheet->model()->rowOfValue(value);
    ASSERT_GE(row, 0) << value.toStdString();
    const QRect rect = sheet->list()->visualRect(sheet->model()->index(row));
    ASSERT_FALSE(rect.isEmpty());
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list widget around it.
    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

TEST(KitPickerFold, FoldsOnlyThePolishAndGermanLetters)
{
    struct Case {
        const char* query;
        const char* label;
        bool found;
    };
    // Case and the Polish and German letters fold on both sides, while Czech and French accents
    // stay distinct, so "cafe" misses "Café". Blanks around a query are dropped, and a query of
    // nothing but blanks matches every label.
    const Case cases[] = {
        { "lodz", "Łódź", true },
        { "STRASSE", "Straße", true },
        { "ÄRGER", "ärger", true },
        { "zazolc gesla jazn", "Zażółć gęślą jaźń", true },
        { "cesky", "Český", false },
        { "cafe", "Café", false },
        { "  tor 2 ", "Tor 2", true },
        { "   ", "anything", true },
        { "", "anything", true },
    };
    for (const Case& c : cases) {
        // With a single item the filter returns one entry for a hit and none for a miss, so size()
        // == 1 is the verdict.
        const QList<PickerItem> items { { "v", QString::fromUtf8(c.label) } };
        EXPECT_EQ(filterPickerItems(items, QString::fromUtf8(c.query)).size() == 1, c.found) << c.query;
    }
    // Folding can lengthen a text: ß becomes two letters, so these six characters turn into seven.
    EXPECT_EQ(foldForPicker(QString::fromUtf8("ŁÓDŹ ß")), "lodz ss");
}

TEST(KitPickerSheet, SearchesOnlyListsOfMoreThanEightItems)
{
    KitTestHost host(buildQuarnDarkTheme());
    const QStringList eight { "a", "b", "c", "d", "e", "f", "g", "h" };
    ZelmorPickerSheet shortSheet("Lane", itemsOf(eight), std::nullopt, "Search", &host.root);
    EXPECT_EQ(shortSheet.searchField(), nullptr);

    // The ninth label crosses the threshold; the eight before it gave no search field at all.
    ZelmorPickerSheet sheet("Section", itemsOf(eight + QStringList { QString::fromUtf8("Łódź") }),
        std::nullopt, "Search", &host.root);
    QLineEdit* search = sheet.searchField();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->objectName(), "zelmor-picker-search");
    EXPECT_EQ(search->placeholderText(), "Search");
    EXPECT_EQ(search->maxLength(), 100);
    QTest::keyClicks(search, "LODZ");
    EXPECT_EQ(shownLabels(sheet), QStringList { QString::fromUtf8("Łódź") });
    // keyClicks adds to the text already there, so without clearing, the query would be "LODZzzz".
    // The later setText replaces the whole text and needs no clear.
    search->clear();
    QTest::keyClicks(search, "zzz");
    EXPECT_TRUE(shownLabels(sheet).isEmpty());
    search->setText("   ");
    EXPECT_EQ(shownLabels(sheet).size(), 9);
}

TEST(KitPickerSheet, MarksTheCurrentValueOnly)
{
    KitTestHost host(buildQuarnDarkTheme());
    const QList<PickerItem> items { { "", "No section" }, { "s1", "Pistol" }, { "s2", "Rifle" } };
    // Each call builds a fresh sheet on the stack, which leaves host.root's children again when
    // the lambda returns, so no mark carries over between cases.
    const auto marked = [&](std::optional<QString> current) {
        ZelmorPickerSheet sheet("Section", items, current, "Search", &host.root);
        QStringList out;
        for (int row = 0; row < sheet.model()->rowCount(); ++row) {
            if (sheet.model()->index(row).data(PickerListModel::MarkedRole).toBool())
                out << shownLabels(sheet)[row];
        }
        return out;
    };
    EXPECT_EQ(marked(QStringLiteral("s2")), QStringList { "Rifle" });
    // An optional holding an empty string is a current value and marks the item whose value is
    // empty. nullopt marks nothing, and neither does a value no item has.
    EXPECT_EQ(marked(QString()), QStringList { "No section" });
    EXPECT_TRUE(marked(std::nullopt).isEmpty());
    EXPECT_TRUE(marked(QStringLiteral("gone")).isEmpty());
}

TEST(KitPickerSheet, TheSheetGivesTheTappedValueOrNothingWhenDismissed)
{
    KitTestHost host(buildQuarnDarkTheme(), { 500, 800 });
    auto* field = host.add(new QLineEdit);
    host.show();
    field->setFocus();
    const QList<PickerItem> items { { "", "None" }, { "7", "Lane 7" }, { "8", "Lane 8" } };

    auto tapped
        = answer(showQuarnPickerSheet(&host.root, items, QStringLiteral("8"), "Lane"), [&](QDialog* d) {
              // The field had focus before the call, so this shows that opening the sheet takes it
              // away.
              EXPECT_FALSE(field->hasFocus());
              auto* sheet = qobject_cast<KitBottomSheet*>(d);
              ASSERT_NE(sheet, nullptr);
              // Along the bottom, 70 % of the window high.
              EXPECT_EQ(sheet->sheet()->geometry().bottom(), sheet->rect().bottom());
              EXPECT_NEAR(sheet->sheet()->height(), 0.7 * sheet->height(), 1);
              tapPickerRow(d, "7");
          });
    EXPECT_EQ(tapped, QStringLiteral("7"));

    // Tapping the item with the empty value must give an engaged optional. nullopt would not
    // compare equal to QString() here, so a choice of "None" cannot pass for a dismissal.
    auto none = answer(showQuarnPickerSheet(&host.root, items, std::nullopt, "Lane"),
        [](QDialog* d) { tapPickerRow(d, QString()); });
    EXPECT_EQ(none, QString());

    auto entered
        = answer(showQuarnPickerSheet(&host.root, items, QStringLiteral("7"), "Lane"), [](QDialog* d) {
              auto* list = d->findChild<QListView*>("zelmor-picker-list");
              ASSERT_NE(list, nullptr);
              list->setFocus();
              // Down moves from the current "7" to "8" and Return accepts it. Had the list started
              // at its first row, Down would have stopped at "7".
              QTest::keyClick(list, Qt::Key_Down);
              QTest::keyClick(list, Qt::Key_Return);
          });
    EXPECT_EQ(entered, QStringLiteral("8")) << "the keyboard starts at the current value";

    auto escaped = answer(showQuarnPickerSheet(&host.root, items, std::nullopt, "Lane"),
        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(escaped, std::nullopt);

    // Five pixels from the top is well above the panel, which takes the lower 70 %, so the click
    // lands on the dialog itself.
    auto outside = answer(showQuarnPickerSheet(&host.root, items, std::nullopt, "Lane"),
        [](QDialog* d) { QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() / 2, 5)); });
    EXPECT_EQ(outside, std::nullopt);
}

TEST(KitPickerSheet, TakesTheColoursOfTheThemeItOpensUnder)
{
    // The sheet's content is built before it joins the window, so it must not keep the colours of
    // wherever it was built.
    for (const ThemePtr& theme : { buildQuarnLightTheme(), buildQuarnDarkTheme() }) {
        KitTestHost host(theme, { 500, 800 });
        host.show();
        // The expected colours are read from the window the sheet opens over, not from the sheet.
        const ZelmorColors z = zelmorColorsOf(&host.root);
        QList<PickerItem> items;
        // Nine items, because a list of eight would have no search field to check below.
        for (int i = 0; i < 9; ++i)
            items << PickerItem { QString::number(i), QStringLiteral("Lane %1").arg(i) };
        answer(showQuarnPickerSheet(&host.root, items, std::nullopt, "Lane"), [&](QDialog* d) {
            QApplication::processEvents();
            auto* title = d->findChild<QLabel*>("zelmor-picker-title");
            ASSERT_NE(title, nullptr);
            const QImage drawn = title->grab().toImage();
            // Antialiased edges mix text and background, so one pixel in the exact text colour is
            // enough.
            bool inText = false;
            for (int y = 0; y < drawn.height() && !inText; ++y) {
                for (int x = 0; x < drawn.width() && !inText; ++x)
                    inText = drawn.pixelColor(x, y).rgb() == z.text.rgb();
            }
            EXPECT_TRUE(inText) << theme->name.toStdString();
            auto* search = d->findChild<QLineEdit*>("zelmor-picker-search");
            ASSERT_NE(search, nullptr);
            EXPECT_TRUE(search->styleSheet().contains(cssColor(z.background))) << theme->name.toStdString();
            EXPECT_TRUE(search->styleSheet().contains(cssColor(z.text))) << theme->name.toStdString();
            // No row is tapped here, so the lambda closes the dialog itself.
            d->reject();
        });
    }
}

TEST(KitPickerSheet, ALongListIsOneViewAndFiltersWithoutLosingTheMark)
{
    KitTestHost host(buildQuarnDarkTheme(), { 500, 800 });
    QStringList labels;
    for (int i = 0; i < 5000; ++i)
        labels << QStringLiteral("Member %1").arg(i);
    // The label at index 4321 is replaced, so value "4321", passed below as the current one,
    // belongs to the single label the search can find.
    labels[4321] = QString::fromUtf8("Żaneta Łęcka");
    ZelmorPickerSheet sheet("Member", itemsOf(labels), QStringLiteral("4321"), "Search", &host.root);
    // A widget per item made a list of thousands take most of a second to open.
    EXPECT_LT(sheet.findChildren<QWidget*>().size(), 40);
    // The query folds to "zaneta le", the beginning of the folded label, so case and accents are
    // both covered.
    QTest::keyClicks(sheet.searchField(), "zaneta LE");
    EXPECT_EQ(shownLabels(sheet), QStringList { QString::fromUtf8("Żaneta Łęcka") });
    // The item has moved from row 4321 to row 0. A mark kept by row number would be lost here; it
    // has to follow the value.
    EXPECT_TRUE(sheet.model()->index(0).data(PickerListModel::MarkedRole).toBool());
    EXPECT_EQ(sheet.model()->index(0).data(PickerListModel::ValueRole).toString(), "4321");
    sheet.searchField()->clear();
    EXPECT_EQ(sheet.model()->rowCount(), 5000);
}
