#pragma once
// The six planes of a view volume, for culling renderers by their bounds.
#include <array>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace cs {

// Points p with dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    float GetDistanceToPoint(Vector3 p) const { return glm::dot(normal, p) + distance; }
};

struct Frustum {
    // Left, right, bottom, top, near, far; normals point inward.
    std::array<Plane, 6> planes;

    // From a view-projection matrix with GL clip space (z in -1 ... 1).
    static Frustum FromMatrix(const Matrix4& viewProjection);
    // True when the box is inside or crosses the volume.
    bool Intersects(const Bounds& box) const;
};

}  // namespace cs
