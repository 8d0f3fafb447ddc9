/*
 * Answers point, ray and normal queries for a 2D box by moving the input into the box's own frame,
 * where the box is axis-aligned and centred on the origin. Position, rotation and scale are thus
 * handled by the transform alone, and a negative size counts as its absolute value.
 */
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace cs {
namespace {

// Into the box's own frame (z at the object's plane), centred on the box.
Vector2 ToLocal(const Collider2D& c, Vector2 world) {
    const Transform& t = c.transform();
    Vector3 local = t.InverseTransformPoint(Vector3(world, t.position().z));
    return Vector2(local) - c.offset;
}

}  // namespace

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector2 p = ToLocal(*this, worldPoint);
    Vector2 half = glm::abs(size) * 0.5f;
    return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
}

bool BoxCollider2D::IntersectRay(Vector2 origin, Vector2 direction, float& t) const {
    // Affine maps keep the ray parameter, so the slab test runs in local space.
    Vector2 o = ToLocal(*this, origin);
    Vector2 d = ToLocal(*this, origin + direction) - o;
    Vector2 half = glm::abs(size) * 0.5f;
    float t0 = 0, t1 = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: the ray misses if it starts outside them, else they set
        // no limit.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(o[axis]) > half[axis]) return false;
            continue;
        }
        // With half 0.5, a start at -2 and direction 1, the ray enters at 1.5 and leaves at 2.5.
        float a = (-half[axis] - o[axis]) / d[axis];
        float b = (half[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // A ray that starts inside reports 0.
    t = t0;
    return true;
}

Vector2 BoxCollider2D::NormalAt(Vector2 worldPoint) const {
    Vector2 p = ToLocal(*this, worldPoint);
    // The floor avoids dividing by zero for a flat box.
    Vector2 half = glm::max(glm::abs(size) * 0.5f, Vector2(1e-6f));
    Vector2 n = std::fabs(p.x) / half.x > std::fabs(p.y) / half.y ? Vector2(p.x >= 0 ? 1 : -1, 0)
                                                                  : Vector2(0, p.y >= 0 ? 1 : -1);
    Vector3 w = transform().TransformDirection(Vector3(n, 0));
    Vector2 flat(w);
    float len = glm::length(flat);
    return len > 0 ? flat / len : n;
}

}  // namespace cs
