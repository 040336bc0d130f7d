// The signature pad: strokes from drags, clamping to the pad, what counts as empty, the export,
// and drawing that does not repaint everything per move.
#include "book/VenueBookEntryDialog.h"
#include "kiosk/entrance/QuarnSignaturePad.h"
#include "kiosk/entrance/SignaturePadController.h"
#include "kit/theme/Themes.h"
#include "support/KitTestHost.h"
#include "support/WaitUntil.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SignaturePadController, TapsAloneAreEmptyAndPointsStayOnThePad)
{
    QuarnSignaturePadController pad;
    pad.setPadSize({ 300, 200 });
    int changes = 0;
    // Counts the signal once for each call that adds a point, including the taps that leave the
    // pad empty: two taps and one move make 3.
    QObject::connect(&pad, &QuarnSignaturePadController::changed, [&] { ++changes; });
    beginSignatureStroke(pad, { 10, 10 });
    beginSignatureStroke(pad, { 20, 20 });
    // There are two strokes by now, but each has a single point, and a stroke counts only from its
    // second point on.
    EXPECT_TRUE(isSignaturePadEmpty(pad));
    // The move continues the stroke begun at (20, 20). On the 300 by 200 pad, x 350 is pulled back
    // to 300 and y -5 up to 0.
    extendSignatureStroke(pad, { 350, -5 });
    EXPECT_FALSE(isSignaturePadEmpty(pad));
    EXPECT_EQ(pad.strokes()->last().last(), QPointF(300, 0));
    EXPECT_EQ(changes, 3);

    const VenueSignature signature = exportSignaturePad(pad);
    // The lone tap at (10, 10) is left out of the export. Only the stroke with two points remains,
    // though the pad itself still holds both.
    ASSERT_EQ(signature.strokes.size(), 1);
    EXPECT_EQ(signature.strokes[0].size(), 2);
    EXPECT_EQ(signature.strokes[0][1].t, 0);

    clearSignaturePad(pad);
    EXPECT_TRUE(pad.strokes()->isEmpty());
    // A move without a stroke begins one.
    extendSignatureStroke(pad, { 5, 5 });
    // The second move has to join the stroke the first one began. Were each move a stroke of its
    // own, both would have one point and the export would hold none.
    extendSignatureStroke(pad, { 6, 6 });
    EXPECT_EQ(exportSignaturePad(pad).strokes.size(), 1);
}

TEST(SignaturePadController, ExportRoundsThePadSizeHalvesAwayFromZero)
{
    struct Case {
        QSizeF size;
        double w, h;
    };
    // 634.4 goes down to 634 and 200.6 up to 201. The halves are the telling case: 100.5 must give
    // 101, where rounding to the nearest even number would give 100, and 99.5 must give 100.
    for (const Case& c : { Case { { 634.4, 200.6 }, 634, 201 }, Case { { 100.5, 99.5 }, 101, 100 } }) {
        QuarnSignaturePadController pad;
        pad.setPadSize(c.size);
        beginSignatureStroke(pad, { 1.26, 2.34 });
        extendSignatureStroke(pad, { 3, 4 });
        const VenueSignature signature = exportSignaturePad(pad);
        EXPECT_EQ(signature.width, c.w);
        EXPECT_EQ(signature.height, c.h);
        const QJsonObject json = signatureToJson(signature);
        // Reads the first point of the first stroke, stored as an array of x, y and t. Coordinates
        // keep one decimal, so 1.26 becomes 1.3 and 2.34 becomes 2.3.
        EXPECT_EQ(json[u"strokes"_s].toArray()[0].toArray()[0].toArray(), (QJsonArray { 1.3, 2.3, 0 }));
    }
}

// Places a real pad widget on a shown host, with the controller outside the widget so that tests
// can read the strokes directly.
struct PadHost : ::testing::Test {
    KitTestHost host;
    QuarnSignaturePadController controller;
    QuarnSignaturePad* pad = nullptr;

    void SetUp() override
    {
        pad = new QuarnSignaturePad(&controller, &host.root);
        pad->setFixedSize(400, 200);
        host.add(pad);
        host.show();
    }
};

TEST_F(PadHost, ADragDrawsAStrokeAlongTheEdgeAndDisabledDragsAreIgnored)
{
    // Nothing here called setPadSize(), so the widget itself must have passed its size on.
    // Clamping depends on that.
    EXPECT_EQ(controller.padSize(), QSizeF(400, 200));
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(50, 50));
    // Read after the press, so only repaints caused by the moves can change the count.
    const int before = pad->fullRepaints();
    // Sends 23 moves, from x 60 to 500. Those beyond 400 lie outside the pad and must be held at
    // its right edge.
    for (int x = 60; x <= 500; x += 20)
        QTest::mouseMove(pad, QPoint(x, 60));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(500, 60));
    ASSERT_EQ(controller.strokes()->size(), 1);
    EXPECT_GT(controller.strokes()->first().size(), 10);
    EXPECT_EQ(controller.strokes()->first().last().x(), 400);
    // Every move drew its own segment; the whole drawing was not painted again.
    EXPECT_EQ(pad->fullRepaints(), before);
    const QImage picture = pad->grab().toImage();
    // The first pixel lies on the drawn line at y 60, the second on bare pad at y 150. Equal
    // colours would mean that no ink was painted.
    EXPECT_NE(picture.pixelColor(200, 60), picture.pixelColor(200, 150));

    pad->setDrawingEnabled(false);
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseMove(pad, QPoint(150, 150));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(150, 150));
    // Press, move and release are all sent while drawing is off, so a stroke begun by any of them
    // would raise the count to 2.
    EXPECT_EQ(controller.strokes()->size(), 1);
}

// A new theme draws the ink again only when it brings another ink colour, on the pad and in the
// book's signature view alike.
TEST_F(PadHost, ANewThemeRedrawsTheInkOnlyForAnotherColour)
{
    // A straight line from x 50 to 150 at y 50 puts (100, 50) in the middle of the ink, where the
    // colour is read at the end.
    QTest::mousePress(pad, Qt::LeftButton, {}, QPoint(50, 50));
    for (int x = 60; x <= 150; x += 10)
        QTest::mouseMove(pad, QPoint(x, 50));
    QTest::mouseRelease(pad, Qt::LeftButton, {}, QPoint(150, 50));
    VenueSignature signature;
    // The stroke runs along half the height of a 200 by 40 signature. The view is given the same
    // measures, so (100, 20) falls on the ink.
    signature.strokes = { { { 10, 20, 0 }, { 190, 20, 0 } } };
    signature.width = 200;
    signature.height = 40;
    auto* view = host.add(new VenueSignatureView(signature, 40, &host.root));
    view->setFixedWidth(200);
    view->show();
    view->repaint();
    view->repaint();
    // Two repaints but one render: the view keeps its drawn ink and only shows it again.
    EXPECT_EQ(view->renders(), 1);
    const int before = pad->fullRepaints();

    // The compact venue theme has the same ink.
    kit::setWidgetTheme(&host.root, kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, true));
    // Theme changes are let through before the counters are read, otherwise an unchanged count
    // would prove nothing.
    drainEvents();
    view->repaint();
    EXPECT_EQ(pad->fullRepaints(), before);
    EXPECT_EQ(view->renders(), 1);

    kit::setWidgetTheme(&host.root, kit::buildQuarnLightTheme());
    drainEvents();
    view->repaint();
    // Exactly one redraw each. More would mean that the ink is drawn again for events that do not
    // change its colour.
    EXPECT_EQ(pad->fullRepaints(), before + 1);
    EXPECT_EQ(view->renders(), 2);
    const QColor ink = kit::ZelmorColors::light().text;
    EXPECT_EQ(pad->grab().toImage().pixelColor(100, 50), ink);
    EXPECT_EQ(view->grab().toImage().pixelColor(100, 20), ink);
}

} // namespace
