// The kiosk kit: its scale, the icon package and cache, and how its controls react and draw.
#include "kit/kiosk/IconCache.h"
#include "kit/kiosk/KioskTapWidget.h"
#include "kit/kiosk/QuarnBrand.h"
#include "kit/kiosk/QuarnScale.h"
#include "kit/kiosk/ZelmorButton.h"
#include "kit/kiosk/ZelmorCheckRow.h"
#include "kit/kiosk/ZelmorIcon.h"
#include "kit/kiosk/ZelmorNotice.h"
#include "kit/kiosk/ZelmorPill.h"
#include "kit/kiosk/ZelmorSelectField.h"
#include "kit/paint/KitText.h"
#include "kit/theme/ColorMath.h"
#include "kit/theme/ThemeContext.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;

namespace {

// Listed by hand because an enum cannot be walked: a new icon is covered by the loading test only
// once it is added here.
constexpr LodanIconName kAllIcons[] = { LodanIconName::identificationCard, LodanIconName::slidersHorizontal,
    LodanIconName::magnifyingGlass, LodanIconName::caretDown, LodanIconName::fileText, LodanIconName::qrCode,
    LodanIconName::check, LodanIconName::checkCircle, LodanIconName::clock, LodanIconName::arrowSquareOut,
    LodanIconName::arrowCounterClockwise, LodanIconName::warning };

// A themed host window so controls read the theme and paint on its background.
struct Host {
    // Must stay declared before layout, whose initializer passes its address. It owns the layout
    // and each widget added, so tests create controls with new, do not delete them, and must not
    // use the pointers after the Host is gone.
    QWidget root;
    QVBoxLayout* layout;
    explicit Host(ThemePtr theme, int width = 400)
        : layout(new QVBoxLayout(&root))
    {
        root.setAutoFillBackground(true);
        setWidgetTheme(&root, theme);
        root.resize(width, 300);
    }
    template<class W> W* add(W* w)
    {
        layout->addWidget(w);
        return w;
    }
    // Showing root makes the layout place the children, so tests read their geometry after this
    // call. The image is in device pixels, so a logical point has to be multiplied by its
    // devicePixelRatio before sampling.
    QImage grab()
    {
        root.show();
        return root.grab().toImage();
    }
};

// Compares channel by channel and ignores alpha, so callers reading a transparent image have to
// pick opaque pixels themselves.
void expectNear(QColor actual, QColor expected, int tolerance = 3)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance)
        << actual.name().toStdString() << " vs " << expected.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
}

} // namespace

TEST(KitKiosk, ScaleGrowsWithTheWindowWithinBounds)
{
    // In these rows the height over 926 gives the scale, held between 1.0 and 1.3: 800 / 926 is
    // 0.86 and rises to 1.0, 1440 / 926 is 1.56 and is cut to 1.3.
    EXPECT_DOUBLE_EQ(quarnScaleOf(QSizeF(400, 800)), 1.0);
    EXPECT_NEAR(quarnScaleOf(QSizeF(1920, 1080)), 1080.0 / 926.0, 1e-9);
    EXPECT_NEAR(quarnScaleOf(QSizeF(1920, 1080)), 1.1663, 1e-4);
    EXPECT_DOUBLE_EQ(quarnScaleOf(QSizeF(2560, 1440)), 1.3);
    EXPECT_DOUBLE_EQ(quarnScaleOf(QSizeF(428, 926)), 1.0);
    // Wide but short: the height decides.
    EXPECT_DOUBLE_EQ(quarnScaleOf(QSizeF(4000, 926)), 1.0);
    // Comparisons with NaN are false, so bounds alone would not reliably catch it. The side that
    // is not a number drops out and 1000 / 926 remains; with neither side left the scale is 1.0.
    EXPECT_DOUBLE_EQ(quarnScaleOf(QSizeF(std::nan(""), 1000)), 1000.0 / 926.0);
    EXPECT_DOUBLE_EQ(quarnScaleOf(QSizeF(std::nan(""), std::nan(""))), 1.0);

    QWidget window;
    window.resize(1920, 1080);
    QWidget child(&window);
    // Measured by its own small default size the child would give 1.0, so this result shows that
    // its window is what counts.
    EXPECT_NEAR(quarnScaleOf(&child), 1080.0 / 926.0, 1e-9);
}

TEST(KitKiosk, EveryIconOfThePackageLoads)
{
    for (LodanIconName icon : kAllIcons) {
        const QString path = iconAssetPath(icon);
        EXPECT_TRUE(path.startsWith(QStringLiteral("assets/icons/regular/"))) << path.toStdString();
        EXPECT_TRUE(path.endsWith(iconFileName(icon) + QStringLiteral(".svg")));
        // A null drawing is how the cache reports an asset it could not load, so an icon named in
        // the enum but absent from the resources fails here.
        EXPECT_NE(SvgIconCache::instance().drawing(path, QLatin1String(kIconPackage)), nullptr)
            << path.toStdString();
    }
    // Each inner capital of the enum name becomes a hyphen and a small letter, and the SVG file
    // has to be named the same way.
    EXPECT_EQ(iconFileName(LodanIconName::arrowCounterClockwise), QStringLiteral("arrow-counter-clockwise"));
    EXPECT_EQ(iconResourcePath(LodanIconName::qrCode),
        QStringLiteral(":/packages/ui_kit/assets/icons/regular/qr-code.svg"));
    EXPECT_EQ(toString(LodanIconName::caretDown), QStringLiteral("ZelmorIcons.caretDown"));
}

TEST(KitKiosk, IconIsDecodedOnceWhateverItsColour)
{
    SvgIconCache& cache = SvgIconCache::instance();
    // The cache is shared by the whole process. Loading the icon before the counter is read keeps
    // this first decode out of the comparison, whichever tests ran earlier.
    const auto first = cache.drawing(iconAssetPath(LodanIconName::clock), QLatin1String(kIconPackage));
    const int decodes = cache.decodeCount();
    for (QColor c : { QColor(Qt::red), QColor(Qt::green), QColor(Qt::white) })
        renderIcon(LodanIconName::clock, 24, c);
    // Size and pixel ratio must not cause a decode either; they matter only when the kept drawing
    // is rendered.
    renderIcon(LodanIconName::clock, 96, Qt::red, 2);
    EXPECT_EQ(cache.decodeCount(), decodes);
    EXPECT_EQ(cache.drawing(iconAssetPath(LodanIconName::clock), QLatin1String(kIconPackage)), first);

    // Another package is another key; a missing asset is remembered as missing.
    EXPECT_EQ(
        cache.drawing(QStringLiteral("assets/icons/regular/nope.svg"), QLatin1String(kIconPackage)), nullptr);
    // Read after the first miss, since that lookup may itself count as a decode; only the repeated
    // one must leave the counter alone.
    const int afterMiss = cache.decodeCount();
    EXPECT_EQ(
        cache.drawing(QStringLiteral("assets/icons/regular/nope.svg"), QLatin1String(kIconPackage)), nullptr);
    EXPECT_EQ(cache.decodeCount(), afterMiss);
}

TEST(KitKiosk, IconIsDrawnFromItsSvgOncePerSizeColourAndRatio)
{
    // A colour no other test paints, so the first draw below is the first of its key.
    const QColor odd(1, 2, 3);
    // The counter runs on through the whole process, so only differences are compared.
    const int before = iconRenderCount();
    const QImage first = renderIcon(LodanIconName::warning, 24, odd);
    // An equal image alone would not prove reuse; the counter, up by one after two calls, does.
    EXPECT_EQ(renderIcon(LodanIconName::warning, 24, odd), first);
    EXPECT_EQ(iconRenderCount(), before + 1);
    struct Case {
        const char* change;
        qreal size;
        QColor color;
        qreal ratio;
    };
    // Each row changes one part of the key. If the key lacked that part, the call would hand back
    // the first image and the counter would stand still.
    for (const Case& c : { Case { "size", 25, odd, 1 }, Case { "colour", 24, QColor(1, 2, 4), 1 },
             Case { "ratio", 24, odd, 1.5 } }) {
        const int renders = iconRenderCount();
        const QImage other = renderIcon(LodanIconName::warning, c.size, c.color, c.ratio);
        EXPECT_EQ(iconRenderCount(), renders + 1) << c.change;
        EXPECT_NE(other, first) << c.change;
        EXPECT_EQ(other.devicePixelRatio(), c.ratio) << c.change;
    }
}

TEST(KitKiosk, IconIsPaintedEntirelyInOneColour)
{
    const QColor teal = rgb(0x3DCFCF);
    const QImage image = renderIcon(LodanIconName::checkCircle, 48, teal);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = QColor::fromRgba(image.pixel(x, y));
            // Only nearly opaque pixels are compared, because at smoothed edges a premultiplied
            // image keeps too few colour levels to give the exact colour back.
            if (px.alpha() < 250)
                continue;
            ++painted;
            expectNear(px, teal, 3);
        }
    }
    // An empty image would pass the loop without a single comparison, so a minimum of painted
    // pixels is required.
    EXPECT_GT(painted, 100);
    // Fitted and centred: the ring reaches close to the left and right edges alike.
    int left = image.width(), right = -1;
    // left starts beyond the last column and right before the first, so the first inked pixel sets
    // both.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    EXPECT_LE(left, 6);
    // Both margins are counted in pixels: with ink from column 4 to 43 of 48, the right one is 48
    // - 1 - 43 = 4, equal to the left.
    EXPECT_NEAR(left, image.width() - 1 - right, 1);
}

TEST(KitKiosk, IconColourFallsBackToThemeThenBlack)
{
    QWidget plain; // the application's theme sets no icon colour either
    // The application theme is global, so it is kept here and put back at the end; otherwise later
    // tests would run under the dark one.
    const ThemePtr before = applicationTheme();
    setApplicationTheme(buildQuarnDarkTheme());
    ZelmorIcon black(LodanIconName::check, 24, std::nullopt, &plain);
    EXPECT_EQ(black.effectiveColor(), QColor(Qt::black));
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background, so untouched pixels stay
    // transparent and ink can be told by its alpha.
    black.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    bool sawInk = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200) {
                sawInk = true;
                expectNear(QColor::fromRgba(image.pixel(x, y)), Qt::black, 3);
            }
    EXPECT_TRUE(sawInk);

    Host venue(buildLodanTheme(false));
    auto* themed = venue.add(new ZelmorIcon(LodanIconName::check, 24));
    // The host's own theme is used although the application theme set above is still in force. A
    // colour given to the icon goes before both, and black is left for when none of them has one.
    EXPECT_EQ(themed->effectiveColor(), rgb(0xA8B3C2));
    auto* given = venue.add(new ZelmorIcon(LodanIconName::check, 24, rgb(0xFF0000)));
    EXPECT_EQ(given->effectiveColor(), rgb(0xFF0000));
    setApplicationTheme(before);
}

TEST(KitKiosk, NoticeTexts)
{
    const struct {
        // A blank text is not shown, and the first line then takes over its place and weight: "  "
        // with First and Second gives First at 600 and Second at 400.
        QString text;
        QStringList lines;
        QStringList shown;
        QList<int> weights;
    } rows[] = {
        { QStringLiteral("  "), { "First", "Second" }, { "First", "Second" }, { 600, 400 } },
        { QStringLiteral("Card not read"), {}, { "Card not read" }, { 600 } },
        { QStringLiteral("Head"), { "a", "b" }, { "Head", "a", "b" }, { 600, 400, 400 } },
        { QString(), {}, {}, {} },
    };
    for (const auto& r : rows) {
        const ZelmorNotice notice(LodanBannerStyle::warning, r.text, r.lines);
        // texts() and weights() run in parallel, one weight for each shown text, and both are
        // empty when there is nothing to show.
        EXPECT_EQ(notice.texts(), r.shown);
        EXPECT_EQ(notice.weights(), r.weights);
    }
}

TEST(KitKiosk, NoticeLinesAreSetAtTheirLineHeight)
{
    TextStyle style;
    style.families = { QStringLiteral("Noto Sans") };
    style.size = 15;
    // A multiple of the font size, so each line takes 15 * 1.25 = 18.75 px.
    style.height = 1.25;
    style.color = Qt::white;
    const KitTextBlock block(QStringLiteral("HHHH HHHH HHHH"), style);
    // Room for one word and 2 px to spare, too little for two, so the three words break into three
    // lines.
    const qreal narrow = KitTextBlock(QStringLiteral("HHHH"), style).naturalWidth() + 2;
    const QList<qreal> baselines = block.baselines(narrow);
    ASSERT_EQ(baselines.size(), 3);
    // The fraction must survive: rounded to 19 px a line, the third baseline would lie 38 px below
    // the first instead of 37.5.
    EXPECT_NEAR(baselines[1] - baselines[0], 18.75, 1e-9);
    EXPECT_NEAR(block.heightForWidth(narrow), 3 * 18.75, 1e-9);

    // On screen: the capital H's of consecutive lines start 18.75 px apart.
    QImage image(100, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        block.draw(p, QPointF(0, 0), narrow);
    }
    // Collects the first row of each run of inked rows. H has no descender, so empty rows separate
    // the lines and three lines give three runs.
    QList<int> tops;
    bool inInk = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < int(narrow); ++x)
            ink = ink || qAlpha(image.pixel(x, y)) > 128;
        if (ink && !inInk)
            tops.append(y);
        inInk = ink;
    }
    ASSERT_EQ(tops.size(), 3);
    // Ink starts on whole pixel rows, so the 37.5 px over two lines can show as 37 or 38; hence
    // the wider tolerance than for the computed baselines.
    EXPECT_NEAR(tops[2] - tops[0], 2 * 18.75, 1.0);
}

TEST(KitKiosk, CheckRowFlipsFromLabelAndBox)
{
    Host host(buildQuarnDarkTheme());
    QList<bool> reported;
    auto* row = host.add(new ZelmorCheckRow(
        QStringLiteral("I accept the regulations"), false, [&](bool v) { reported.append(v); }));
    host.grab();
    EXPECT_GE(row->height(), 52);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->checkBoxRect().center().toPoint());
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 20, row->height() / 2));
    EXPECT_EQ(reported, (QList<bool> { true, true })); // the row shows what it is given
    // A tap only reports the opposite of the current value, so both taps above said true. The
    // owner has to answer with setValue, and only then does the next tap report false.
    row->setValue(true);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(120, row->height() / 2));
    EXPECT_EQ(reported.last(), false);
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Space);
    // Two taps before setValue, one after it and the space key.
    EXPECT_EQ(reported.size(), 4);
}

TEST(KitKiosk, ControlsWithoutActionsAreDisabledAndFaded)
{
    const ZelmorColors& z = ZelmorColors::dark();
    Host host(buildQuarnDarkTheme());
    int calls = 0;
    auto* on = host.add(new ZelmorCheckRow(QStringLiteral("On"), true, [&](bool) { ++calls; }));
    // The missing callback is what disables the row. Its value is still true, so the box is filled
    // and the fading can be measured on it.
    auto* off = host.add(new ZelmorCheckRow(QStringLiteral("Off"), true, nullptr));
    auto* field = host.add(new ZelmorSelectField(QStringLiteral("Lane"), QStringLiteral("3"), nullptr));
    auto* option = host.add(new ZelmorButton(QStringLiteral("Pistol"), false, nullptr));
    const QImage image = host.grab();
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(option->isEnabled());
    QTest::mouseClick(off, Qt::LeftButton, {}, off->checkBoxRect().center().toPoint());
    EXPECT_EQ(calls, 0);

    // Inside the filled box, left of the mark.
    const auto boxFill = [&](ZelmorCheckRow* row) {
        const QPointF p = row->checkBoxRect().topLeft() + QPointF(2.5, 4.5);
        // checkBoxRect is in the row's coordinates, so the row's position in the window is added
        // before scaling to device pixels.
        return image.pixelColor((row->geometry().topLeft() + p.toPoint()) * image.devicePixelRatio());
    };
    expectNear(boxFill(on), z.accent);
    // The faded fill is the accent at 0.55 opacity over the window background, computed from the
    // theme so that it follows a change of either colour.
    expectNear(boxFill(off), blendOver(z.background, withOpacity(z.accent, 0.55)));
}

TEST(KitKiosk, SelectFieldTakesTapsOnItsBoxOnly)
{
    Host host(buildQuarnLightTheme());
    int taps = 0;
    auto* field = host.add(
        new ZelmorSelectField(QStringLiteral("Basis"), QStringLiteral("Own permit"), [&] { ++taps; }));
    const QImage image = host.grab();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(10, 5)); // on the label
    EXPECT_EQ(taps, 0);
    QTest::mouseClick(field, Qt::LeftButton, {}, field->boxRect().center().toPoint());
    EXPECT_EQ(taps, 1);
    // The box is the surface colour of the light set, 6 below the label and 12 above the end.
    const QRectF box = field->boxRect();
    // QRectF::bottom is the true lower edge, unlike QRect::bottom, which lies one pixel higher, so
    // the difference is the whole gap.
    EXPECT_NEAR(field->height() - box.bottom(), 12, 1);
    const QPoint inside = field->geometry().topLeft() + QPoint(6, int(box.center().y()));
    expectNear(image.pixelColor(inside * image.devicePixelRatio()), ZelmorColors::light().surface);
}

TEST(KitKiosk, OptionRowShowsItsCheckWhenSelected)
{
    Host host(buildQuarnDarkTheme());
    int taps = 0;
    auto* chosen = host.add(new ZelmorButton(QStringLiteral("Rifle"), true, [&] { ++taps; }));
    auto* other = host.add(new ZelmorButton(QStringLiteral("Pistol"), false, [&] { ++taps; }));
    const QImage image = host.grab();
    EXPECT_GE(chosen->height(), 52);
    const auto hasAccentInCheckArea = [&](ZelmorButton* b) {
        // Searches the 22 px square at the right end of the row, centred in height. One pixel of
        // exactly the accent text colour is enough to count as a check.
        const QRect area(b->geometry().right() - 22, b->geometry().center().y() - 11, 22, 22);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(image.pixel(x, y)).rgb() == ZelmorColors::dark().accentText.rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(hasAccentInCheckArea(chosen));
    EXPECT_FALSE(hasAccentInCheckArea(other));
    QTest::mouseClick(other, Qt::LeftButton);
    // Both rows share this counter, so 1 shows that a click reaches one callback and not the
    // other's too.
    EXPECT_EQ(taps, 1);
}

TEST(KitKiosk, PillAndLogo)
{
    const ZelmorColors& z = ZelmorColors::dark();
    // Wider than 360 px, so that the limit on the logo's width is really put to the test.
    Host host(buildQuarnDarkTheme(), 800);
    auto* pill = host.add(new ZelmorPill(QStringLiteral("Section A"), 13));
    // Without an alignment the layout would be free to stretch the pill across the window.
    host.layout->setAlignment(pill, Qt::AlignLeft);
    auto* logo = host.add(buildQuarnLogo());
    const QImage image = host.grab();
    // The round end reaches half the height in from the left, so one pixel further and 2 px down
    // lies in the fill, clear of the curve and above the text.
    const QPoint inPill = pill->geometry().topLeft() + QPoint(pill->height() / 2 + 1, 2);
    // The fill is the accent at 0.14 opacity, so the expected colour is worked out over the window
    // background.
    expectNear(image.pixelColor(inPill), blendOver(z.background, withOpacity(z.accent, 0.14)), 4);

    EXPECT_EQ(logo->objectName(), QStringLiteral("quarn_logo"));
    EXPECT_EQ(logo->accessibleName(), QStringLiteral("Zelmor Quarn"));
    // The cast is unchecked and holds only while buildQuarnLogo creates a QuarnLogo. The rectangle
    // is in the logo's own coordinates, which is why its centre is compared with half the logo's
    // width.
    const QRectF drawn = static_cast<QuarnLogo*>(logo)->drawingRect();
    EXPECT_LE(drawn.width(), 360.0 + 1e-9);
    EXPECT_NEAR(drawn.center().x(), logo->width() / 2.0, 0.5);
}

TEST(KitKiosk, SpinnerIsCentredAndTurnsOnlyWhileShown)
{
    std::unique_ptr<QWidget> holder(buildQuarnSpinner());
    holder->resize(200, 100);
    // buildQuarnSpinner returns a holder with the spinner inside, so the holder is what gets
    // resized and shown, and deleting it deletes the spinner.
    auto* spinner = holder->findChild<QuarnSpinner*>();
    ASSERT_NE(spinner, nullptr);
    holder->show();
    EXPECT_EQ(spinner->size(), QSize(28, 28));
    // QRect::center rounds both sides alike: a 28 px square at 86, 36 ends at 113, 63, and its
    // centre 99, 49 is also that of the 200 by 100 holder.
    EXPECT_EQ(spinner->geometry().center(), QRect(0, 0, 200, 100).center());
    auto* timer = spinner->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // Hiding the holder hides the spinner as well, and its timer has to stop then, or it would
    // keep waking the program for a picture that is not on screen.
    holder->hide();
    EXPECT_FALSE(timer->isActive());
}
