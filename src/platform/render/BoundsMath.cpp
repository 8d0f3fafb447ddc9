/*
 * Box arithmetic on centre and half-extents, without visiting the eight corners.
 */
#include "platform/render/BoundsMath.h"

#include <cmath>

namespace cs {

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    Vector3 center = Vector3(m * Vector4(local.center, 1.f));
    Vector3 e{0, 0, 0};
    // A unit cube turned 45 degrees about y gets 0.354 + 0.354 = 0.707 as its x half-extent.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * local.extents[col];
    return {center, e};
}

Bounds Encapsulate(const Bounds& a, const Bounds& b) {
    return Bounds::FromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

}  // namespace cs
