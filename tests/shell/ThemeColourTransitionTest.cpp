// The navigation rail and bar, the kiosk header and the stuck-entries strip move to a new theme's
// colours over 200 ms instead of switching at once.
#include "kit/kiosk/QuarnStuckStrip.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "shell/ShellFixture.h"
#include "shell/nav/CashierFrame.h"
#include "shell/nav/ShellNavRail.h"
#include "station/QuarnKioskHeader.h"
#include "support/ManualAnimationClock.h"

#include <QLabel>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The venue theme with other rail colours, as a later venue theme would bring them.
kit::ThemePtr recolouredVenueTheme()
{
    // A copy, because the cached theme is shared and must keep its own colours.
    kit::ThemeData theme = *kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false);
    kit::LodanColors colours = kit::LodanColors::dark();
    colours.backgroundRail = QColor(0xe8, 0xec, 0xf2);
    colours.border = QColor(0xb0, 0x40, 0x20);
    // Extensions are told apart by their type. The old colours are removed before the new ones are
    // added; with both in the list, a lookup could still find the old ones.
    std::erase_if(
        theme.extensions, [](const auto& e) { return dynamic_cast<const kit::LodanColors*>(e.get()); });
    theme.extensions.push_back(std::make_shared<kit::LodanColors>(colours));
    return std::make_shared<const kit::ThemeData>(theme);
}

// One row of the test: a widget, the two themes it moves between, and a point where the colour can
// be read as a single pixel.
struct Surface {
    const char* name;
    // The themes before and after the change.
    std::function<kit::ThemePtr()> from, to;
    // The widget whose colour is looked at, built in the host.
    std::function<QWidget*(QWidget* host)> build;
    // A point of the widget that shows the colour.
    std::function<QPoint(const QWidget*)> at;
    // Reads the colour from the theme the widget has at that moment, so the same function gives
    // the start colour before the switch and the target after it.
    std::function<QColor(const QWidget*)> colourOf;
};

QWidget* kioskHeader(QWidget* host)
{
    QuarnPass pass;
    pass.token = u"t"_s;
    pass.mode = KioskMode::axis;
    pass.venueName = u"Range"_s;
    pass.validUntil = QDateTime(QDate(2026, 7, 1), QTime(18, 30), QTimeZone::utc());
    return new QuarnKioskHeader(pass, {}, host);
}

// The fixed size keeps the sampled points on known pixels, whatever the host's layout would give
// the rail.
QWidget* rail(QWidget* host)
{
    auto* rail = new ShellNavRail(NavRailMode::expanded, std::nullopt, {}, host);
    rail->setFixedSize(232, 700);
    return rail;
}

QWidget* drawerBar(QWidget* host)
{
    // 650 pixels is narrow enough for the frame to show its bar in place of the rail; a plain
    // label stands in for the page.
    auto* frame = new CashierFrame(VenueShellModel {}, new QLabel(u"page"_s), host);
    frame->setFixedSize(650, 400);
    return frame;
}

const auto venue = [] { return kit::cachedLodanTheme(kit::LodanThemeVariant::ciemny, false); };

// The rail is listed twice because it has two colours to follow: its background 5 pixels in from
// the left, and its border in the last pixel column.
const Surface surfaces[] = {
    { "rail background", venue, recolouredVenueTheme, rail,
        [](const QWidget* w) { return QPoint(5, w->height() / 2); },
        [](const QWidget* w) { return kit::lodanColorsOf(w).backgroundRail; } },
    { "rail border", venue, recolouredVenueTheme, rail,
        [](const QWidget* w) { return QPoint(w->width() - 1, w->height() / 2); },
        [](const QWidget* w) { return kit::lodanColorsOf(w).border; } },
    { "drawer bar", venue, recolouredVenueTheme, drawerBar,
        [](const QWidget* w) {
            const QWidget* bar = w->findChild<QWidget*>(u"quarn_nav_bar"_s);
            // Just inside the bar's top right corner: for a bar 650 wide at the origin, topRight()
            // is (649, 0) and the point is (646, 2).
            return bar ? bar->geometry().topRight() + QPoint(-3, 2) : QPoint();
        },
        [](const QWidget* w) { return kit::lodanColorsOf(w).backgroundRail; } },
    { "kiosk header", kit::buildQuarnLightTheme, kit::buildQuarnDarkTheme, kioskHeader,
        [](const QWidget*) { return QPoint(3, 3); },
        [](const QWidget* w) { return kit::zelmorColorsOf(w).surface; } },
    { "stuck strip fill", kit::buildQuarnLightTheme, kit::buildQuarnDarkTheme,
        [](QWidget* host) {
            auto* strip = new kit::QuarnStuckStrip(3, {}, host);
            strip->setFixedSize(500, 60);
            return strip;
        },
        [](const QWidget* w) { return QPoint(w->width() / 2, 3); },
        [](const QWidget* w) { return kit::zelmorColorsOf(w).surface; } },
};

QColor pixelOf(QWidget* widget, QPoint at)
{
    // grab() renders the widget on the spot, so the pixel shows the colour at the clock's present
    // time without waiting for a paint event. The point matches the image's pixels at a device
    // pixel ratio of 1.
    return widget->grab().toImage().pixelColor(at);
}

// Each channel lies between the two colours', and the colour is neither of them.
bool between(const QColor& from, const QColor& to, const QColor& c)
{
    // A channel may rise or fall, hence min and max: from 200 to 40, a value of 120 is inside. A
    // channel that is equal in both colours has to keep its value.
    const auto inside = [](int a, int b, int v) { return std::min(a, b) <= v && v <= std::max(a, b); };
    return c != from && c != to && inside(from.red(), to.red(), c.red())
        && inside(from.green(), to.green(), c.green()) && inside(from.blue(), to.blue(), c.blue());
}

struct ThemeColourTransitionTest : ShellFixture { };

} // namespace

TEST_F(ThemeColourTransitionTest, ASurfaceMovesToTheNewThemesColourOver200Ms)
{
    start();
    // Time stands still between the calls to forward(), so each pixel is read at an exact point of
    // the animation.
    ManualAnimationClock clock;
    for (const Surface& surface : surfaces) {
        SCOPED_TRACE(surface.name);
        host = std::make_unique<KitTestHost>(surface.from(), QSize(900, 700));
        scope->attach(&host->root);
        QWidget* widget = host->add(surface.build(&host->root));
        host->show();
        const QColor before = surface.colourOf(widget);
        // Proves that the chosen point really shows the colour in question before anything moves.
        ASSERT_EQ(pixelOf(widget, surface.at(widget)), before);

        kit::setWidgetTheme(&host->root, surface.to());
        const QColor after = surface.colourOf(widget);
        // Two equal colours would let the checks below pass or fail for no good reason.
        ASSERT_NE(before, after);
        // The animation has begun but no time has gone by: a surface that switched at once would
        // already show the new colour here.
        clock.forward(0ms);
        EXPECT_EQ(pixelOf(widget, surface.at(widget)), before);
        clock.forward(100ms);
        // Checked as a range and not as an exact mix, so the test does not depend on the
        // animation's easing curve.
        const QColor halfway = pixelOf(widget, surface.at(widget));
        EXPECT_TRUE(between(before, after, halfway)) << halfway.name().toStdString();
        clock.forward(100ms);
        EXPECT_EQ(pixelOf(widget, surface.at(widget)), after);
        // The next round replaces the host and destroys this root, so the scope lets go of it
        // first.
        scope->detach(&host->root);
    }
}
