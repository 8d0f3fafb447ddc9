#pragma once
// An axis-aligned box in world space (metres).
#include "platform/core/Math.h"

namespace cs {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size along each axis

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y &&
               p.z <= hi.z;
    }
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

}  // namespace cs
