#include "support/ScreenPixel.h"

// Kept apart from other headers: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace cs {

std::optional<ScreenRgb> ReadScreenPixel(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<ScreenRgb> rgb;
    if (XImage* image =
            XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap)) {
        const unsigned long p = XGetPixel(image, 0, 0);
        rgb = ScreenRgb{static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                        static_cast<int>(p & 255)};
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return rgb;
}

}  // namespace cs
