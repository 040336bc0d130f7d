/*
 * Holds the values of the kiosk colour sets and the operations a theme extension needs: copy,
 * compare and switch. Each set is built once, on first request, and is then shared by reference
 * for the rest of the run. The venue set is derived from the dark one by replacing its first
 * thirteen colours, so changes to the other dark colours reach it too.
 */
#include "kit/theme/ZelmorColors.h"

#include "kit/theme/ColorMath.h"

namespace kit {

namespace {

// Twelve colours shared by the dark and light sets, so an entry picked by index looks the same in
// both. Reordering them recolours whatever picks by index.
QList<QColor> sharedPalette()
{
    QList<QColor> out;
    for (quint32 v : { 0x5B8DEFu, 0x6C7BD9u, 0x4FA3A5u, 0x4CAF7Au, 0x58B368u, 0x3FA7C9u, 0x3A8FD6u, 0x7A6FD6u,
             0x9A6FC9u, 0x8C7AA8u, 0x6F8199u, 0x5E86C2u })
        out.append(rgb(v));
    return out;
}

ZelmorColors makeDark()
{
    ZelmorColors c;
    c.background = rgb(0x070B14);
    c.surface = rgb(0x101726);
    c.text = rgb(0xFFFFFF);
    c.textSecondary = rgb(0xA0AAB5);
    c.accent = rgb(0xECA016);
    c.onAccent = rgb(0x000000);
    c.accentText = rgb(0xECA016);
    c.alert = rgb(0xFF4500);
    c.caution = rgb(0xFFD60A);
    c.danger = rgb(0xFF3B30);
    c.border = rgb(0x1E283D);
    c.borderSubtle = rgb(0x2C3954);
    c.field = rgb(0x101726);
    // Start point, end point, then three stops: the gradient runs from the top left corner to the
    // bottom right and ends in the background colour.
    c.backgroundGradient = { { 0, 0 }, { 1, 1 }, { rgb(0x2A1515), rgb(0x101726), rgb(0x070B14) } };
    c.accentAlt = rgb(0xECA016);
    c.hueBlue = rgb(0x4A90E2);
    c.hueGreen = rgb(0x7ED321);
    c.hueTeal = rgb(0x3DCFCF);
    c.hueGrey = rgb(0x3F4E6D);
    c.hueRed = rgb(0xFF5252);
    c.hueAmber = rgb(0xECA016);
    c.hueViolet = rgb(0x8B74FF);
    c.hueAmberAlt = rgb(0xECA016);
    c.hueBlueAlt = rgb(0x4A90E2);
    c.surfaceGradients = { { rgb(0x070B14), rgb(0x0E1526) }, { rgb(0x0C1220), rgb(0x16203A) } };
    c.palette = sharedPalette();
    c.statusGreen = rgb(0x30A46C);
    c.statusAmber = rgb(0xF5A524);
    c.statusRed = rgb(0xE5484D);
    c.statusGrey = rgb(0xA0AAB5);
    c.statusBlue = rgb(0x1565E0);
    c.statusViolet = rgb(0x9B7BFF);
    c.statusDone = rgb(0x2F9E44);
    c.white = rgb(0xFFFFFF);
    return c;
}

ZelmorColors makeLight()
{
    ZelmorColors c;
    c.background = rgb(0xFFFFFF);
    c.surface = rgb(0xF2F4F7);
    c.text = rgb(0x0A0F1A);
    c.textSecondary = rgb(0x3D4A5C);
    c.accent = rgb(0xECA016);
    c.onAccent = rgb(0x000000);
    // The accent itself stays amber as in the dark set, but accent-coloured text is brown, since
    // amber is hard to read on a pale surface.
    c.accentText = rgb(0x8A5A00);
    c.alert = rgb(0xC2410C);
    c.caution = rgb(0xEAB308);
    c.danger = rgb(0xC81E1E);
    c.border = rgb(0x6B778A);
    c.borderSubtle = rgb(0xE3E8EF);
    c.field = rgb(0xF2F4F7);
    c.backgroundGradient = { { 0, 0 }, { 1, 1 }, { rgb(0xFBEAEA), rgb(0xF2F4F7), rgb(0xFFFFFF) } };
    c.accentAlt = rgb(0x8A5A00);
    c.hueBlue = rgb(0x1D5FB8);
    c.hueGreen = rgb(0x2E7D18);
    c.hueTeal = rgb(0x0E7C7C);
    c.hueGrey = rgb(0x6B778A);
    c.hueRed = rgb(0xC81E1E);
    c.hueAmber = rgb(0x8A5A00);
    c.hueViolet = rgb(0x5B3FD6);
    c.hueAmberAlt = rgb(0x8A5A00);
    c.hueBlueAlt = rgb(0x1D5FB8);
    c.surfaceGradients = { { rgb(0xFFFFFF), rgb(0xF2F4F7) }, { rgb(0xF6F8FB), rgb(0xE9EDF3) } };
    c.palette = sharedPalette();
    c.statusGreen = rgb(0x2E7D18);
    c.statusAmber = rgb(0x8A5A00);
    c.statusRed = rgb(0xC81E1E);
    c.statusGrey = rgb(0x3D4A5C);
    c.statusBlue = rgb(0x1565E0);
    c.statusViolet = rgb(0x6B4CC7);
    c.statusDone = rgb(0x2E7D18);
    c.white = rgb(0xFFFFFF);
    return c;
}

} // namespace

// A local static is initialised on the first call, so the set is ready even when another static's
// initialiser asks for it, as venue() does.
const ZelmorColors& ZelmorColors::dark()
{
    static const ZelmorColors set = makeDark();
    return set;
}

const ZelmorColors& ZelmorColors::light()
{
    static const ZelmorColors set = makeLight();
    return set;
}

const ZelmorColors& ZelmorColors::venue()
{
    // The thirteen colours are matched to the Palette members by position and all have the same
    // type, so swapping two of them compiles and shows only on screen. The fifth, for example, is
    // the accent.
    static const ZelmorColors set = dark().withPalette({ rgb(0x070B14), rgb(0x101726), rgb(0xF8FAFC),
        rgb(0xA8B3C2), rgb(0xECA016), rgb(0x0A0D14), rgb(0xF5B942), rgb(0xFF3B30), rgb(0xF59E0B),
        rgb(0xFF3B30), rgb(0x1E283D), rgb(0x151E32), rgb(0x101726) });
    return set;
}

// Works on a copy, so the shared static sets stay unchanged. A member added to Palette must be
// assigned here as well, or the copy keeps the old colour.
ZelmorColors ZelmorColors::withPalette(const Palette& p) const
{
    ZelmorColors c = *this;
    c.background = p.background;
    c.surface = p.surface;
    c.text = p.text;
    c.textSecondary = p.textSecondary;
    c.accent = p.accent;
    c.onAccent = p.onAccent;
    c.accentText = p.accentText;
    c.alert = p.alert;
    c.caution = p.caution;
    c.danger = p.danger;
    c.border = p.border;
    c.borderSubtle = p.borderSubtle;
    c.field = p.field;
    return c;
}

// Compares member by member, so a new colour has to be added here too; otherwise two sets that
// differ only in it count as equal.
bool ZelmorColors::operator==(const ZelmorColors& o) const
{
    return background == o.background && surface == o.surface && text == o.text
        && textSecondary == o.textSecondary && accent == o.accent && onAccent == o.onAccent
        && accentText == o.accentText && alert == o.alert && caution == o.caution && danger == o.danger
        && border == o.border && borderSubtle == o.borderSubtle && field == o.field
        && backgroundGradient == o.backgroundGradient && accentAlt == o.accentAlt && hueBlue == o.hueBlue
        && hueGreen == o.hueGreen && hueTeal == o.hueTeal && hueGrey == o.hueGrey && hueRed == o.hueRed
        && hueAmber == o.hueAmber && hueViolet == o.hueViolet && hueAmberAlt == o.hueAmberAlt
        && hueBlueAlt == o.hueBlueAlt && surfaceGradients == o.surfaceGradients && palette == o.palette
        && statusGreen == o.statusGreen && statusAmber == o.statusAmber && statusRed == o.statusRed
        && statusGrey == o.statusGrey && statusBlue == o.statusBlue && statusViolet == o.statusViolet
        && statusDone == o.statusDone && white == o.white;
}

std::unique_ptr<ThemeExtension> ZelmorColors::clone() const
{
    return std::make_unique<ZelmorColors>(*this);
}

// Returns a new object that the caller owns, whichever side is chosen. At t = 0.49 it is a copy of
// this set, at 0.5 a copy of the target. A null `other` or another extension type makes the cast
// give null, and then this set is kept for every `t`.
std::unique_ptr<ThemeExtension> ZelmorColors::lerp(const ThemeExtension* other, double t) const
{
    const auto* target = dynamic_cast<const ZelmorColors*>(other);
    if (target && t >= 0.5)
        return target->clone();
    return clone();
}

} // namespace kit
