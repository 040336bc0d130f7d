#pragma once

#include <QString>

namespace kit {

// The kit's SVG icons; each member names its file in the icon package.
enum class LodanIconName {
    identificationCard,
    slidersHorizontal,
    magnifyingGlass,
    caretDown,
    fileText,
    qrCode,
    check,
    checkCircle,
    clock,
    arrowSquareOut,
    arrowCounterClockwise,
    warning,
    lock,
    fingerprint,
};

inline constexpr const char* kIconPackage = "ui_kit";

QString iconFileName(LodanIconName icon);
// "assets/icons/regular/<file>.svg", the asset key inside the package.
QString iconAssetPath(LodanIconName icon);
// The Qt resource holding the package's file.
QString iconResourcePath(LodanIconName icon);
QString toString(LodanIconName icon);

} // namespace kit
