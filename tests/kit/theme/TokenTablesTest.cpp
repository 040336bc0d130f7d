// The token sets against their published tables, and the rules that blend them.
#include "kit/theme/ColorMath.h"
#include "kit/theme/KitEnums.h"
#include "kit/theme/LodanColors.h"
#include "kit/theme/ThemeContext.h"
#include "kit/theme/ZelmorColors.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kit;

namespace {

struct Token {
    const char* name;
    QColor LodanColors::*field;
    quint32 rgb;
    qreal opacity;
};

void expectColor(const QColor& actual, quint32 rgb, qreal opacity, const char* name)
{
    EXPECT_EQ(actual.rgb() & 0xFFFFFFu, rgb) << name;
    EXPECT_NEAR(actual.alphaF(), opacity, 1e-4) << name;
}

} // namespace

TEST(KitTokens, LodanDarkSetMatchesTable)
{
    using L = LodanColors;
    const Token table[] = { { "background", &L::background, 0x070B14, 1 },
        { "backgroundRaised", &L::backgroundRaised, 0x0B111F, 1 },
        { "backgroundRail", &L::backgroundRail, 0x0A101D, 1 },
        { "backgroundDeep", &L::backgroundDeep, 0x090F1B, 1 }, { "surface", &L::surface, 0x101726, 1 },
        { "surfaceRaised", &L::surfaceRaised, 0x151E32, 1 },
        { "surfaceHover", &L::surfaceHover, 0x1B263F, 1 },
        { "surfaceSunken", &L::surfaceSunken, 0x0C121E, 1 },
        { "surfaceSelected", &L::surfaceSelected, 0x18253F, 1 },
        { "borderActive", &L::borderActive, 0x3B5584, 1 }, { "border", &L::border, 0x1E283D, 1 },
        { "borderStrong", &L::borderStrong, 0x2E3E5E, 1 }, { "divider", &L::divider, 0xFFFFFF, 0.07 },
        { "textPrimary", &L::textPrimary, 0xF8FAFC, 1 }, { "textSecondary", &L::textSecondary, 0xA8B3C2, 1 },
        { "textMuted", &L::textMuted, 0x8895A7, 1 }, { "accent", &L::accent, 0xECA016, 1 },
        { "accentHover", &L::accentHover, 0xF5AE2B, 1 }, { "onAccent", &L::onAccent, 0x0A0D14, 1 },
        { "accentText", &L::accentText, 0xF5B942, 1 }, { "accentTint", &L::accentTint, 0xECA016, 0.14 },
        { "accentBorder", &L::accentBorder, 0xECA016, 0.45 }, { "success", &L::success, 0x34C759, 1 },
        { "successText", &L::successText, 0x5EE37F, 1 }, { "successTint", &L::successTint, 0x34C759, 0.14 },
        { "successBorder", &L::successBorder, 0x34C759, 0.36 }, { "warning", &L::warning, 0xF59E0B, 1 },
        { "warningText", &L::warningText, 0xFBBF24, 1 }, { "warningTint", &L::warningTint, 0xF59E0B, 0.14 },
        { "warningBorder", &L::warningBorder, 0xF59E0B, 0.38 }, { "danger", &L::danger, 0xFF3B30, 1 },
        { "dangerText", &L::dangerText, 0xFF7A73, 1 }, { "dangerTint", &L::dangerTint, 0xFF3B30, 0.14 },
        { "dangerBorder", &L::dangerBorder, 0xFF3B30, 0.4 }, { "info", &L::info, 0x4A90E2, 1 },
        { "infoText", &L::infoText, 0x82B9FA, 1 }, { "infoTint", &L::infoTint, 0x4A90E2, 0.15 },
        { "infoBorder", &L::infoBorder, 0x4A90E2, 0.38 }, { "neutralTint", &L::neutralTint, 0x94A3B8, 0.14 },
        { "neutralText", &L::neutralText, 0xB8C3D1, 1 }, { "accentFaint", &L::accentFaint, 0xECA016, 0.06 },
        { "blueTint", &L::blueTint, 0x2A4A82, 0.16 } };
    ASSERT_EQ(std::size(table), LodanColors::colorFields().size());
    const LodanColors& dark = LodanColors::dark();
    for (size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(LodanColors::colorFields()[i], table[i].field) << "order at " << table[i].name;
        expectColor(dark.*table[i].field, table[i].rgb, table[i].opacity, table[i].name);
    }

    const struct {
        const char* name;
        const QList<BoxShadow>& list;
        quint32 rgb;
        qreal opacity, dy, blur;
    } shadows[] = { { "shadowSmall", dark.shadowSmall, 0x02050C, 0.42, 8, 22 },
        { "shadowLarge", dark.shadowLarge, 0x02050C, 0.72, 20, 50 },
        { "shadowAccent", dark.shadowAccent, 0xECA016, 0.2, 6, 18 } };
    for (const auto& s : shadows) {
        ASSERT_EQ(s.list.size(), 1) << s.name;
        expectColor(s.list[0].color, s.rgb, s.opacity, s.name);
        EXPECT_EQ(s.list[0].offset, QPointF(0, s.dy)) << s.name;
        EXPECT_EQ(s.list[0].blurRadius, s.blur) << s.name;
        EXPECT_EQ(s.list[0].spreadRadius, 0) << s.name;
    }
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
    for (const auto& r : rows) {
        const ToneColors got = toneColors(c, r.tone);
        EXPECT_EQ(got.text, r.text) << toString(r.tone).toStdString();
        EXPECT_EQ(got.background, r.background) << toString(r.tone).toStdString();
        EXPECT_EQ(got.border, r.border) << toString(r.tone).toStdString();
        EXPECT_EQ(got.strong, r.strong) << toString(r.tone).toStdString();
    }
    EXPECT_EQ(toneColors(c, LodanMessageLevel::error).text, c.dangerText);
    EXPECT_EQ(toneColors(c, LodanMessageLevel::warn).border, c.warningBorder);
    EXPECT_EQ(toneColors(c, LodanMessageLevel::info).background, c.infoTint);
}

TEST(KitTokens, ZelmorSetsMatchTable)
{
    using Z = ZelmorColors;
    const struct {
        const char* name;
        QColor Z::*field;
        quint32 dark, light, venue;
    } rows[] = { { "background", &Z::background, 0x070B14, 0xFFFFFF, 0x070B14 },
        { "surface", &Z::surface, 0x101726, 0xF2F4F7, 0x101726 },
        { "text", &Z::text, 0xFFFFFF, 0x0A0F1A, 0xF8FAFC },
        { "textSecondary", &Z::textSecondary, 0xA0AAB5, 0x3D4A5C, 0xA8B3C2 },
        { "accent", &Z::accent, 0xECA016, 0xECA016, 0xECA016 },
        { "onAccent", &Z::onAccent, 0x000000, 0x000000, 0x0A0D14 },
        { "accentText", &Z::accentText, 0xECA016, 0x8A5A00, 0xF5B942 },
        { "alert", &Z::alert, 0xFF4500, 0xC2410C, 0xFF3B30 },
        { "caution", &Z::caution, 0xFFD60A, 0xEAB308, 0xF59E0B },
        { "danger", &Z::danger, 0xFF3B30, 0xC81E1E, 0xFF3B30 },
        { "border", &Z::border, 0x1E283D, 0x6B778A, 0x1E283D },
        { "borderSubtle", &Z::borderSubtle, 0x2C3954, 0xE3E8EF, 0x151E32 },
        { "field", &Z::field, 0x101726, 0xF2F4F7, 0x101726 },
        // From here on the venue set keeps the dark values.
        { "accentAlt", &Z::accentAlt, 0xECA016, 0x8A5A00, 0xECA016 },
        { "hueBlue", &Z::hueBlue, 0x4A90E2, 0x1D5FB8, 0x4A90E2 },
        { "hueGreen", &Z::hueGreen, 0x7ED321, 0x2E7D18, 0x7ED321 },
        { "hueTeal", &Z::hueTeal, 0x3DCFCF, 0x0E7C7C, 0x3DCFCF },
        { "hueGrey", &Z::hueGrey, 0x3F4E6D, 0x6B778A, 0x3F4E6D },
        { "hueRed", &Z::hueRed, 0xFF5252, 0xC81E1E, 0xFF5252 },
        { "hueAmber", &Z::hueAmber, 0xECA016, 0x8A5A00, 0xECA016 },
        { "hueViolet", &Z::hueViolet, 0x8B74FF, 0x5B3FD6, 0x8B74FF },
        { "hueAmberAlt", &Z::hueAmberAlt, 0xECA016, 0x8A5A00, 0xECA016 },
        { "hueBlueAlt", &Z::hueBlueAlt, 0x4A90E2, 0x1D5FB8, 0x4A90E2 },
        { "statusGreen", &Z::statusGreen, 0x30A46C, 0x2E7D18, 0x30A46C },
        { "statusAmber", &Z::statusAmber, 0xF5A524, 0x8A5A00, 0xF5A524 },
        { "statusRed", &Z::statusRed, 0xE5484D, 0xC81E1E, 0xE5484D },
        { "statusGrey", &Z::statusGrey, 0xA0AAB5, 0x3D4A5C, 0xA0AAB5 },
        { "statusBlue", &Z::statusBlue, 0x1565E0, 0x1565E0, 0x1565E0 },
        { "statusViolet", &Z::statusViolet, 0x9B7BFF, 0x6B4CC7, 0x9B7BFF },
        { "statusDone", &Z::statusDone, 0x2F9E44, 0x2E7D18, 0x2F9E44 },
        { "white", &Z::white, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF } };
    for (const auto& r : rows) {
        expectColor(Z::dark().*r.field, r.dark, 1, r.name);
        expectColor(Z::light().*r.field, r.light, 1, r.name);
        expectColor(Z::venue().*r.field, r.venue, 1, r.name);
    }

    EXPECT_EQ(
        Z::dark().backgroundGradient.stops, (QList<QColor> { rgb(0x2A1515), rgb(0x101726), rgb(0x070B14) }));
    EXPECT_EQ(
        Z::light().backgroundGradient.stops, (QList<QColor> { rgb(0xFBEAEA), rgb(0xF2F4F7), rgb(0xFFFFFF) }));
    EXPECT_EQ(Z::venue().backgroundGradient, Z::dark().backgroundGradient);
    EXPECT_EQ(Z::light().surfaceGradients[1], std::make_pair(rgb(0xF6F8FB), rgb(0xE9EDF3)));
    ASSERT_EQ(Z::dark().palette.size(), 12);
    EXPECT_EQ(Z::light().palette, Z::dark().palette);
    EXPECT_EQ(Z::dark().palette.last(), rgb(0x5E86C2));
}

TEST(KitTokens, AccessorsFallBackToTheDarkSets)
{
    ThemeData plain; // a theme without extensions
    EXPECT_EQ(lodanColorsOf(&plain), LodanColors::dark());
    EXPECT_EQ(zelmorColorsOf(&plain), ZelmorColors::dark());
    EXPECT_EQ(lodanColorsOf(static_cast<const ThemeData*>(nullptr)), LodanColors::dark());

    QWidget orphan; // no theme anywhere up the tree, none for the application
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
        return *dynamic_cast<const ZelmorColors*>(from.lerp(other, t).get());
    };
    EXPECT_EQ(at(&to, 0.49), from);
    EXPECT_EQ(at(&to, 0.5), to);
    EXPECT_EQ(at(&to, 1.0), to);
    for (double t : { 0.0, 0.5, 1.0 }) {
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
    to.shadowLarge = {};
    to.shadowSmall.append({ rgb(0xFF0000), { 4, 4 }, 10, 2 });

    const auto at = [&](double t) { return *dynamic_cast<const LodanColors*>(from.lerp(&to, t).get()); };
    EXPECT_EQ(at(0), from);
    EXPECT_EQ(at(1), to);

    const LodanColors mid = at(0.5);
    EXPECT_NEAR(mid.accent.redF(), (from.accent.redF() + to.accent.redF()) / 2, 1e-3);
    EXPECT_NEAR(mid.accent.greenF(), (from.accent.greenF() + to.accent.greenF()) / 2, 1e-3);
    EXPECT_NEAR(mid.accent.blueF(), (from.accent.blueF() + to.accent.blueF()) / 2, 1e-3);
    EXPECT_NEAR(mid.divider.alphaF(), (0.07 + 0.5) / 2, 1e-3);
    // A shadow without a partner shrinks away or grows in.
    ASSERT_EQ(mid.shadowLarge.size(), 1);
    EXPECT_EQ(mid.shadowLarge[0].blurRadius, 25);
    ASSERT_EQ(mid.shadowSmall.size(), 2);
    EXPECT_EQ(mid.shadowSmall[1].offset, QPointF(2, 2));

    // Towards something that is not a venue set, nothing moves.
    EXPECT_EQ(*dynamic_cast<const LodanColors*>(from.lerp(&ZelmorColors::dark(), 0.7).get()), from);
}

TEST(KitTokens, EnumTextForms)
{
    EXPECT_EQ(toString(LodanThemeVariant::ciemny), "LodanThemeSet.ciemny");
    EXPECT_TRUE(isDark(LodanThemeVariant::ciemny));
    EXPECT_EQ(toString(LodanPillTone::inactive), "LodanTone.inactive");
    EXPECT_EQ(toString(LodanMessageLevel::error), "LodanAlertKind.error");
    EXPECT_EQ(toString(LodanKpiEmphasis::warning), "LodanKpiValueTone.warning");
    EXPECT_EQ(toString(LodanBannerStyle::warning), "ZelmorNoticeVariant.warning");
    EXPECT_EQ(toString(ThemeModeSetting::sun), "ZelmorThemeMode.sun");
}
