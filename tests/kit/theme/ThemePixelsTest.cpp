// What the generated style sheet and KitStyle actually draw: disabled opacities, heights, borders.
#include "kit/theme/ColorMath.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Renders themed widgets and compares sizes and single pixels with what the theme promises. A test
// fills a Host, whose theme is set before it has children, and then calls grab(), which sizes,
// shows and paints the root. Positions and heights are read after that, because the layout has run
// by then. expectNear allows a few steps per colour channel, so rounding in blends does not fail a
// test.
void expectNear(QColor actual, QColor expected, int tolerance = 3)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance)
        << actual.name().toStdString() << " vs " << expected.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
}

// The root is declared before the layout pointer because members are initialised in that order and
// the layout needs a constructed parent. Widgets added to the layout become children of the root
// and are deleted with it.
struct Host {
    QWidget root;
    QVBoxLayout* layout;
    explicit Host(ThemePtr theme)
        : layout(new QVBoxLayout(&root))
    {
        root.setAutoFillBackground(true);
        setWidgetTheme(&root, theme);
        layout->setContentsMargins(10, 10, 10, 10);
    }
    QPushButton* button(const char* kind, bool enabled)
    {
        auto* b = new QPushButton(QStringLiteral("Button"));
        // Style sheet selectors on a dynamic property are evaluated when the widget is polished,
        // so the kind is set before the button joins the layout. A null kind leaves the property
        // unset, which the tests use for the secondary look.
        if (kind)
            b->setProperty(kKindProperty, QLatin1String(kind));
        b->setEnabled(enabled);
        layout->addWidget(b);
        return b;
    }
    QImage grab()
    {
        // The height comes from the size hint, so call this after the last widget is added; the
        // controls then get their natural heights.
        root.resize(320, root.sizeHint().height());
        root.show();
        return root.grab().toImage();
    }
    // A pixel inside the button's padding, away from its label and rounded corners.
    static QColor paddingPixel(const QImage& image, const QWidget* w)
    {
        // geometry() is relative to the parent, so this works for direct children of the root. The
        // image is in device pixels, hence the scaling: at ratio 2 the point (16, 30) is read at
        // (32, 60).
        const QPoint p = w->geometry().topLeft() + QPoint(6, w->height() / 2);
        return image.pixelColor(p * image.devicePixelRatio());
    }
};

} // namespace

TEST(KitThemePixels, DisabledVenueButtonsFade)
{
    const LodanColors& c = LodanColors::dark();
    Host host(buildLodanTheme(false));
    QPushButton* primary = host.button("primary", true);
    QPushButton* primaryOff = host.button("primary", false);
    QPushButton* secondaryOff = host.button(nullptr, false);
    QPushButton* secondary = host.button(nullptr, true);
    const QImage image = host.grab();

    expectNear(Host::paddingPixel(image, primary), c.accent);
    // A disabled fill should look like the enabled one laid over the background at reduced
    // opacity. At 0.42, a channel of 200 over 20 gives 84 + 11.6, about 96.
    expectNear(Host::paddingPixel(image, primaryOff), blendOver(c.background, withOpacity(c.accent, 0.42)));
    expectNear(Host::paddingPixel(image, secondary), c.surfaceRaised);
    expectNear(
        Host::paddingPixel(image, secondaryOff), blendOver(c.background, withOpacity(c.surfaceRaised, 0.6)));
}

TEST(KitThemePixels, ControlsTakeTheThemeHeight)
{
    for (bool compact : { true, false }) {
        const ThemePtr theme = buildLodanTheme(compact);
        Host host(theme);
        QPushButton* primary = host.button("primary", true);
        QPushButton* secondary = host.button(nullptr, true);
        QPushButton* flat = host.button("flat", true);
        QPushButton* icon = host.button("icon", true);
        // Without its label the button has no text to widen it, so it can be checked as a square.
        icon->setText({});
        auto* field = new QLineEdit;
        host.layout->addWidget(field);
        auto* cellEditor = new QLineEdit; // frameless: an editor inside another control
        cellEditor->setFrame(false);
        host.layout->addWidget(cellEditor);
        // The picture is not used; the call makes the layout assign the heights read below.
        host.grab();
        const int h = int(controlHeightOf(theme.get()));
        EXPECT_EQ(primary->height(), h) << compact;
        EXPECT_EQ(secondary->height(), h) << compact;
        EXPECT_EQ(flat->height(), h) << compact;
        EXPECT_EQ(icon->size(), QSize(h, h)) << compact;
        EXPECT_EQ(field->height(), h) << compact;
        EXPECT_LT(cellEditor->height(), h) << compact;
        // Labels take the kind's weight in the venue family.
        EXPECT_EQ(QFontInfo(primary->font()).weight(), 700);
        EXPECT_EQ(QFontInfo(secondary->font()).weight(), 600);
        EXPECT_EQ(QFontInfo(flat->font()).family(), QStringLiteral("IBM Plex Sans"));
        // 14 px at 96 dpi is 14 * 72 / 96 = 10.5 pt.
        EXPECT_NEAR(primary->font().pointSizeF(), 10.5, 1e-6);
    }
}

TEST(KitThemePixels, KioskFilledButtonStretches)
{
    Host host(buildQuarnDarkTheme());
    QPushButton* primary = host.button("primary", true);
    const QImage image = host.grab();
    EXPECT_EQ(primary->height(), 56);
    // A push button fills the width of a column under its default policy too, so its width would
    // prove nothing; the policy itself is checked.
    EXPECT_EQ(primary->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    expectNear(Host::paddingPixel(image, primary), rgb(0xECA016));
}

TEST(KitThemePixels, FieldBorderFollowsFocusAndError)
{
    const LodanColors& c = LodanColors::dark();
    Host host(buildLodanTheme(false));
    auto* idle = new QLineEdit;
    auto* error = new QLineEdit;
    error->setProperty(kErrorProperty, true);
    auto* focused = new QLineEdit;
    host.layout->addWidget(idle);
    host.layout->addWidget(error);
    host.layout->addWidget(focused);
    // Keyboard focus reaches a widget only in the active window, so the root is shown and
    // activated before setFocus and the picture is taken last.
    host.root.show();
    host.root.activateWindow();
    focused->setFocus();
    const QImage image = host.grab();
    // Column 0 at half height hits the left border away from the corners; four pixels further in,
    // the next lambda reads the fill.
    const auto edge = [&](const QWidget* w) {
        return image.pixelColor(
            (w->geometry().topLeft() + QPoint(0, w->height() / 2)) * image.devicePixelRatio());
    };
    const auto inside = [&](const QWidget* w) {
        return image.pixelColor(
            (w->geometry().topLeft() + QPoint(4, w->height() / 2)) * image.devicePixelRatio());
    };
    expectNear(edge(idle), c.borderStrong, 8);
    expectNear(edge(error), c.danger, 8);
    expectNear(inside(idle), c.backgroundRaised);
    EXPECT_EQ(idle->height(), 40);
    if (focused->hasFocus()) // the offscreen platform may refuse focus to an inactive window
        expectNear(edge(focused), c.accent, 12);
}

TEST(KitThemePixels, VenueTogglesAndTooltipDelay)
{
    const LodanColors& c = LodanColors::dark();
    Host host(buildLodanTheme(false));
    auto* box = new QCheckBox(QStringLiteral("Invoice"));
    box->setChecked(true);
    host.layout->addWidget(box);
    const QImage image = host.grab();
    QStyleOptionButton option;
    // The style computes the indicator from the option's rectangle, so the option is filled after
    // grab() has laid the box out. The result is in the box's own coordinates, which is why its
    // position is added below.
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // Left of the mark, inside the 1.5 px border: the accent fill.
    const QPoint inside
        = box->geometry().topLeft() + indicator.topLeft() + QPoint(4, indicator.height() / 2 - 4);
    expectNear(image.pixelColor(inside), c.accent, 6);

    // The delay is a style hint in milliseconds, so it can be asked of the box's style without
    // waiting for a tooltip.
    EXPECT_EQ(box->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, box), 400);
}

TEST(KitThemePixels, ChildrenKeepTheScopePaletteUnderAnAppTheme)
{
    // The application theme is shared by the whole process, so it is saved here and put back at
    // the end. The inner block destroys the host before that.
    const ThemePtr before = applicationTheme();
    setApplicationTheme(buildQuarnLightTheme());
    {
        Host host(buildLodanTheme(false));
        auto* label = new QLabel(QStringLiteral("x"));
        auto* own = new QLabel(QStringLiteral("y"));
        QPalette red = own->palette();
        // Only this role is changed on the copied palette. The explicit colour has to survive when
        // the label joins the themed root.
        red.setColor(QPalette::WindowText, Qt::red);
        own->setPalette(red);
        host.layout->addWidget(label);
        host.layout->addWidget(own);
        host.grab();
        // The application theme is light and the host's is dark, so a label that took the
        // application's text colour would fail here.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), LodanColors::dark().textPrimary);
        EXPECT_EQ(own->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    setApplicationTheme(before);
}

TEST(KitThemePixels, SuccessButtonIsGreenUnderEveryTheme)
{
    // A venue screen that is not wrapped in the venue scope takes the dark venue colours.
    const LodanColors& c = LodanColors::dark();
    // The expected green stays that of the dark venue colours in all three rounds, even where the
    // host has a kiosk theme.
    for (const ThemePtr& theme : { buildLodanTheme(false), buildQuarnDarkTheme(), buildQuarnLightTheme() }) {
        Host host(theme);
        QPushButton* success = host.button("success", true);
        const QImage image = host.grab();
        expectNear(Host::paddingPixel(image, success), c.success);
    }
}
