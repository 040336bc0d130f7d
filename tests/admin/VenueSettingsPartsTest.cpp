#include "admin/VenueSettingsParts.h"

#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(VenueSettingsPartsTest, TheLongTextGrowsBetweenItsLineLimitsCountsAndStopsAtItsLength)
{
    KitTestHost host;
    auto* area = host.add(new VenueSettingsTextArea(u"Rules"_s, 40, 5, 12, &host.root));
    host.show();
    const auto lines = [&] { return area->editor()->document()->blockCount(); };
    const auto typeLines = [&](int count) {
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(area->editor(), Qt::Key_Return);
            QTest::keyClicks(area->editor(), u"r"_s);
        }
    };
    const int fewest = area->editor()->height();
    EXPECT_EQ(area->counter()->text(), u"0/40"_s);

    area->editor()->setFocus();
    QTest::keyClicks(area->editor(), u"a"_s);
    typeLines(6);
    ASSERT_EQ(lines(), 7);
    EXPECT_GT(area->editor()->height(), fewest) << "seven lines take more room than five";
    const int seven = area->editor()->height();
    typeLines(5);
    EXPECT_GT(area->editor()->height(), seven);
    const int most = area->editor()->height();
    ASSERT_EQ(lines(), 12);
    typeLines(1);
    EXPECT_EQ(area->editor()->height(), most) << "twelve lines are the most it grows to";
    typeLines(2);
    EXPECT_EQ(area->editor()->height(), most) << "beyond twelve lines it scrolls";

    // Whatever is typed or pasted past the limit is dropped, and the count says so.
    area->setText({});
    EXPECT_EQ(area->editor()->height(), fewest);
    QApplication::clipboard()->setText(QString(50, u'x'));
    area->editor()->paste();
    EXPECT_EQ(area->text(), QString(40, u'x'));
    EXPECT_EQ(area->counter()->text(), u"40/40"_s);
    QTest::keyClicks(area->editor(), u"y"_s);
    EXPECT_EQ(area->text(), QString(40, u'x'));
}

TEST(VenueSettingsPartsTest, TheGridPutsBlocksOfAtMost300SideBySideAndWraps)
{
    KitTestHost host;
    QList<std::pair<QWidget*, QWidget*>> fields;
    for (int i = 0; i < 5; ++i) {
        auto* field = new QLabel(u"Field %1"_s.arg(i));
        field->setObjectName(u"field-%1"_s.arg(i));
        fields.append(std::pair<QWidget*, QWidget*>(field, new QLabel(u"Hint"_s)));
    }
    auto* grid = host.add(new VenueSettingsFieldGrid(fields, &host.root));
    host.show();
    struct Case {
        int width;
        int perLine;
        int blockWidth;
    };
    for (const Case c :
        { Case { 1000, 3, 300 }, Case { 615, 1, 300 }, Case { 616, 2, 300 }, Case { 250, 1, 250 } }) {
        grid->resize(c.width, grid->heightForWidth(c.width));
        QApplication::processEvents();
        const QWidget* first = grid->findChild<QWidget*>(u"field-0"_s)->parentWidget();
        const QWidget* next = grid->findChild<QWidget*>(u"field-%1"_s.arg(c.perLine))->parentWidget();
        EXPECT_EQ(first->width(), c.blockWidth) << c.width;
        EXPECT_EQ(next->x(), 0) << c.width << ": the next line starts at the start";
        EXPECT_EQ(next->y(), first->height() + 12) << c.width;
        if (c.perLine > 1)
            EXPECT_EQ(grid->findChild<QWidget*>(u"field-1"_s)->parentWidget()->x(), 316) << c.width;
    }
}
