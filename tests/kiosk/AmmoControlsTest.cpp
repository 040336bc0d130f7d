// The shot stepper's look in the two kiosk themes: the light theme gives its card a 2 px border and
// its buttons a 30 % tint of their colour, the dark one 1 px and 22 %.
#include "kiosk/AmmoControls.h"

#include "kit/theme/ThemeContext.h"
#include "kit/theme/Themes.h"
#include "kit/theme/ZelmorColors.h"
#include "support/KitTestHost.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QColor blend(const QColor& over, qreal alpha, const QColor& under)
{
    return QColor::fromRgbF(float(over.redF() * alpha + under.redF() * (1 - alpha)),
        float(over.greenF() * alpha + under.greenF() * (1 - alpha)),
        float(over.blueF() * alpha + under.blueF() * (1 - alpha)));
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

TEST(QuarnShotStepper, BorderAndTintFollowTheTheme)
{
    const struct {
        const char* name;
        kit::ThemePtr theme;
        int border;
        qreal tint;
    } cases[] = {
        { "light", kit::buildQuarnLightTheme(), 2, 0.30 },
        { "dark", kit::buildQuarnDarkTheme(), 1, 0.22 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KitTestHost host(c.theme, { 400, 300 });
        auto* stepper = host.add(new QuarnShotStepper(u"9 mm"_s, 3, [](qint64) {}, u"-"_s, u"+"_s, &host.root));
        host.show();
        const kit::ZelmorColors colors = kit::zelmorColorsOf(stepper);
        const QImage picture = stepper->grab().toImage();
        const int middle = stepper->height() / 2;
        // Inside the border: the border's colour for as many pixels as it is wide, then the card.
        EXPECT_TRUE(near(picture.pixelColor(c.border - 1, middle), colors.border))
            << picture.pixelColor(c.border - 1, middle).name().toStdString();
        EXPECT_TRUE(near(picture.pixelColor(c.border + 1, middle), colors.surface))
            << picture.pixelColor(c.border + 1, middle).name().toStdString();
        QPushButton* minus = stepper->minusButton();
        const QPoint spot = minus->mapTo(stepper, QPoint(minus->width() / 2, 4));
        const QColor expected = blend(colors.danger, c.tint, colors.surface);
        EXPECT_TRUE(near(picture.pixelColor(spot), expected))
            << picture.pixelColor(spot).name().toStdString() << " not " << expected.name().toStdString();
    }
}
