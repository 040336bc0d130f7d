/*
 * Builds complete themes as plain ThemeData values and hands them out as shared const objects, so
 * a finished theme can be shared but not changed. The two kiosk themes fill in a colour scheme and
 * a type scale first, then derive cards, buttons and fields from them, so that order has to be
 * kept. The venue theme starts as a copy of the dark kiosk theme and overwrites it section by
 * section. Its two layouts are built on demand and kept in one cache for the whole process. The
 * lookup functions at the end accept a null theme and fall back to the dark sets or a fixed
 * height.
 */
#include "kit/theme/Themes.h"

#include "kit/theme/ColorMath.h"
#include "kit/theme/KitFonts.h"

#include <QHash>

#include <cmath>

namespace kit {

namespace {

TextStyle style(qreal size, int weight, std::optional<qreal> height = std::nullopt,
    std::optional<qreal> letterSpacing = std::nullopt)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.height = height;
    s.letterSpacing = letterSpacing;
    return s;
}

// The base type scale every theme starts from (sizes, weights and line heights of the fifteen roles).
std::array<TextStyle, kTextRoleCount> baseTypeScale(const QColor& color)
{
    // Line heights are factors of the font size, written as line over size: 64.0 / 57 gives size
    // 57 a line of 64. The order of the entries is the numbering that at() uses, so inserting or
    // swapping one shifts the styles of the roles after it.
    std::array<TextStyle, kTextRoleCount> t { style(57, 400, 64.0 / 57, -0.25), style(45, 400, 52.0 / 45),
        style(36, 400, 44.0 / 36), style(32, 400, 40.0 / 32), style(28, 400, 36.0 / 28),
        style(24, 400, 32.0 / 24), style(22, 400, 28.0 / 22), style(16, 500, 1.5, 0.15),
        style(14, 500, 20.0 / 14, 0.1), style(16, 400, 1.5, 0.5), style(14, 400, 20.0 / 14, 0.25),
        style(12, 400, 16.0 / 12, 0.4), style(14, 500, 20.0 / 14, 0.1), style(12, 500, 16.0 / 12, 0.5),
        style(11, 500, 16.0 / 11, 0.5) };
    for (auto& s : t)
        s.color = color;
    return t;
}

// Positions count from 1, so position 1 is index 0 and position 15 is index 14. There is no range
// check: 0 would turn into a huge size_t and reach outside the array.
TextStyle& at(std::array<TextStyle, kTextRoleCount>& t, int position)
{
    return t[size_t(position - 1)];
}

// The six kiosk positions shared by the dark and light themes.
void applyKioskTypeScale(
    std::array<TextStyle, kTextRoleCount>& t, const QColor& text, const QColor& secondary)
{
    at(t, 1) = style(32, 700, 1.2).withColor(text);
    at(t, 7) = style(22, 700, 1.25).withColor(text);
    at(t, 8) = style(18, 600, 1.3).withColor(text);
    at(t, 10) = style(16, 400, 1.5).withColor(text);
    at(t, 11) = style(14, 400, 1.5).withColor(secondary);
    // Assigning a whole style drops what the base scale had here. No height is given, so the
    // factor 20.0 / 14 is gone and this position has no line height of its own.
    at(t, 13) = style(16, 600).withColor(rgb(0x000000));
    // This runs over the whole scale and not just the six positions above, so untouched ones lose
    // their base spacing too, such as the 0.4 of position 12.
    for (auto& s : t)
        s.letterSpacing.reset();
}

// Expands a few colours into a full scheme. Amber, teal and their black counterparts are the same
// for both brightnesses; the rest comes from the arguments.
ColorScheme kioskScheme(Brightness b, const QColor& error, const QColor& onError, const QColor& surface,
    const QColor& onSurface, const QColor& background, const QColor& onBackground)
{
    ColorScheme s;
    s.brightness = b;
    s.primary = rgb(0xECA016);
    s.onPrimary = rgb(0x000000);
    s.secondary = rgb(0x03DAC6);
    s.onSecondary = rgb(0x000000);
    s.error = error;
    s.onError = onError;
    s.background = background;
    s.onBackground = onBackground;
    s.surface = surface;
    s.onSurface = onSurface;
    s.surfaceVariant = surface;
    s.onSurfaceVariant = onSurface;
    // All container levels share one colour, so kiosk surfaces cannot be told apart by level;
    // cards rely on their border instead.
    s.surfaceContainerLow = s.surfaceContainer = s.surfaceContainerHigh = s.surfaceContainerHighest = surface;
    // Outlines are the text colour made translucent, so they follow the brightness without values
    // of their own. On the dark theme this is white with an alpha of about 97 out of 255.
    s.outline = withOpacity(onSurface, 0.38);
    s.outlineVariant = withOpacity(onSurface, 0.12);
    s.surfaceTint = s.primary;
    s.inverseSurface = onSurface;
    s.onInverseSurface = surface;
    s.shadow = rgb(0x000000);
    return s;
}

// Defaults for a button kind our themes do not style themselves: the label in the given colour with
// hover, focus and press tints of that colour.
ButtonStyle defaultButton(
    const QColor& foreground, const TextStyle& label, bool bordered, const QColor& outline)
{
    ButtonStyle b;
    b.label = label;
    b.background = { Qt::transparent };
    b.foreground = { foreground, withOpacity(foreground, 0.38) };
    // State lists are filled by position. The empty braces hold the place of states without a
    // tint, and removing them would move the later tints to other states.
    b.overlay = { Qt::transparent, {}, {}, withOpacity(foreground, 0.1), withOpacity(foreground, 0.08),
        withOpacity(foreground, 0.1) };
    if (bordered)
        b.border = { { 1, outline } };
    b.radius = 20;
    // A bordered button gets twice the side padding of a plain one, 24 against 12, while the
    // height comes from the minimum size alone, as top and bottom padding are 0.
    b.padding = { bordered ? 24.0 : 12.0, 0, bordered ? 24.0 : 12.0, 0 };
    b.minimumSize = QSizeF(64, 40);
    return b;
}

ButtonStyle kioskFilledButton(const TextStyle& label)
{
    ButtonStyle b;
    b.label = label;
    b.background = { rgb(0xECA016), withOpacity(rgb(0xECA016), 0.38) };
    b.foreground = { rgb(0x000000), withOpacity(rgb(0x000000), 0.38) };
    b.overlay = { Qt::transparent, {}, {}, withOpacity(rgb(0x000000), 0.1), withOpacity(rgb(0x000000), 0.08),
        withOpacity(rgb(0x000000), 0.1) };
    b.radius = 12;
    b.elevation = 0;
    b.padding = { 24, 0, 24, 0 };
    // Only the height of 56 is an ordinary length. The width is kInfinite, so code that reads this
    // size must not treat it as a number of pixels to add to.
    b.minimumSize = QSizeF(kInfinite, 56);
    return b;
}

// Reads the colour scheme and text roles of `t`, so both must be final before the call. The result
// is returned and not stored, which lets the caller adjust single borders afterwards.
FieldDecoration kioskField(const QColor& fill, const QColor& border, const ThemeData& t)
{
    FieldDecoration f;
    f.floatingLabel = true;
    f.fill = fill;
    f.contentPadding = { 12, 16, 12, 16 };
    f.minHeight = 48;
    f.radius = 12;
    f.gapPadding = 4;
    f.enabledBorder = { 1, border };
    f.focusedBorder = { 1, rgb(0xECA016) };
    f.errorBorder = { 1, t.colorScheme.error };
    f.focusedErrorBorder = { 2, t.colorScheme.error };
    f.disabledBorder = { 1, withOpacity(border, 0.38) };
    f.label = t.text(TextRole::bodyLarge).withColor(t.colorScheme.onSurfaceVariant);
    // The floating label and the hint are derived from the label, so a change to the label's role
    // carries over to both. The floating label is size 12 here and 13 in the venue theme.
    f.floatingLabel13 = f.label.withSize(12);
    f.hint = f.label.withColor(withOpacity(t.colorScheme.onSurface, 0.6));
    f.error = t.text(TextRole::bodySmall).withColor(t.colorScheme.error);
    return f;
}

// Fills the parts both kiosk themes derive in the same way. The scaffold background, colour scheme
// and text theme must be set before this call, because their values are copied here and later
// changes to them do not follow. That is why the venue theme has to set the canvas and the primary
// text theme again.
void kioskCommon(ThemeData& t, const ZelmorColors& z)
{
    t.fontFamilies = kioskFontFamilies();
    t.card.elevation = 0;
    t.card.radius = 16;
    t.card.color = z.surface;
    t.card.border = { 1, z.border };
    t.filledButton = kioskFilledButton(t.text(TextRole::labelLarge));
    t.dividerColor = withOpacity(t.colorScheme.onSurface, 0.12);
    t.progressColor = t.colorScheme.primary;
    t.progressTrack = withOpacity(t.colorScheme.primary, 0.24);
    t.listTileIcon = t.colorScheme.onSurfaceVariant;
    t.listTileText = t.colorScheme.onSurface;
    t.canvas = t.scaffoldBackground;
    t.hoverColor = withOpacity(t.colorScheme.onSurface, 0.08);
    t.highlightColor = withOpacity(t.colorScheme.onSurface, 0.12);
    t.focusColor = withOpacity(t.colorScheme.onSurface, 0.12);
    t.splashColor = withOpacity(t.colorScheme.onSurface, 0.12);
    t.shadowColor = rgb(0x000000);
    t.primaryTextTheme = t.textTheme;
}

// Returned by value and still mutable, because buildLodanTheme takes it as its starting point.
// Anything changed here also reaches the venue theme wherever that does not set its own value.
ThemeData darkThemeData()
{
    ensureKioskFonts();
    ThemeData t;
    t.name = QStringLiteral("quarn-dark");
    t.brightness = Brightness::dark;
    t.scaffoldBackground = rgb(0x070B14);
    t.colorScheme = kioskScheme(Brightness::dark, rgb(0xFF3B30), rgb(0x000000), rgb(0x101726), rgb(0xFFFFFF),
        rgb(0x121212), rgb(0xFFFFFF));
    // The theme owns a copy of the token set, not a reference to the static one.
    t.extensions = { std::make_shared<ZelmorColors>(ZelmorColors::dark()) };
    t.topBar = { rgb(0x070B14), rgb(0xFFFFFF), 0, Qt::transparent, {}, {} };
    t.textTheme = baseTypeScale(rgb(0xFFFFFF));
    applyKioskTypeScale(t.textTheme, rgb(0xFFFFFF), rgb(0xA0AAB5));
    t.topBar.title = t.text(TextRole::titleLarge);
    kioskCommon(t, ZelmorColors::dark());
    const QColor primary = t.colorScheme.primary;
    t.secondaryButton = defaultButton(primary, t.text(TextRole::labelLarge), true, t.colorScheme.outline);
    t.flatButton = defaultButton(primary, t.text(TextRole::labelLarge), false, {});
    t.field = kioskField(rgb(0x101726), rgb(0x1E283D), t);
    return t;
}

ThemeData lightThemeData()
{
    ensureKioskFonts();
    ThemeData t;
    t.name = QStringLiteral("quarn-light");
    t.brightness = Brightness::light;
    t.scaffoldBackground = rgb(0xFFFFFF);
    t.colorScheme = kioskScheme(Brightness::light, rgb(0xC81E1E), rgb(0xFFFFFF), rgb(0xF2F4F7), rgb(0x0A0F1A),
        rgb(0xFFFFFF), rgb(0x000000));
    t.extensions = { std::make_shared<ZelmorColors>(ZelmorColors::light()) };
    t.topBar = { rgb(0xFFFFFF), rgb(0x0A0F1A), 0, Qt::transparent, {}, {} };
    t.textTheme = baseTypeScale(rgb(0x0A0F1A));
    // Both colours are the same here, so position 11 is not paler than the other text as it is in
    // the dark theme.
    applyKioskTypeScale(t.textTheme, rgb(0x0A0F1A), rgb(0x0A0F1A));
    t.topBar.title = t.text(TextRole::titleLarge);
    kioskCommon(t, ZelmorColors::light());
    // The scheme's primary stays amber in the light theme. Buttons without a fill draw their label
    // straight on the pale background, so they take this brown, which is also the light set's
    // accentText.
    const QColor brown = rgb(0x8A5A00);
    t.secondaryButton = defaultButton(brown, t.text(TextRole::labelLarge), true, t.colorScheme.outline);
    t.flatButton = defaultButton(brown, t.text(TextRole::labelLarge), false, {});
    t.field = kioskField(rgb(0xF2F4F7), rgb(0x6B778A), t);
    // The amber of the dark theme is too faint on the light field to show where the keyboard is.
    t.field.focusedBorder = { 2, brown };
    return t;
}

} // namespace

// Builds a new theme on every call; unlike the venue themes, the kiosk themes are not cached here.
ThemePtr buildQuarnDarkTheme()
{
    return std::make_shared<const ThemeData>(darkThemeData());
}

ThemePtr buildQuarnLightTheme()
{
    return std::make_shared<const ThemeData>(lightThemeData());
}

// Overwrites a dark kiosk theme section by section. What no section sets keeps its kiosk value,
// for example the scheme's shadow colour. Compact changes only the name and the control height
// `h`, and controls are taller there, 44 against 40.
ThemePtr buildLodanTheme(bool compact)
{
    const LodanColors& c = LodanColors::dark();
    ThemeData t = darkThemeData();
    t.name = compact ? QStringLiteral("lodan-compact") : QStringLiteral("lodan-regular");
    const qreal h = compact ? 44 : 40;
    const QStringList families = venueFontFamilies();
    t.fontFamilies = families;

    // 2. Colour scheme.
    ColorScheme& s = t.colorScheme;
    s.brightness = Brightness::dark;
    s.primary = s.secondary = c.accent;
    s.onPrimary = s.onSecondary = c.onAccent;
    s.error = c.danger;
    s.onSurface = s.onBackground = s.inverseSurface = c.textPrimary;
    s.onInverseSurface = c.background;
    s.onSurfaceVariant = c.textSecondary;
    s.outline = c.border;
    s.outlineVariant = c.divider;
    s.surfaceTint = Qt::transparent;
    s.background = s.surface = c.background;
    s.surfaceVariant = s.surfaceContainerLow = s.surfaceContainer = c.surface;
    s.surfaceContainerHigh = s.surfaceContainerHighest = c.surfaceRaised;

    // 3. Text styles.
    for (auto& ts : t.textTheme) {
        ts.families = families;
        ts.color = c.textPrimary;
    }
    const auto venue = [&](qreal size, int weight, std::optional<qreal> height, std::optional<qreal> spacing,
                           const QColor& color) {
        TextStyle ts = style(size, weight, height, spacing).withColor(color);
        ts.families = families;
        return ts;
    };
    auto& tt = t.textTheme;
    at(tt, 1) = venue(32, 700, 1.2, {}, c.textPrimary);
    // Tabular figures share one width, so a number in this style does not shift sideways when its
    // digits change.
    at(tt, 5) = withTabularFigures(venue(28, 700, 1.15, -0.56, c.textPrimary));
    at(tt, 6) = venue(22, 700, 1.25, {}, c.textPrimary);
    at(tt, 7) = venue(18, 700, 1.2, -0.27, c.textPrimary);
    at(tt, 8) = venue(16, 700, 1.3, {}, c.textPrimary);
    at(tt, 9) = venue(14, 600, 1.4, {}, c.textPrimary);
    at(tt, 10) = venue(15, 400, 1.45, {}, c.textPrimary);
    at(tt, 11) = venue(14, 400, 1.45, {}, c.textPrimary);
    at(tt, 12) = venue(13, 400, 1.4, {}, c.textSecondary);
    at(tt, 13) = venue(14, 600, {}, {}, c.textPrimary);
    at(tt, 14) = venue(13, 600, {}, {}, c.textSecondary);
    at(tt, 15) = venue(12, 600, {}, {}, c.textSecondary);
    // kioskCommon already copied the kiosk scale into this field, so it has to be copied again
    // once the venue scale is complete.
    t.primaryTextTheme = tt;

    // 4. Extensions.
    t.extensions
        = { std::make_shared<LodanColors>(c), std::make_shared<ZelmorColors>(ZelmorColors::venue()) };

    // 5. Buttons.
    TextStyle base = venue(14, 600, {}, {}, c.textPrimary);
    // The shared label style carries no colour, so the label styles made from it leave the text
    // colour to each button's foreground states.
    base.color.reset();
    ButtonStyle filled;
    filled.label = base.withWeight(700);
    // Hover swaps the fill for accentHover. This style starts empty, so it has no overlay, whereas
    // the kiosk buttons tint their fill through one.
    filled.background = { c.accent, withOpacity(c.accent, 0.42), {}, {}, c.accentHover };
    filled.foreground = { c.onAccent, withOpacity(c.onAccent, 0.42) };
    filled.radius = 9;
    filled.padding = { 15, 0, 15, 0 };
    filled.minimumSize = QSizeF(64, h);
    t.filledButton = filled;

    ButtonStyle secondary;
    secondary.label = base.withWeight(600);
    secondary.background = { c.surfaceRaised, withOpacity(c.surfaceRaised, 0.6), {}, {}, c.surfaceHover };
    secondary.foreground = { c.textPrimary, withOpacity(c.textPrimary, 0.42) };
    secondary.border
        = { { 1, c.borderStrong }, BorderSide { 1, c.border }, {}, BorderSide { 1, c.textMuted } };
    secondary.radius = 9;
    secondary.padding = { 15, 0, 15, 0 };
    // controlHeightOf reads this height as the standard for the whole theme, so changing it also
    // resizes whatever asks for that height.
    secondary.minimumSize = QSizeF(64, h);
    t.secondaryButton = secondary;

    ButtonStyle flat;
    flat.label = base.withWeight(600);
    flat.background = { Qt::transparent, {}, {}, {}, c.surfaceRaised };
    flat.foreground = { c.textSecondary, withOpacity(c.textSecondary, 0.42), {}, {}, c.textPrimary };
    flat.icon = StateColor { c.textSecondary, withOpacity(c.textSecondary, 0.42) };
    flat.radius = 9;
    flat.padding = { 12, 0, 12, 0 };
    flat.minimumSize = QSizeF(48, h);
    t.flatButton = flat;

    ButtonStyle icon = flat;
    icon.label = {};
    icon.padding = {};
    // The minimum copied from the flat button is 48 wide, which is more than the fixed square of
    // 40 or 44, so it has to go before the fixed size can hold.
    icon.minimumSize.reset();
    icon.fixedSize = QSizeF(h, h);
    t.iconButton = icon;

    SegmentStyle seg;
    seg.label = venue(13, 600, {}, {}, c.textSecondary);
    seg.background = { Qt::transparent, {}, c.surfaceSelected };
    seg.foreground = { c.textSecondary, {}, c.textPrimary };
    seg.border = { { 1, c.borderStrong }, {}, BorderSide { 1, c.borderActive } };
    // Segments are 6 lower than the other controls: 34 in the regular layout and 38 in the compact
    // one.
    seg.minimumSize = QSizeF(48, h - 6);
    seg.radius = 9;
    t.segmented = seg;

    // 6. Fields.
    FieldDecoration& f = t.field;
    f.floatingLabel = true;
    f.fill = c.backgroundRaised;
    f.contentPadding = { 12, 10, 12, 10 };
    f.minHeight = h;
    f.radius = 9;
    f.gapPadding = 4;
    f.enabledBorder = { 1, c.borderStrong };
    f.focusedBorder = { 1.5, c.accent };
    f.errorBorder = { 1, c.danger };
    f.focusedErrorBorder = { 1.5, c.danger };
    f.disabledBorder = { 1, c.border };
    f.label = venue(14, 400, {}, {}, c.textSecondary);
    f.floatingLabel13 = venue(13, 400, {}, {}, c.textSecondary);
    f.hint = venue(14, 400, {}, {}, c.textMuted);
    f.error = venue(13, 400, {}, {}, c.dangerText);

    // 7. Cards.
    t.card = { c.surface, Qt::transparent, 0, 0, 14, { 1, c.border } };

    // 8. Dialogs.
    TextStyle content = at(tt, 11).withHeight(1.5).withColor(c.textSecondary);
    // first() requires a non-empty list, so shadowLarge must hold at least one shadow. The popup
    // menu below depends on this too.
    t.dialog = DialogStyle { c.backgroundRaised, 12, c.shadowLarge.first().color, Qt::transparent, 14,
        { 1, c.borderStrong }, at(tt, 7), content };

    // 9. Menus.
    const MenuStyle popup { c.backgroundRaised, 11, { 1, c.borderStrong }, { 6, 6, 6, 6 }, 8,
        c.shadowLarge.first().color, Qt::transparent, venue(13.5, 500, {}, {}, c.textPrimary) };
    t.popupMenu = popup;
    // The dropdown differs from the popup only in having no elevation, so other changes to the
    // popup carry over to it.
    MenuStyle dropdown = popup;
    dropdown.elevation = 0;
    t.dropdownMenu = dropdown;

    // 10. Top bar: the rule runs along the bottom edge.
    t.topBar = { c.backgroundRaised, c.textPrimary, 0, Qt::transparent, { 1, c.border }, at(tt, 7) };

    // 11. Chips.
    t.chip = ChipStyle { c.surface, c.surfaceRaised, c.surfaceSelected, Qt::transparent, c.textPrimary, 4,
        { 1, c.border }, venue(13, 400, {}, {}, c.textSecondary), venue(13, 400, {}, {}, c.textPrimary) };

    // 12. Tables.
    t.table = TableStyle { c.backgroundRaised, venue(13, 600, {}, {}, c.textSecondary),
        venue(14, 400, {}, {}, c.textPrimary), c.surfaceRaised, 1 };

    // 13. Tabs.
    t.tabs = TabStyle { c.accent, c.divider, c.textPrimary, c.textSecondary, venue(14, 600, {}, {}, {}) };

    // 14. Tooltips.
    t.tooltip = TooltipStyle { c.backgroundRaised, { 1, c.borderStrong }, 8,
        venue(12.5, 400, {}, {}, c.textPrimary), 400 };

    // 15. Snack bars.
    t.snackBar = SnackBarStyle { true, c.backgroundRaised, c.accentText,
        venue(14, 400, {}, {}, c.textPrimary), 11, { 1, c.borderStrong } };

    // 16. Switches, check boxes, radio buttons.
    ToggleStyle tg;
    // In these lists the first slot is the off state and the third the selected one; the empty
    // second slot keeps them in place.
    tg.thumb = { c.textSecondary, {}, c.onAccent };
    tg.track = { c.surfaceRaised, {}, c.accent };
    tg.trackOutline = { c.borderStrong, {}, c.accent };
    tg.checkFill = { Qt::transparent, {}, c.accent };
    tg.checkMark = c.onAccent;
    tg.checkBorder = { 1.5, c.borderStrong };
    tg.radio = { c.borderStrong, {}, c.accent };
    t.toggles = tg;

    // 17. Dividers, scroll bars, progress, list items, icons.
    t.dividerColor = c.divider;
    t.dividerThickness = 1;
    t.scrollbarThumb = c.borderStrong;
    t.progressColor = c.accent;
    t.progressTrack = c.surfaceRaised;
    t.linearProgressHeight = 7;
    t.listTileIcon = c.textSecondary;
    t.listTileText = c.textPrimary;
    t.iconColor = c.textSecondary;

    // 18. General colours.
    t.scaffoldBackground = c.background;
    // Replaces the canvas that kioskCommon took from the kiosk scaffold background; setting the
    // scaffold alone would leave the old colour here.
    t.canvas = c.backgroundRaised;
    t.hoverColor = c.surfaceRaised;
    t.highlightColor = withOpacity(c.accent, 0.18);
    t.focusColor = c.divider;
    t.splashColor = Qt::transparent;
    t.shadowColor = Qt::transparent;
    t.shrinkWrapTapTargets = true;
    // `s`, `tt` and `f` refer to parts of `t`, so nothing may use them after this move.
    return std::make_shared<const ThemeData>(std::move(t));
}

namespace {

// Entries are never removed: a window resized across the breakpoint swaps between two built themes.
QHash<QPair<int, bool>, ThemePtr>& venueThemeCache()
{
    static QHash<QPair<int, bool>, ThemePtr> cache;
    return cache;
}

} // namespace

// A repeated call with the same key returns the same shared object and not an equal copy. The
// pointer is returned by value, so it stays valid when a later insert rearranges the hash.
ThemePtr cachedLodanTheme(LodanThemeVariant variant, bool compact)
{
    auto& cache = venueThemeCache();
    const auto key = qMakePair(int(variant), compact);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, buildLodanTheme(compact));
    return it.value();
}

int lodanThemeCacheSize()
{
    return int(venueThemeCache().size());
}

// The breakpoint itself is not compact: 767.5 is, 768 is not. An infinite or NaN width, as from an
// unbounded layout, counts as regular.
bool isCompactWidth(qreal width)
{
    return std::isfinite(width) && width < kCompactBreakpoint;
}

// The reference points into the theme's own extension, so it may be used only while that theme is
// alive. The fallback set is static and lasts for the whole run.
const LodanColors& lodanColorsOf(const ThemeData* theme)
{
    if (theme) {
        if (const auto* c = theme->extension<LodanColors>())
            return *c;
    }
    return LodanColors::dark();
}

const ZelmorColors& zelmorColorsOf(const ThemeData* theme)
{
    if (theme) {
        if (const auto* c = theme->extension<ZelmorColors>())
            return *c;
    }
    return ZelmorColors::dark();
}

// Each step of the chain may be absent, so all are tested before the height is read. A compact
// venue theme gives 44 and a regular one 40.
qreal controlHeightOf(const ThemeData* theme)
{
    if (theme && theme->secondaryButton && theme->secondaryButton->minimumSize)
        return theme->secondaryButton->minimumSize->height();
    return 40;
}

// Sets colours only and leaves label, padding and size unset, so it is meant to be laid over a
// complete style, as withButtonColors does.
ButtonStyle lodanSuccessButtonStyle(const LodanColors& colors)
{
    ButtonStyle b;
    b.background = { colors.success, withOpacity(colors.success, 0.38) };
    b.foreground = { colors.onAccent, withOpacity(colors.onAccent, 0.38) };
    b.overlay = { Qt::transparent, {}, {}, withOpacity(colors.onAccent, 0.1),
        withOpacity(colors.onAccent, 0.08), withOpacity(colors.onAccent, 0.1) };
    return b;
}

// Takes the colours over even where they are unset: a source without an icon colour, such as the
// success style, clears the one in `shape`. The border stays as `shape` has it, its colour
// included.
ButtonStyle withButtonColors(ButtonStyle shape, const ButtonStyle& colors)
{
    shape.background = colors.background;
    shape.foreground = colors.foreground;
    shape.icon = colors.icon;
    shape.overlay = colors.overlay;
    return shape;
}

} // namespace kit
