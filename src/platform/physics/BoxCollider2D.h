#pragma once
#include "platform/physics/Collider2D.h"

namespace cs {

class BoxCollider2D final : public Collider2D {
public:
    CS_COMPONENT(BoxCollider2D)
    Vector2 size{1, 1};  // world units before the object's scale and rotation

    bool OverlapPoint(Vector2 worldPoint) const override;
    bool IntersectRay(Vector2 origin, Vector2 direction, float& t) const override;
    Vector2 NormalAt(Vector2 worldPoint) const override;
};

}  // namespace cs
