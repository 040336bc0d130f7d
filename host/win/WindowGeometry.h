#pragma once

// The host window's sizes in device pixels for a monitor's DPI: the request is in logical pixels
// (96 per inch), scaled and truncated towards zero.

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

inline constexpr int kLogicalDpi = 96;
inline constexpr PixelSize kMinimumLogicalSize { 1024, 700 };

PixelRect scaleToDpi(PixelRect logical, unsigned dpi);

// The smallest the user can make the window on a monitor of that DPI.
PixelSize minimumTrackSize(unsigned dpi);
