// The confirm panel, the stuck-entries strip and the black message box.
#include "kit/kiosk/QuarnConfirmPanel.h"
#include "kit/kiosk/QuarnMessageBox.h"
#include "kit/kiosk/QuarnStuckStrip.h"
#include "kit/theme/ThemeContext.h"
#include "support/KitTestHost.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Puts each control in a KitTestHost, shows it, then drives it with synthetic clicks or reads back
// its pixels. The callbacks capture locals by reference, so a click shows up in a list or counter
// as soon as the event returns. Buttons are looked up by object name, so renaming one in a control
// breaks its test.
TEST(QuarnConfirmPanel, EachButtonRunsItsOwnAction)
{
    KitTestHost host;
    QStringList calls;
    // The cancel callback comes before the confirm callback in the constructor, the reverse of the
    // order on screen. Swapping the two would give cancel, confirm in the final comparison.
    auto* panel = host.add(new kit::QuarnConfirmPanel(
        u"Lock?"_s, u"The desk locks."_s, u"Lock"_s, [&] { calls << u"cancel"_s; },
        [&] { calls << u"confirm"_s; }, &host.root));
    host.show();
    auto* ok = panel->findChild<QPushButton*>(u"quarn_confirm_ok"_s);
    auto* cancel = panel->findChild<QPushButton*>(u"quarn_confirm_cancel"_s);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), u"Lock"_s);
    EXPECT_EQ(cancel->text(), u"Cancel"_s);
    // The row keeps the kiosk's order: confirm first, the filled cancel at the end.
    EXPECT_LT(ok->geometry().left(), cancel->geometry().left());
    EXPECT_GE(ok->height(), 44);
    EXPECT_GE(cancel->height(), 44);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList { u"confirm"_s, u"cancel"_s }));
}

TEST(QuarnStuckStrip, CountsTheEntriesAndDiscards)
{
    KitTestHost host;
    int discarded = 0;
    auto* strip = host.add(new kit::QuarnStuckStrip(
        3, [&] { ++discarded; }, &host.root));
    host.show();
    EXPECT_EQ(strip->objectName(), u"quarn_stuck_strip"_s);
    EXPECT_EQ(strip->countLabel()->text(), u"Entries that do not reach the server: 3"_s);
    QTest::mouseClick(strip->findChild<QPushButton*>(u"quarn_stuck_discard"_s), Qt::LeftButton);
    EXPECT_EQ(discarded, 1);
}

TEST(QuarnMessageBox, WhiteTextOnBlack)
{
    KitTestHost host;
    auto* box = host.add(new kit::QuarnMessageBox(u"<b>Camera</b> unavailable"_s, &host.root));
    host.show();
    // Plain text keeps the tags in the sample message as literal characters instead of making
    // Camera bold.
    EXPECT_EQ(box->messageLabel()->textFormat(), Qt::PlainText);
    const QImage image = box->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::black));
    // Glyph edges blend into the black, so one fully white pixel anywhere is enough.
    bool white = false;
    for (int y = 0; y < image.height() && !white; ++y)
        for (int x = 0; x < image.width() && !white; ++x)
            white = QColor(image.pixel(x, y)) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

} // namespace
