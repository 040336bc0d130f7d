/*
 * Lays out five labelled blocks at several widths and checks where the first line breaks and how
 * wide a block gets.
 */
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
    // Blocks are 300 wide with 16 between them, so two need 300 + 16 + 300 = 616 and 615 holds
    // only one. At 1000 three take 932 and a fourth would not fit. Below 300 the block shrinks to
    // the width given.
    for (const Case c :
        { Case { 1000, 3, 300 }, Case { 615, 1, 300 }, Case { 616, 2, 300 }, Case { 250, 1, 250 } }) {
        grid->resize(c.width, grid->heightForWidth(c.width));
        QApplication::processEvents();
        const QWidget* first = grid->findChild<QWidget*>(u"field-0"_s)->parentWidget();
        // With perLine blocks on the first line, the block with that index opens the second one,
        // 12 below the first.
        const QWidget* next = grid->findChild<QWidget*>(u"field-%1"_s.arg(c.perLine))->parentWidget();
        EXPECT_EQ(first->width(), c.blockWidth) << c.width;
        EXPECT_EQ(next->x(), 0) << c.width << ": the next line starts at the start";
        EXPECT_EQ(next->y(), first->height() + 12) << c.width;
        if (c.perLine > 1)
            EXPECT_EQ(grid->findChild<QWidget*>(u"field-1"_s)->parentWidget()->x(), 316) << c.width;
    }
}
