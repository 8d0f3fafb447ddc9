/*
 * Reads one row of pixels and latches found_ once a red, green or blue value exceeds 8 of 255, so
 * near-black still counts as black.
 */
#include "platform/gl/FirstContentProbe.h"

#include <epoxy/gl.h>

namespace cs {

void FirstContentProbe::Check(int width, int height) {
    if (found_ || width <= 0 || height <= 0) return;
    row_.resize(static_cast<size_t>(width) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, height / 2, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row_.data());
    for (size_t i = 0; i < row_.size() && !found_; i += 4)
        found_ = row_[i] > 8 || row_[i + 1] > 8 || row_[i + 2] > 8;
}

}  // namespace cs
