#pragma once
#include "platform/physics/Collider.h"

namespace cs {

class BoxCollider final : public Collider {
public:
    CS_COMPONENT(BoxCollider)
    Vector3 size{1, 1, 1};  // metres, full edge lengths before the object's scale

    ColliderShape shape() const override { return ColliderShape::Box; }
    Bounds localBounds() const override { return {center, size * 0.5f}; }
};

}  // namespace cs
