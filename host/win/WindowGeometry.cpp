/*
 * Scales the fixed minimum size by a monitor's DPI: at 144 the factor is 1.5, giving 1536 × 1050.
 */
#include "WindowGeometry.h"

namespace {

int scaled(int logical, unsigned dpi)
{
    // Real arithmetic, then truncated: 1024 × 110 / 96 is 1173.3, so 1173.
    return static_cast<int>(logical * (static_cast<double>(dpi) / kLogicalDpi));
}

} // namespace

PixelSize minimumTrackSize(unsigned dpi)
{
    return { scaled(kMinimumLogicalSize.width, dpi), scaled(kMinimumLogicalSize.height, dpi) };
}
