/*
 * Maps each icon to its file name, its asset path inside the package, its Qt resource path and a
 * readable name. Everything is built from one table that is indexed by the enum's numeric value.
 */
#include "kit/kiosk/IconName.h"

namespace kit {

namespace {

struct IconEntry {
    const char* member;
    const char* file;
};

// Rows must stand in the same order as the members of LodanIconName, because nothing but the
// position links them. A new member needs its row at the same place, or the icons after it show
// the wrong files.
constexpr IconEntry kIcons[] = {
    { "identificationCard", "identification-card" },
    { "slidersHorizontal", "sliders-horizontal" },
    { "magnifyingGlass", "magnifying-glass" },
    { "caretDown", "caret-down" },
    { "fileText", "file-text" },
    { "qrCode", "qr-code" },
    { "check", "check" },
    { "checkCircle", "check-circle" },
    { "clock", "clock" },
    { "arrowSquareOut", "arrow-square-out" },
    { "arrowCounterClockwise", "arrow-counter-clockwise" },
    { "warning", "warning" },
    { "lock", "lock" },
    { "fingerprint", "fingerprint" },
};

} // namespace

QString iconFileName(LodanIconName icon)
{
    // caretDown has the value 3, so row 3 gives "caret-down". The index is not checked, so the
    // value must be a declared member.
    return QLatin1String(kIcons[int(icon)].file);
}

QString iconAssetPath(LodanIconName icon)
{
    return QStringLiteral("assets/icons/regular/") + iconFileName(icon) + QStringLiteral(".svg");
}

QString iconResourcePath(LodanIconName icon)
{
    return QStringLiteral(":/packages/") + QLatin1String(kIconPackage) + QLatin1Char('/')
        + iconAssetPath(icon);
}

QString toString(LodanIconName icon)
{
    return QStringLiteral("ZelmorIcons.") + QLatin1String(kIcons[int(icon)].member);
}

} // namespace kit
