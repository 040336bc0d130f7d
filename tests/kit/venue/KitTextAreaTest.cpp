/*
 * Types into a venue text area and pastes past its limit, checking that its height follows the
 * number of lines between two bounds while its text stops at a maximum length. The steps build on
 * each other: heights noted early are the measure for later ones.
 */
#include "kit/venue/KitTextArea.h"

#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(KitTextAreaTest, GrowsBetweenItsLineLimitsCountsAndStopsAtItsLength)
{
    KitTestHost host;
    auto* area = host.add(new kit::KitTextArea(u"Rules"_s, 40, 5, 12,
        { .key = {}, .hintText = {}, .counter = true, .onSubmitted = {}, .autofocus = false }, &host.root));
    host.show();
    const auto lines = [&] { return area->editor()->document()->blockCount(); };
    const auto typeLines = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Each round adds one line holding a single letter. All 14 rounds make 1 + 14 × 2 = 29
            // characters, under the limit of 40, so the length limit never stops the lines from
            // growing.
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
    // The 50 pasted characters are cut to 40 rather than refused as a whole.
    area->editor()->paste();
    EXPECT_EQ(area->text(), QString(40, u'x'));
    EXPECT_EQ(area->counter()->text(), u"40/40"_s);
    QTest::keyClicks(area->editor(), u"y"_s);
    EXPECT_EQ(area->text(), QString(40, u'x'));
}
