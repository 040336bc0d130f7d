#pragma once

#include <QStringList>

namespace kit {

// Resource paths of the bundled fonts; the printable documents read the Noto Sans files as bytes.
inline constexpr const char* kNotoSansRegularAsset = ":/packages/lodan_kit/assets/fonts/NotoSans-Regular.ttf";
inline constexpr const char* kNotoSansBoldAsset = ":/packages/lodan_kit/assets/fonts/NotoSans-Bold.ttf";

inline constexpr const char* kPlexFamily = "IBM Plex Sans";
inline constexpr const char* kNotoFamily = "Noto Sans";

// Register bundled font files with the application once; each answers whether all of them loaded.
// The kiosk screens (the first screen among them) need Noto Sans only; every bundled file is
// registered once a venue screen names its family.
bool ensureKioskFonts();
bool ensureKitFonts();

// The venue screens' family with its fallbacks, in order; its files are registered.
QStringList venueFontFamilies();

// The kiosk themes' default family: the bundled Noto Sans, so every machine sets text alike; its
// files are registered.
QStringList kioskFontFamilies();

} // namespace kit
