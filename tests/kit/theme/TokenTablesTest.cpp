// What the token sets promise a reader (text readable on its surfaces), and the rules that blend them.
#include "kit/theme/ColorMath.h"
#include "kit/theme/KitEnums.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"
#include "support/ScreenChecks.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Contrast against black rises with brightness, so these values rank colours but are not
// luminances: black itself gives 1, not 0. QColor::rgb() leaves alpha out, so a translucent shadow
// is judged by its colour alone.
double luminanceOf(const QColor& c)
{
    return contrastRatio(c.rgb(), qRgb(0, 0, 0));
}

} // namespace

TEST(KitTokens, EveryVenueTextColourIsReadableOnEverySurface)
{
    using L = LodanColors;
    const LodanColors& c = LodanColors::dark();
    // Pointers to members let one loop cross 9 text colours with 4 surfaces, 36 pairs in all. A
    // token added to LodanColors is not covered until it gets an entry here.
    const std::pair<const char*, QColor L::*> texts[] = { { "textPrimary", &L::textPrimary },
        { "textSecondary", &L::textSecondary }, { "textMuted", &L::textMuted },
        { "accentText", &L::accentText }, { "successText", &L::successText },
        { "warningText", &L::warningText }, { "dangerText", &L::dangerText }, { "infoText", &L::infoText },
        { "neutralText", &L::neutralText } };
    const std::pair<const char*, QColor L::*> surfaces[]
        = { { "background", &L::background }, { "surface", &L::surface },
              { "surfaceRaised", &L::surfaceRaised }, { "surfaceHover", &L::surfaceHover } };
    for (const auto& [textName, text] : texts) {
        for (const auto& [surfaceName, surface] : surfaces)
            EXPECT_GE(contrastRatio((c.*text).rgb(), (c.*surface).rgb()), 4.5)
                << textName << " on " << surfaceName;
    }
    EXPECT_GE(contrastRatio(c.onAccent.rgb(), c.accent.rgb()), 4.5);
    // Shadows darken what lies below; none lightens it.
    for (const QList<BoxShadow>* shadows : { &c.shadowSmall, &c.shadowLarge })
        EXPECT_LT(luminanceOf(shadows->first().color), luminanceOf(c.background));
}

TEST(KitTokens, ToneGroupsPickTheirColours)
{
    const LodanColors& c = LodanColors::dark();
    const struct {
        LodanPillTone tone;
        QColor text, background, border, strong;
    } rows[] = { { LodanPillTone::ok, c.successText, c.successTint, c.successBorder, c.success },
        { LodanPillTone::warn, c.warningText, c.warningTint, c.warningBorder, c.warning },
        { LodanPillTone::urgent, c.dangerText, c.dangerTint, c.dangerBorder, c.danger },
        { LodanPillTone::info, c.infoText, c.infoTint, c.infoBorder, c.info },
        { LodanPillTone::inactive, c.neutralText, c.neutralTint, c.border, c.textSecondary } };
    // The inactive tone borrows c.border and c.textSecondary for its border and strong colour, so
    // changing those two tokens also changes inactive pills.
    for (const auto& r : rows) {
        const ToneColors got = toneColors(c, r.tone);
        EXPECT_EQ(got.text, r.text) << toString(r.tone).toStdString();
        EXPECT_EQ(got.background, r.background) << toString(r.tone).toStdString();
        EXPECT_EQ(got.border, r.border) << toString(r.tone).toStdString();
        EXPECT_EQ(got.strong, r.strong) << toString(r.tone).toStdString();
    }
    // Message levels share the groups of the pill tones: error reads the danger colours, as urgent
    // does. Each level is probed through a different field.
    EXPECT_EQ(toneColors(c, LodanMessageLevel::error).text, c.dangerText);
    EXPECT_EQ(toneColors(c, LodanMessageLevel::warn).border, c.warningBorder);
    EXPECT_EQ(toneColors(c, LodanMessageLevel::info).background, c.infoTint);
}

TEST(KitTokens, EveryKioskSetKeepsItsTextReadable)
{
    using Z = ZelmorColors;
    for (const auto& [name, set] : { std::pair { "dark", &Z::dark() }, std::pair { "light", &Z::light() },
             std::pair { "venue", &Z::venue() } }) {
        for (const QColor Z::*text : { &Z::text, &Z::textSecondary, &Z::accentText }) {
            // Text has to pass on the background and on the surface, so the weaker of the two
            // pairs decides whether a colour can be used.
            EXPECT_GE(contrastRatio((set->*text).rgb(), set->background.rgb()), 4.5) << name;
            EXPECT_GE(contrastRatio((set->*text).rgb(), set->surface.rgb()), 4.5) << name;
        }
        EXPECT_GE(contrastRatio(set->onAccent.rgb(), set->accent.rgb()), 4.5) << name;
    }
    // The light set is the one for bright rooms: its background is the lightest, its text the darkest.
    EXPECT_GT(luminanceOf(Z::light().background), luminanceOf(Z::dark().background));
    EXPECT_LT(luminanceOf(Z::light().text), luminanceOf(Z::dark().text));
    EXPECT_EQ(Z::light().palette, Z::dark().palette);
}

TEST(KitTokens, AccessorsFallBackToTheDarkSets)
{
    ThemeData plain; // a theme without extensions
    EXPECT_EQ(lodanColorsOf(&plain), LodanColors::dark());
    EXPECT_EQ(zelmorColorsOf(&plain), ZelmorColors::dark());
    // The cast picks the overload: the accessor takes a theme or a widget, and a bare nullptr
    // would fit both.
    EXPECT_EQ(lodanColorsOf(static_cast<const ThemeData*>(nullptr)), LodanColors::dark());

    QWidget orphan; // no theme anywhere up the tree, none for the application
    // The application theme is shared by the whole process and would answer for the orphan, so it
    // is taken away and put back. The checks between are EXPECT, not ASSERT: a failed ASSERT would
    // return early and leave later tests without that theme.
    const ThemePtr before = applicationTheme();
    setApplicationTheme(nullptr);
    EXPECT_EQ(lodanColorsOf(&orphan), LodanColors::dark());
    EXPECT_EQ(zelmorColorsOf(&orphan), ZelmorColors::dark());
    setApplicationTheme(before);
}

TEST(KitTokens, ZelmorSwitchesAtTheMidpoint)
{
    const ZelmorColors& from = ZelmorColors::dark();
    const ZelmorColors& to = ZelmorColors::light();
    const auto at = [&](const ThemeExtension* other, double t) {
        // Copied out, since the pointer that holds the blended set is a temporary and ends with
        // this statement.
        return *dynamic_cast<const ZelmorColors*>(from.lerp(other, t).get());
    };
    EXPECT_EQ(at(&to, 0.49), from);
    EXPECT_EQ(at(&to, 0.5), to);
    EXPECT_EQ(at(&to, 1.0), to);
    for (double t : { 0.0, 0.5, 1.0 }) {
        // An extension of another kind, or none, gives the starting set even at 1.0, where a blend
        // would normally have reached the other side.
        EXPECT_EQ(at(&LodanColors::dark(), t), from) << t;
        EXPECT_EQ(at(nullptr, t), from) << t;
    }
}

TEST(KitTokens, LodanBlendsEveryToken)
{
    const LodanColors& from = LodanColors::dark();
    LodanColors to = from;
    to.accent = rgb(0x1020F0);
    to.divider = rgb(0x000000, 0.5);
    // With these two edits the shadow lists differ in length both ways: shadowLarge goes from one
    // entry to none, shadowSmall from one to two.
    to.shadowLarge = {};
    to.shadowSmall.append({ rgb(0xFF0000), { 4, 4 }, 10, 2 });

    const auto at = [&](double t) { return *dynamic_cast<const LodanColors*>(from.lerp(&to, t).get()); };
    EXPECT_EQ(at(0), from);
    EXPECT_EQ(at(1), to);

    const LodanColors mid = at(0.5);
    // Near, not equal: QColor keeps its channels as integers, so the halfway value may be rounded.
    EXPECT_NEAR(mid.accent.redF(), (from.accent.redF() + to.accent.redF()) / 2, 1e-3);
    EXPECT_NEAR(mid.accent.greenF(), (from.accent.greenF() + to.accent.greenF()) / 2, 1e-3);
    EXPECT_NEAR(mid.accent.blueF(), (from.accent.blueF() + to.accent.blueF()) / 2, 1e-3);
    EXPECT_NEAR(mid.divider.alphaF(), (0.07 + 0.5) / 2, 1e-3);
    // A shadow without a partner shrinks away or grows in.
    ASSERT_EQ(mid.shadowLarge.size(), 1);
    // A missing partner counts as zero: a blur of 50 is at 25 halfway, and the appended offset of
    // 4, 4 is at 2, 2.
    EXPECT_EQ(mid.shadowLarge[0].blurRadius, 25);
    ASSERT_EQ(mid.shadowSmall.size(), 2);
    EXPECT_EQ(mid.shadowSmall[1].offset, QPointF(2, 2));

    // Towards something that is not a venue set, nothing moves.
    EXPECT_EQ(*dynamic_cast<const LodanColors*>(from.lerp(&ZelmorColors::dark(), 0.7).get()), from);
}

TEST(KitTokens, EnumTextForms)
{
    // The prefix in the text is not the C++ enum's name (LodanPillTone gives LodanTone), so
    // renaming an enum must not change these strings.
    EXPECT_EQ(toString(LodanThemeVariant::ciemny), "LodanThemeSet.ciemny");
    EXPECT_TRUE(isDark(LodanThemeVariant::ciemny));
    EXPECT_EQ(toString(LodanPillTone::inactive), "LodanTone.inactive");
    EXPECT_EQ(toString(LodanMessageLevel::error), "LodanAlertKind.error");
    EXPECT_EQ(toString(LodanKpiEmphasis::warning), "LodanKpiValueTone.warning");
    EXPECT_EQ(toString(LodanBannerStyle::warning), "ZelmorNoticeVariant.warning");
    EXPECT_EQ(toString(ThemeModeSetting::sun), "ZelmorThemeMode.sun");
}
