/*
 * Fits a window to the screen by setting its Transform's local scale, at the start and again
 * whenever the screen size differs from the last one seen.
 */
#include "platform/ui/FitInside.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace cs {

// An 800x600 window in a 432x900 room with margin 16 gets min(400 / 800, 868 / 600) = 0.5. The
// lower limit keeps the scale positive when the margins use up the room.
float FitInside::ScaleFor(float width, float height, float roomWidth, float roomHeight,
                          float margin) {
    if (width <= 0 || height <= 0) return 1;
    const float byWidth = (roomWidth - 2 * margin) / width;
    const float byHeight = (roomHeight - 2 * margin) / height;
    return std::clamp(std::min(byWidth, byHeight), 0.05f, 1.f);
}

void FitInside::LateUpdate() {
    if (Screen::width() != seenWidth_ || Screen::height() != seenHeight_) Fit();
}

void FitInside::Fit() {
    seenWidth_ = Screen::width();
    seenHeight_ = Screen::height();
    const auto* rect = GetComponent<RectTransform>();
    const auto* canvas = GetComponentInParent<Canvas>();
    if (!rect || !canvas) return;
    const float units = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    // Screen pixels are divided by the canvas scale because sizeDelta and margin are in canvas
    // units.
    const float s = ScaleFor(rect->sizeDelta().x, rect->sizeDelta().y, seenWidth_ / units,
                             seenHeight_ / units, margin);
    transform().setLocalScale(Vector3(s, s, 1));
}

}  // namespace cs
