#include "WindowGeometry.h"

namespace {

int scaled(int logical, unsigned dpi)
{
    // Real arithmetic, then truncated: 1280 × 1.25 is 1600, 10 × 1.5 is 15.
    return static_cast<int>(logical * (static_cast<double>(dpi) / kLogicalDpi));
}

} // namespace

PixelRect scaleToDpi(PixelRect logical, unsigned dpi)
{
    return { scaled(logical.x, dpi), scaled(logical.y, dpi), scaled(logical.width, dpi),
        scaled(logical.height, dpi) };
}

PixelSize minimumTrackSize(unsigned dpi)
{
    return { scaled(kMinimumLogicalSize.width, dpi), scaled(kMinimumLogicalSize.height, dpi) };
}
