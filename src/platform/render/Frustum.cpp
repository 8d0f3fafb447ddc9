#include "platform/render/Frustum.h"

namespace cs {

Frustum Frustum::FromMatrix(const Matrix4& m) {
    // Gribb-Hartmann: each plane is the last row plus or minus another row.
    auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 w = row(3);
    const Vector4 rows[6] = {w + row(0), w - row(0), w + row(1),
                             w - row(1), w + row(2), w - row(2)};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(rows[i]);
        float len = glm::length(n);
        f.planes[i] = {n / len, rows[i].w / len};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The box corner furthest along the plane normal.
        Vector3 far = box.center + Vector3(p.normal.x >= 0 ? box.extents.x : -box.extents.x,
                                           p.normal.y >= 0 ? box.extents.y : -box.extents.y,
                                           p.normal.z >= 0 ? box.extents.z : -box.extents.z);
        if (p.GetDistanceToPoint(far) < 0) return false;
    }
    return true;
}

}  // namespace cs
