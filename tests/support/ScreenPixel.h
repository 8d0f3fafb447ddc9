#pragma once
// What the X server shows (DISPLAY), read back for window tests: the screen
// itself, after whatever the program presented reached it.
#include <optional>

namespace cs {

struct ScreenRgb {
    int r = 0, g = 0, b = 0;  // 0 ... 255
};

// The pixel at (x, y) of the root window, from the top left; nullopt when
// the display cannot be opened or read.
std::optional<ScreenRgb> ReadScreenPixel(int x, int y);

}  // namespace cs
