#pragma once
// Base of the flat colliders used for hit tests of 2D screens (buttons,
// sliders, sprites). They lie in the x/y plane at their object's world z; no
// 2D contacts are solved. See Physics2D for the queries.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Vector2 offset{0, 0};  // world units, in the object's own axes

    // True when the world point (x, y) lies inside, at the collider's own z.
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // Smallest t >= 0 at which origin + t * direction enters the shape (0 when
    // the origin is inside); false when the ray misses.
    virtual bool IntersectRay(Vector2 origin, Vector2 direction, float& t) const = 0;
    // Outward normal of the shape at a world point on its edge.
    virtual Vector2 NormalAt(Vector2 worldPoint) const = 0;

    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Order of enabling, for ties between colliders at the same depth.
    uint64_t serial() const { return serial_; }

private:
    friend class Physics2D;
    uint64_t serial_ = 0;
};

}  // namespace cs
