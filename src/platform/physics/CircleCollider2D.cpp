/*
 * Answers point, ray and normal queries for a circle in the x/y plane, working out the world
 * centre and radius from the transform on each query instead of storing them.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace cs {

Vector2 CircleCollider2D::worldCenter() const {
    return Vector2(transform().TransformPoint(Vector3(offset, 0)));
}

// The absolute values let a mirrored object keep a positive size: radius 0.5 under scale (2, -3)
// gives 1.5.
float CircleCollider2D::worldRadius() const {
    Vector3 s = transform().lossyScale();
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 d = worldPoint - worldCenter();
    float r = worldRadius();
    return glm::dot(d, d) <= r * r;
}

bool CircleCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float& t) const {
    Vector2 m = origin - worldCenter();
    float r = worldRadius();
    float c = glm::dot(m, m) - r * r;
    if (c <= 0) {  // starts inside
        t = 0;
        return true;
    }
    float a = glm::dot(direction, direction);
    if (a <= 0) return false;
    float b = glm::dot(m, direction);
    float disc = b * b - a * c;
    // The origin is outside here, so b > 0 means the circle lies behind. With radius 1, m = (-3,
    // 0) and direction (1, 0): c = 8, b = -3, disc = 1, t = 2.
    if (b > 0 || disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    return true;
}

Vector2 CircleCollider2D::NormalAt(Vector2 worldPoint) const {
    Vector2 d = worldPoint - worldCenter();
    float len = glm::length(d);
    return len > 0 ? d / len : Vector2(0, 1);
}

}  // namespace cs
