/*
 * Holds the values of the dark colour set and the operations on whole sets: copying, blending and
 * comparing. Blending and comparing walk one table of member pointers for the plain colours and
 * handle the three shadow lists by name. The toneColors overloads then pick four related colours
 * out of any set, with message levels going through the pill tones so that both look alike.
 */
#include "kit/theme/LodanColors.h"

#include "kit/theme/ColorMath.h"

namespace kit {

namespace {

// Tints, borders and the accent shadow repeat the hex value of their base colour. A new accent,
// for example, has to be entered in accent, accentTint, accentBorder, accentFaint and
// shadowAccent, since none of them is derived from another.
LodanColors makeDark()
{
    LodanColors c;
    c.background = rgb(0x070B14);
    c.backgroundRaised = rgb(0x0B111F);
    c.backgroundRail = rgb(0x0A101D);
    c.backgroundDeep = rgb(0x090F1B);
    c.surface = rgb(0x101726);
    c.surfaceRaised = rgb(0x151E32);
    c.surfaceHover = rgb(0x1B263F);
    c.surfaceSunken = rgb(0x0C121E);
    c.surfaceSelected = rgb(0x18253F);
    c.borderActive = rgb(0x3B5584);
    c.border = rgb(0x1E283D);
    c.borderStrong = rgb(0x2E3E5E);
    c.divider = rgb(0xFFFFFF, 0.07);
    c.textPrimary = rgb(0xF8FAFC);
    c.textSecondary = rgb(0xA8B3C2);
    c.textMuted = rgb(0x8895A7);
    c.accent = rgb(0xECA016);
    c.accentHover = rgb(0xF5AE2B);
    c.onAccent = rgb(0x0A0D14);
    c.accentText = rgb(0xF5B942);
    c.accentTint = rgb(0xECA016, 0.14);
    c.accentBorder = rgb(0xECA016, 0.45);
    c.success = rgb(0x34C759);
    c.successText = rgb(0x5EE37F);
    c.successTint = rgb(0x34C759, 0.14);
    c.successBorder = rgb(0x34C759, 0.36);
    c.warning = rgb(0xF59E0B);
    c.warningText = rgb(0xFBBF24);
    c.warningTint = rgb(0xF59E0B, 0.14);
    c.warningBorder = rgb(0xF59E0B, 0.38);
    c.danger = rgb(0xFF3B30);
    c.dangerText = rgb(0xFF7A73);
    c.dangerTint = rgb(0xFF3B30, 0.14);
    c.dangerBorder = rgb(0xFF3B30, 0.4);
    c.info = rgb(0x4A90E2);
    c.infoText = rgb(0x82B9FA);
    c.infoTint = rgb(0x4A90E2, 0.15);
    c.infoBorder = rgb(0x4A90E2, 0.38);
    c.neutralTint = rgb(0x94A3B8, 0.14);
    c.neutralText = rgb(0xB8C3D1);
    c.accentFaint = rgb(0xECA016, 0.06);
    c.blueTint = rgb(0x2A4A82, 0.16);
    c.shadowSmall = { { rgb(0x02050C, 0.42), { 0, 8 }, 22, 0 } };
    c.shadowLarge = { { rgb(0x02050C, 0.72), { 0, 20 }, 50, 0 } };
    c.shadowAccent = { { rgb(0xECA016, 0.2), { 0, 6 }, 18, 0 } };
    return c;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const LodanColors& LodanColors::dark()
{
    static const LodanColors set = makeDark();
    return set;
}

// Each entry names a field, not a value, so one loop can read the same field from several sets. A
// colour added to the class must be added here and to the count: otherwise lerpTo leaves it an
// invalid QColor and operator== ignores it.
const std::array<QColor LodanColors::*, 42>& LodanColors::colorFields()
{
    using L = LodanColors;
    static const std::array<QColor L::*, 42> fields { &L::background, &L::backgroundRaised,
        &L::backgroundRail, &L::backgroundDeep, &L::surface, &L::surfaceRaised, &L::surfaceHover,
        &L::surfaceSunken, &L::surfaceSelected, &L::borderActive, &L::border, &L::borderStrong, &L::divider,
        &L::textPrimary, &L::textSecondary, &L::textMuted, &L::accent, &L::accentHover, &L::onAccent,
        &L::accentText, &L::accentTint, &L::accentBorder, &L::success, &L::successText, &L::successTint,
        &L::successBorder, &L::warning, &L::warningText, &L::warningTint, &L::warningBorder, &L::danger,
        &L::dangerText, &L::dangerTint, &L::dangerBorder, &L::info, &L::infoText, &L::infoTint,
        &L::infoBorder, &L::neutralTint, &L::neutralText, &L::accentFaint, &L::blueTint };
    return fields;
}

std::unique_ptr<ThemeExtension> LodanColors::clone() const
{
    return std::make_unique<LodanColors>(*this);
}

// Blends only with another LodanColors. For null or a different kind of extension the cast gives
// null and the result is an unchanged copy, whatever t is.
std::unique_ptr<ThemeExtension> LodanColors::lerp(const ThemeExtension* other, double t) const
{
    const auto* target = dynamic_cast<const LodanColors*>(other);
    if (!target)
        return clone();
    return std::make_unique<LodanColors>(lerpTo(*target, t));
}

// Starts from an empty set and fills every field, the colours through the table and the shadows
// one by one. A new shadow list needs its own line here and in operator==.
LodanColors LodanColors::lerpTo(const LodanColors& other, double t) const
{
    LodanColors out;
    for (auto field : colorFields())
        out.*field = lerpColor(this->*field, other.*field, t);
    out.shadowSmall = BoxShadow::lerpList(shadowSmall, other.shadowSmall, t);
    out.shadowLarge = BoxShadow::lerpList(shadowLarge, other.shadowLarge, t);
    out.shadowAccent = BoxShadow::lerpList(shadowAccent, other.shadowAccent, t);
    return out;
}

// Stops at the first colour that differs; the shadow lists are compared only when all the colours
// match.
bool LodanColors::operator==(const LodanColors& other) const
{
    for (auto field : colorFields()) {
        if (this->*field != other.*field)
            return false;
    }
    return shadowSmall == other.shadowSmall && shadowLarge == other.shadowLarge
        && shadowAccent == other.shadowAccent;
}

// Returns text, background, border and strong colour, in the order of ToneColors' fields.
ToneColors toneColors(const LodanColors& c, LodanPillTone tone)
{
    switch (tone) {
    case LodanPillTone::ok:
        return { c.successText, c.successTint, c.successBorder, c.success };
    case LodanPillTone::warn:
        return { c.warningText, c.warningTint, c.warningBorder, c.warning };
    case LodanPillTone::urgent:
        return { c.dangerText, c.dangerTint, c.dangerBorder, c.danger };
    case LodanPillTone::info:
        return { c.infoText, c.infoTint, c.infoBorder, c.info };
    case LodanPillTone::inactive:
        // Breaks out to the neutral colours below, which also serve a value outside the enum and
        // give the function a return on every path. Having no default label lets the compiler warn
        // when a new tone is not handled.
        break;
    }
    // The set has no neutral border or strong colour, so the general border and the secondary text
    // colour stand in.
    return { c.neutralText, c.neutralTint, c.border, c.textSecondary };
}

// Maps the level to a tone and reuses its colours: error becomes urgent and so gets dangerText on
// dangerTint. Info is also the answer for a value outside the enum.
ToneColors toneColors(const LodanColors& c, LodanMessageLevel level)
{
    switch (level) {
    case LodanMessageLevel::error:
        return toneColors(c, LodanPillTone::urgent);
    case LodanMessageLevel::warn:
        return toneColors(c, LodanPillTone::warn);
    case LodanMessageLevel::info:
        break;
    }
    return toneColors(c, LodanPillTone::info);
}

} // namespace kit
