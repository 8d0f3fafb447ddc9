#pragma once
// What laying out a canvas leaves behind for input and lookups: every active
// object under it with its rectangle, and the raycast targets in draw order.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/ui/Affine2D.h"

namespace cs {

class Transform;
class Graphic;
class Selectable;

struct UiElement {
    Transform* transform = nullptr;
    uint64_t version = 0;  // the transform's version when laid out
    Rect pixels;           // before toScreen
    Affine2D toScreen;     // rotation and scale of this element and its ancestors
};

struct UiHit {
    Graphic* graphic = nullptr;
    Selectable* handler = nullptr;  // the nearest button or slider at or above the graphic
    uint32_t element = 0;           // index into the canvas's elements
    bool interactable = true;       // false under a non-interactable canvas group
};

}  // namespace cs
