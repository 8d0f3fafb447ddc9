#pragma once
#include "platform/physics/Collider.h"

namespace cs {

class SphereCollider final : public Collider {
public:
    CS_COMPONENT(SphereCollider)
    float radius = 0.5f;  // metres, scaled by the largest axis of the object's scale

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    Bounds localBounds() const override { return {center, Vector3(radius)}; }
};

}  // namespace cs
