#pragma once
#include "platform/physics/Collider.h"

namespace cs {

class CapsuleCollider final : public Collider {
public:
    CS_COMPONENT(CapsuleCollider)
    float radius = 0.5f;  // metres
    float height = 2.f;   // metres, end to end including both caps
    int direction = 1;    // axis of the capsule: 0 = x, 1 = y, 2 = z

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    Bounds localBounds() const override {
        Vector3 e(radius);
        float half = height * 0.5f > radius ? height * 0.5f : radius;
        e[direction >= 0 && direction <= 2 ? direction : 1] = half;
        return {center, e};
    }
};

}  // namespace cs
