/*
 * Exercises the screen checks on small widget trees with fixed geometry, pairing layouts that must
 * pass with ones that must fail. A Page supplies a white window of known size; each test puts
 * widgets in it, shows it and then hands its root to a check. Showing comes first because the
 * checks look at visible widgets.
 */
#include "support/ScreenChecks.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Page {
    QWidget root;
    // Fixes the colours, so a contrast result depends on the text colour a test picks and not on
    // the desktop theme.
    Page()
    {
        root.setAutoFillBackground(true);
        QPalette palette = root.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        root.setPalette(palette);
        root.resize(400, 200);
    }
    // The label is a child of root, which deletes it. No layout manages it, so the geometry stays
    // exactly as given.
    QLabel* label(const QString& text, QRect geometry)
    {
        auto* l = new QLabel(text, &root);
        l->setObjectName(QStringLiteral("label"));
        l->setGeometry(geometry);
        return l;
    }
    void show()
    {
        root.show();
        // Lets pending show, layout and paint events run before a check looks at the widgets.
        QApplication::processEvents();
    }
};

} // namespace

TEST(ScreenChecks, FindsTextCutByItsRectangle)
{
    struct Case {
        const char* name;
        QRect geometry;
        bool wrap;
        bool clipped;
    };
    // Root is 400 wide, so the last label, running from x = 300 to 680, leaves it by 280.
    const Case cases[] = {
        { "fits on one line", { 10, 10, 380, 40 }, false, false },
        { "too narrow for one line", { 10, 10, 40, 40 }, false, true },
        { "wrapped but too low", { 10, 10, 80, 16 }, true, true },
        { "sticks out of its parent", { 300, 10, 380, 40 }, false, true },
    };
    for (const Case& c : cases) {
        Page page;
        page.label(QStringLiteral("Enter the firearms permit number"), c.geometry)->setWordWrap(c.wrap);
        page.show();
        EXPECT_EQ(bool(textNotClipped(&page.root)), !c.clipped) << c.name;
    }
}

TEST(ScreenChecks, FindsControlsOnTopOfEachOther)
{
    Page page;
    auto* first = new QPushButton(QStringLiteral("Pay"), &page.root);
    auto* second = new QPushButton(QStringLiteral("Cancel"), &page.root);
    first->setGeometry(10, 10, 100, 40);
    second->setGeometry(120, 10, 100, 40);
    page.show();
    EXPECT_TRUE(noOverlap(&page.root));

    // Second now starts at x = 90 while first ends at 110, and at y = 20 while first ends at 50: a
    // common area of 20×30.
    second->move(90, 20);
    const auto overlapping = noOverlap(&page.root);
    EXPECT_FALSE(overlapping);
    EXPECT_NE(std::string(overlapping.message()).find("20×30"), std::string::npos) << overlapping.message();
    EXPECT_TRUE(noOverlap(&page.root, { .skip = { second } })) << "a widget meant to lie on top is left out";
}

TEST(ScreenChecks, MeasuresTheContrastOfTheRenderedText)
{
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    EXPECT_DOUBLE_EQ(contrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(qRgb(90, 90, 90), qRgb(90, 90, 90)), 1.0);

    struct Case {
        const char* name;
        QColor text;
        bool readable;
    };
    // Against white, 0x59 grey reaches about 7:1 and 0xb0 grey about 2.2:1, on either side of the
    // default minimum of 4.5.
    const Case cases[] = {
        { "black on white", Qt::black, true },
        { "dark grey on white", QColor(0x59, 0x59, 0x59), true },
        { "light grey on white", QColor(0xb0, 0xb0, 0xb0), false },
    };
    for (const Case& c : cases) {
        Page page;
        QLabel* label = page.label(QStringLiteral("Checked in"), { 10, 10, 200, 40 });
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, c.text);
        label->setPalette(palette);
        page.show();
        EXPECT_EQ(bool(textContrastAtLeast(&page.root)), c.readable) << c.name;
    }

    // #eeeeee on white is only about 1.2:1, so this passes only because the label is disabled.
    Page disabled;
    QLabel* label = disabled.label(QStringLiteral("Not now"), { 10, 10, 200, 40 });
    label->setStyleSheet(QStringLiteral("color: #eeeeee"));
    label->setEnabled(false);
    disabled.show();
    EXPECT_TRUE(textContrastAtLeast(&disabled.root)) << "disabled text is not held to the minimum";
}

TEST(ScreenChecks, ScreenshotGoesToTheScreenshotFolder)
{
    Page page;
    page.label(QStringLiteral("Hello"), { 10, 10, 200, 40 });
    page.show();
    EXPECT_TRUE(screenshotLooksRight(&page.root, QStringLiteral("screen-checks"), QStringLiteral("plain")));
    EXPECT_FALSE(QImage(screenshotFolder() + QStringLiteral("/screen-checks-plain.png")).isNull());
}
