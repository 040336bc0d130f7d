// The kit's drawing routines on real images, and the rules that decide when a painter redraws.
#include "kit/paint/DashedRoundedOutline.h"
#include "kit/paint/HatchedBox.h"
#include "kit/paint/ScheduleGridPainters.h"
#include "kit/paint/SignaturePainter.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kit;

namespace {

template<class Paint> QImage render(QSize size, Paint paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p);
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) > 128;
}

} // namespace

TEST(KitPainters, HatchLinesCoverANarrowBox)
{
    // 10 wide, 40 high: lines are x + y = 9k. Without the start one height to the left, the upper
    // left triangle (x + y < 40) would stay bare.
    const QImage image = render(
        QSize(10, 40), [](QPainter& p) { paintHatchedBox(p, QSizeF(10, 40), Qt::white, Qt::black); });
    const auto lightness = [&](int x, int y) { return qRed(image.pixel(x, y)); };
    EXPECT_GT(lightness(4, 13), 200); // pixel centre on x + y = 18
    EXPECT_GT(lightness(0, 35), 200); // x + y = 36, by the lower-left corner
    EXPECT_LT(lightness(5, 17), 60); // midway between two lines: the fill
    EXPECT_EQ(qAlpha(image.pixel(9, 39)), 255); // the fill reaches every corner
}

TEST(KitPainters, HatchRespectsTheClip)
{
    QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(5, 5);
    paintHatchedBox(p, QSizeF(10, 10), Qt::white, Qt::black);
    p.end();
    // Lines stop at the box's edge, and the painter's own clip is given back.
    EXPECT_EQ(qAlpha(image.pixel(20, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
}

TEST(KitPainters, DashIntervals)
{
    using Pieces = QList<QPair<qreal, qreal>>;
    EXPECT_EQ(dashIntervals(30), (Pieces { { 0, 6 }, { 10, 16 }, { 20, 26 } }));
    // Not a multiple of ten: the last dash ends with the contour.
    EXPECT_EQ(dashIntervals(23), (Pieces { { 0, 6 }, { 10, 16 }, { 20, 23 } }));
    EXPECT_EQ(dashIntervals(21), (Pieces { { 0, 6 }, { 10, 16 }, { 20, 21 } }));
    EXPECT_TRUE(dashIntervals(0).isEmpty());
}

TEST(KitPainters, DashedOutlineAlternatesAlongAnEdge)
{
    const QImage image = render(
        QSize(200, 60), [](QPainter& p) { paintDashedRoundedOutline(p, QSizeF(200, 60), Qt::white, 14); });
    // Along the straight top edge, inked and bare runs alternate; 6 + 4 px per period.
    int inked = 0;
    int changes = 0;
    bool last = isInk(image, 30, 0);
    for (int x = 30; x < 170; ++x) {
        const bool ink = isInk(image, x, 0);
        inked += ink;
        changes += ink != last;
        last = ink;
    }
    EXPECT_NEAR(inked / 140.0, 0.6, 0.08);
    EXPECT_NEAR(changes, 28, 3);
    // The line lies inside the box: nothing in the middle, nothing outside the rounded corner.
    EXPECT_EQ(qAlpha(image.pixel(100, 30)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(KitPainters, SignatureScalesIntoTheBox)
{
    VenueSignaturePainter painter;
    EXPECT_EQ(painter.scaleFor(QSizeF(300, 120)), 1);
    painter.recordedSize = QSizeF(600, 200);
    EXPECT_EQ(painter.scaleFor(QSizeF(300, 120)), 0.5); // the smaller of 0.5 and 0.6
    painter.recordedSize = QSizeF(0, 200);
    EXPECT_EQ(painter.scaleFor(QSizeF(300, 120)), 1);

    painter.recordedSize = QSizeF(200, 100);
    painter.color = Qt::white;
    painter.strokes = std::make_shared<SignatureStrokes>(
        SignatureStrokes { {}, { QPointF(20, 20) }, { QPointF(20, 80), QPointF(180, 80) } });
    const QImage image = render(QSize(100, 50), [&](QPainter& p) { painter.paint(p, QSizeF(100, 50)); });
    EXPECT_TRUE(isInk(image, 10, 10)); // the one-point stroke is a dot
    EXPECT_TRUE(isInk(image, 50, 40)); // the line, halved
    EXPECT_FALSE(isInk(image, 50, 20));
}

TEST(KitPainters, RepaintRules)
{
    const HatchedBoxPainter hatch { Qt::red, Qt::blue };
    EXPECT_FALSE(hatch.shouldRepaint({ Qt::red, Qt::blue }));
    EXPECT_TRUE(hatch.shouldRepaint({ Qt::green, Qt::blue }));
    EXPECT_TRUE(hatch.shouldRepaint({ Qt::red, Qt::green }));

    const DashedRoundedOutlinePainter dash { Qt::red, 14 };
    EXPECT_FALSE(dash.shouldRepaint({ Qt::red, 20 }));
    EXPECT_TRUE(dash.shouldRepaint({ Qt::green, 14 }));

    const auto strokes = std::make_shared<SignatureStrokes>(SignatureStrokes { { QPointF(1, 1) } });
    const VenueSignaturePainter sig { strokes, Qt::white, QSizeF(10, 10) };
    EXPECT_FALSE(sig.shouldRepaint({ strokes, Qt::white, QSizeF(10, 10) }));
    // Equal strokes in another list object count as new strokes.
    EXPECT_TRUE(
        sig.shouldRepaint({ std::make_shared<SignatureStrokes>(*strokes), Qt::white, QSizeF(10, 10) }));
    EXPECT_TRUE(sig.shouldRepaint({ strokes, Qt::black, QSizeF(10, 10) }));
    EXPECT_TRUE(sig.shouldRepaint({ strokes, Qt::white, std::nullopt }));
}

TEST(KitPainters, DayGridRepaintIgnoresOnlyTheDerivedWidth)
{
    using Day = DayGridPainterSettings<int, int>;
    Day base { { 1, 2 }, 1.5, 8, 480, 1200, 4, 120, 3, Qt::red, Qt::green, Qt::blue, Qt::gray };
    EXPECT_FALSE(base.shouldRepaint(base));
    EXPECT_EQ(base.totalWidth(), 4 * 120 + 64);

    const std::function<void(Day&)> changes[] = { [](Day& d) {
                                                     d.items = { 1, 3 };
                                                 },
        [](Day& d) { d.extent = 2; }, [](Day& d) { d.first = 9; }, [](Day& d) { d.lowerBound.reset(); },
        [](Day& d) { d.upperBound = 1300; }, [](Day& d) { d.laneCount = 5; },
        [](Day& d) { d.laneWidth = 100; }, [](Day& d) { d.mark = 4; }, [](Day& d) { d.divider = Qt::white; },
        [](Day& d) { d.border = Qt::white; }, [](Day& d) { d.shade = Qt::white; },
        [](Day& d) { d.borderStrong = Qt::white; } };
    for (size_t i = 0; i < std::size(changes); ++i) {
        Day other = base;
        changes[i](other);
        EXPECT_TRUE(base.shouldRepaint(other)) << "change " << i;
    }
}

TEST(KitPainters, WeekGridComparesJoinedTexts)
{
    using Week = WeekGridPainterSettings<int, int, QString, QDate>;
    Week base { { 1 }, 40, 60, 10, 7, { 1, 23 }, { "a", "b" }, { QDate(2026, 1, 5) }, Qt::red, Qt::green,
        Qt::blue };
    EXPECT_FALSE(base.shouldRepaint(base));

    Week other = base;
    other.listA = { 12, 3 }; // joins to the same text
    other.extentC = 99;
    other.divider = Qt::white;
    other.shade = Qt::white;
    EXPECT_FALSE(base.shouldRepaint(other));

    other = base;
    other.listB = { "a", "c" };
    EXPECT_TRUE(base.shouldRepaint(other));
    other = base;
    other.listC = { QDate(2026, 1, 6) };
    EXPECT_TRUE(base.shouldRepaint(other));
    other = base;
    other.items = { 2 };
    EXPECT_TRUE(base.shouldRepaint(other));
    other = base;
    other.count = 5;
    EXPECT_TRUE(base.shouldRepaint(other));
    other = base;
    other.extentB = 61;
    EXPECT_TRUE(base.shouldRepaint(other));
}
