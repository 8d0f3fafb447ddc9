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
    static constexpr uint32_t kNoParent = UINT32_MAX;

    Transform* transform = nullptr;
    uint64_t version = 0;  // the transform's version when laid out
    Rect pixels;           // before toScreen
    Affine2D toScreen;     // rotation and scale of this element and its ancestors
    // Enough to turn or scale the element again without laying the canvas out:
    Vector2 pivot{0.5f, 0.5f};    // what it turns about, in its rectangle
    uint32_t parent = kNoParent;  // index of the parent's element
    uint32_t end = 0;             // one past the last element under it
    uint32_t firstVertex = 0;     // its own vertices in the canvas's draw list
    uint32_t vertexCount = 0;
};

struct UiHit {
    Graphic* graphic = nullptr;
    Selectable* handler = nullptr;  // the nearest button or slider at or above the graphic
    uint32_t element = 0;           // index into the canvas's elements
    bool interactable = true;       // false under a non-interactable canvas group
};

}  // namespace cs
