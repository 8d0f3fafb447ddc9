/*
 * Sizes the banner from the shorter screen side: 720 x 1280 gives 720 x 112.5.
 */
#include "screen2d/MBanner.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace cs {

void MBanner::resize() {
    width_ = static_cast<float>(std::min(Screen::width(), Screen::height()));
    height_ = width_ * 5 * 0.03125f;
}

}  // namespace cs
