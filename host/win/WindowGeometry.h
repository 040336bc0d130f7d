#pragma once

// The window's smallest size in device pixels for a monitor's DPI, as the raw window message wants
// it: the size is given in logical pixels (96 per inch), scaled and truncated towards zero. Qt sizes
// and places the window itself in logical pixels and scales them per monitor, so nothing else here
// converts.

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

inline constexpr int kLogicalDpi = 96;
inline constexpr PixelSize kMinimumLogicalSize { 1024, 700 };

// The smallest the user can make the window on a monitor of that DPI.
PixelSize minimumTrackSize(unsigned dpi);
