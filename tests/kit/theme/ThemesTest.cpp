// The three themes: the values the screens depend on, the venue cache and its breakpoint.
#include "kit/theme/Themes.h"

#include "kit/theme/ColorMath.h"
#include "kit/theme/KitFonts.h"
#include "kit/theme/LodanThemeScope.h"
#include "kit/theme/ThemeContext.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kit;

// A theme built compact gets 44 and the others here get 40. A default ThemeData also gives 40, so
// a theme that sets no height of its own still yields a usable one.
TEST(KitThemes, ControlHeightPerTheme)
{
    EXPECT_EQ(controlHeightOf(buildQuarnDarkTheme().get()), 40);
    EXPECT_EQ(controlHeightOf(buildQuarnLightTheme().get()), 40);
    EXPECT_EQ(controlHeightOf(buildLodanTheme(true).get()), 44);
    EXPECT_EQ(controlHeightOf(buildLodanTheme(false).get()), 40);
    ThemeData plain;
    EXPECT_EQ(controlHeightOf(&plain), 40);

    // The sizes that follow from the control height.
    const ThemePtr compact = buildLodanTheme(true);
    // The segmented control stays 6 below the control height in both layouts (44 - 6 = 38, 40 - 6
    // = 34), while icon buttons and fields take the full 44.
    EXPECT_EQ(compact->segmented->minimumSize.height(), 38);
    EXPECT_EQ(buildLodanTheme(false)->segmented->minimumSize.height(), 34);
    EXPECT_EQ(compact->iconButton->fixedSize, QSizeF(44, 44));
    EXPECT_EQ(compact->field.minHeight, 44);
}

TEST(KitThemes, CompactBelow768)
{
    // The breakpoint itself belongs to the wide layout, so 767.9 is compact and 768 is not.
    EXPECT_TRUE(isCompactWidth(767.9));
    EXPECT_FALSE(isCompactWidth(768));
    // A width that is not finite counts as wide. Comparisons with NaN are false, so a check
    // written as !(width >= 768) would turn NaN compact and fail here.
    EXPECT_FALSE(isCompactWidth(std::numeric_limits<qreal>::quiet_NaN()));
    EXPECT_FALSE(isCompactWidth(std::numeric_limits<qreal>::infinity()));
}

TEST(KitThemes, VenueThemeIsBuiltOncePerLayout)
{
    // Themes are cached by variant and layout, beyond the life of a single test. The size of 2
    // holds whichever tests ran before, as long as ciemny is the only variant they ask for.
    // Pointers are compared, so an equal but rebuilt theme would fail.
    const ThemePtr a = cachedLodanTheme(LodanThemeVariant::ciemny, true);
    const ThemePtr b = cachedLodanTheme(LodanThemeVariant::ciemny, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(cachedLodanTheme(LodanThemeVariant::ciemny, true), a);
    EXPECT_EQ(lodanThemeCacheSize(), 2);

    // A scope resized across the breakpoint swaps between the two cached themes.
    LodanThemeScope scope(new QLabel(QStringLiteral("x")));
    // The scope has no parent here, so it is its own window and its own width decides. At 767 it
    // must hand out a, at 768 b; a cache size still at 2 shows that resizing built no third theme.
    scope.resize(767, 400);
    scope.show();
    EXPECT_TRUE(scope.isCompact());
    EXPECT_EQ(scope.theme(), a);
    EXPECT_EQ(controlHeightOf(scope.child()), 44);
    scope.resize(768, 400);
    EXPECT_FALSE(scope.isCompact());
    EXPECT_EQ(scope.theme(), b);
    EXPECT_EQ(controlHeightOf(scope.child()), 40);
    EXPECT_EQ(lodanThemeCacheSize(), 2);
}

TEST(KitThemes, ScopeFollowsTheWindowNotItself)
{
    QWidget window;
    window.resize(1200, 800);
    auto* scope = new LodanThemeScope(new QLabel(QStringLiteral("x")), LodanThemeVariant::ciemny, &window);
    // The scope is 300 wide in a window of 1200, so going by its own width would make it compact.
    // When the window shrinks to 700 the scope keeps its 300, and only the window's resize can
    // bring the change.
    scope->setGeometry(0, 0, 300, 300);
    window.show();
    EXPECT_FALSE(scope->isCompact());
    window.resize(700, 800);
    EXPECT_TRUE(scope->isCompact());
}

TEST(KitThemes, ExtensionsPerTheme)
{
    const ThemePtr dark = buildQuarnDarkTheme();
    const ThemePtr light = buildQuarnLightTheme();
    const ThemePtr venue = buildLodanTheme(false);
    EXPECT_EQ(zelmorColorsOf(dark.get()), ZelmorColors::dark());
    EXPECT_EQ(zelmorColorsOf(light.get()), ZelmorColors::light());
    EXPECT_EQ(zelmorColorsOf(venue.get()), ZelmorColors::venue());
    EXPECT_EQ(dark->extension<LodanColors>(), nullptr);
    ASSERT_NE(venue->extension<LodanColors>(), nullptr);

    // Blending whole themes blends each extension towards its own kind.
    const auto mixed = venue->lerpExtensions(*dark, 0.6);
    // At 0.6 the two extensions go different ways. LodanColors has no partner in the dark theme
    // and stays as it was; ZelmorColors has one and, since it switches at 0.5 instead of mixing,
    // is already the dark set.
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(*dynamic_cast<const LodanColors*>(mixed[0].get()), LodanColors::dark());
    EXPECT_EQ(*dynamic_cast<const ZelmorColors*>(mixed[1].get()), ZelmorColors::dark());
}

TEST(KitThemes, KioskTypeScale)
{
    const struct {
        // Positions count from 1, so position 1 reads textTheme[0]; the number is also printed on
        // failure to name the row.
        int position;
        qreal size;
        int weight;
        std::optional<qreal> height;
        quint32 dark, light;
    } rows[] = { { 1, 32, 700, 1.2, 0xFFFFFF, 0x0A0F1A }, { 7, 22, 700, 1.25, 0xFFFFFF, 0x0A0F1A },
        { 8, 18, 600, 1.3, 0xFFFFFF, 0x0A0F1A }, { 10, 16, 400, 1.5, 0xFFFFFF, 0x0A0F1A },
        { 11, 14, 400, 1.5, 0xA0AAB5, 0x0A0F1A }, { 13, 16, 600, std::nullopt, 0x000000, 0x000000 } };
    const ThemePtr dark = buildQuarnDarkTheme();
    const ThemePtr light = buildQuarnLightTheme();
    for (const auto& r : rows) {
        // Both themes share size, weight and height and may differ only in colour. Position 11 is
        // A0AAB5 on dark but the usual 0A0F1A on light, while position 13 is black in both.
        for (const auto& [theme, colour] : { std::pair { dark, r.dark }, std::pair { light, r.light } }) {
            const TextStyle& s = theme->textTheme[size_t(r.position - 1)];
            EXPECT_EQ(s.size, r.size) << r.position;
            EXPECT_EQ(s.weight, r.weight) << r.position;
            EXPECT_EQ(s.height, r.height) << r.position;
            EXPECT_EQ(s.color, rgb(colour)) << r.position;
        }
    }
}

TEST(KitThemes, VenueTypeScale)
{
    const struct {
        int position;
        qreal size;
        int weight;
        // Empty braces mean that the style leaves the value unset. An unset optional does not
        // equal 0, so a builder that writes a spacing of 0 fails the row.
        std::optional<qreal> height, spacing;
        quint32 colour;
        bool tabular;
    } rows[] = { { 1, 32, 700, 1.2, {}, 0xF8FAFC, false }, { 5, 28, 700, 1.15, -0.56, 0xF8FAFC, true },
        { 6, 22, 700, 1.25, {}, 0xF8FAFC, false }, { 7, 18, 700, 1.2, -0.27, 0xF8FAFC, false },
        { 8, 16, 700, 1.3, {}, 0xF8FAFC, false }, { 9, 14, 600, 1.4, {}, 0xF8FAFC, false },
        { 10, 15, 400, 1.45, {}, 0xF8FAFC, false }, { 11, 14, 400, 1.45, {}, 0xF8FAFC, false },
        { 12, 13, 400, 1.4, {}, 0xA8B3C2, false }, { 13, 14, 600, {}, {}, 0xF8FAFC, false },
        { 14, 13, 600, {}, {}, 0xA8B3C2, false }, { 15, 12, 600, {}, {}, 0xA8B3C2, false } };
    const ThemePtr venue = buildLodanTheme(false);
    const ThemePtr dark = buildQuarnDarkTheme();
    for (const auto& r : rows) {
        const TextStyle& s = venue->textTheme[size_t(r.position - 1)];
        EXPECT_EQ(s.size, r.size) << r.position;
        EXPECT_EQ(s.weight, r.weight) << r.position;
        EXPECT_EQ(s.height, r.height) << r.position;
        EXPECT_EQ(s.letterSpacing, r.spacing) << r.position;
        EXPECT_EQ(s.color, rgb(r.colour)) << r.position;
        EXPECT_EQ(s.features.size(), r.tabular ? 1 : 0) << r.position;
        EXPECT_EQ(s.families.first(), QStringLiteral("IBM Plex Sans")) << r.position;
    }
    // Positions 2 to 4 keep the dark theme's sizes, in the venue font and text colour.
    for (int position : { 2, 3, 4 }) {
        // The size is read from the dark theme instead of being written out, so a change there has
        // to reach the venue theme too.
        const TextStyle& s = venue->textTheme[size_t(position - 1)];
        EXPECT_EQ(s.size, dark->textTheme[size_t(position - 1)].size) << position;
        EXPECT_EQ(s.color, rgb(0xF8FAFC)) << position;
        EXPECT_EQ(s.families, venueFontFamilies()) << position;
    }
    EXPECT_EQ(
        venueFontFamilies(), (QStringList { "IBM Plex Sans", "Noto Sans", "Roboto", "Arial", "sans-serif" }));
}

TEST(KitThemes, TabularFiguresReplaceOtherFeatures)
{
    TextStyle s;
    s.size = 14;
    // Neither entry survives as it is: smcp is dropped, and tnum at 0 is replaced, not joined by a
    // second tnum. One entry with value 1 remains, and the size shows that other fields are
    // carried over.
    s.features = { { QStringLiteral("smcp"), 1 }, { QStringLiteral("tnum"), 0 } };
    const TextStyle t = withTabularFigures(s);
    ASSERT_EQ(t.features.size(), 1);
    EXPECT_EQ(t.features[0].tag, QStringLiteral("tnum"));
    EXPECT_EQ(t.features[0].value, 1);
    EXPECT_EQ(t.size, 14);
}

TEST(KitThemes, VenueButtonStates)
{
    const ThemePtr venue = buildLodanTheme(true);
    const LodanColors& c = LodanColors::dark();
    const WidgetStates off = WidgetState::disabled;
    const WidgetStates hover = WidgetState::hovered;

    const ButtonStyle& filled = *venue->filledButton;
    EXPECT_EQ(filled.background.resolve({}), c.accent);
    EXPECT_EQ(filled.background.resolve(hover), c.accentHover);
    EXPECT_EQ(filled.background.resolve(off), withOpacity(c.accent, 0.42));
    // Disabled outranks hovered when both are set: the result is the accent at 0.42, not
    // accentHover, so a pointer over a disabled button does not light it up.
    EXPECT_EQ(filled.background.resolve(off | hover), withOpacity(c.accent, 0.42));
    EXPECT_EQ(filled.foreground.resolve(off), withOpacity(c.onAccent, 0.42));
    EXPECT_EQ(filled.minimumSize, QSizeF(64, 44));

    const ButtonStyle& secondary = *venue->secondaryButton;
    EXPECT_EQ(secondary.background.resolve(off), withOpacity(c.surfaceRaised, 0.6));
    EXPECT_EQ(secondary.border.resolve(hover), (BorderSide { 1, c.textMuted }));
    EXPECT_EQ(secondary.border.resolve(off | hover), (BorderSide { 1, c.border }));

    const ButtonStyle& flat = *venue->flatButton;
    EXPECT_EQ(flat.foreground.resolve(hover), c.textPrimary);
    EXPECT_EQ(flat.background.resolve(hover), c.surfaceRaised);
    EXPECT_EQ(flat.minimumSize, QSizeF(48, 44));

    const SegmentStyle& seg = *venue->segmented;
    EXPECT_EQ(seg.background.resolve(WidgetState::selected), c.surfaceSelected);
    EXPECT_EQ(seg.border.resolve(WidgetState::selected).color, c.borderActive);
    EXPECT_EQ(seg.border.resolve({}).color, c.borderStrong);

    // The success button takes the filled kind's shape with its own colours.
    const ButtonStyle success = withButtonColors(filled, lodanSuccessButtonStyle(c));
    EXPECT_EQ(success.background.base, c.success);
    EXPECT_EQ(success.foreground.base, c.onAccent);
    // Radius 9 and the compact minimum of 64 by 44 come from filled; only the colours are taken
    // from the success style.
    EXPECT_EQ(success.radius, 9);
    EXPECT_EQ(success.minimumSize, QSizeF(64, 44));
}

TEST(KitThemes, LightThemeSecondaryLabels)
{
    const ThemePtr light = buildQuarnLightTheme();
    EXPECT_EQ(light->secondaryButton->foreground.base, rgb(0x8A5A00));
    EXPECT_EQ(light->flatButton->foreground.base, rgb(0x8A5A00));
    EXPECT_EQ(light->filledButton->background.base, rgb(0xECA016));
    // The filled button is 56 high although controlHeightOf gives 40 for this theme, so its height
    // cannot be derived from the control height.
    EXPECT_EQ(light->filledButton->minimumSize, QSizeF(kInfinite, 56));
    EXPECT_EQ(light->colorScheme.error, rgb(0xC81E1E));
    EXPECT_EQ(light->colorScheme.onError, rgb(0xFFFFFF));
    EXPECT_EQ(light->card.border, (BorderSide { 1, rgb(0x6B778A) }));
}
