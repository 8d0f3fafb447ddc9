#pragma once
#include "platform/physics/Collider2D.h"

namespace cs {

class CircleCollider2D final : public Collider2D {
public:
    CS_COMPONENT(CircleCollider2D)
    float radius = 0.5f;  // world units, scaled by the larger of the object's x/y scale

    Vector2 worldCenter() const;
    float worldRadius() const;

    bool OverlapPoint(Vector2 worldPoint) const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float& t) const override;
    Vector2 NormalAt(Vector2 worldPoint) const override;
};

}  // namespace cs
