/*
 * Turns the screen's pixel size and DPI into density figures and a diagonal in inches.
 */
#include "screen2d/AndroidScreenInfo.h"

#include <cmath>

#include "platform/core/Screen.h"

namespace cs {

void AndroidScreenInfo::Fill() {
    const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.f;
    WidthPixels = Screen::width();
    HeightPixels = Screen::height();
    XDPI = YDPI = dpi;
    DensityDPI = static_cast<int>(std::lround(dpi));
    Density = dpi / 160.f;
    ScaledDensity = Density;
    // 1920 x 1080 at 320 DPI gives about 6.9 inches: not a tablet.
    size = std::hypot(static_cast<float>(WidthPixels), static_cast<float>(HeightPixels)) / dpi;
    isTablet = size >= kTabletInches;
}

}  // namespace cs
