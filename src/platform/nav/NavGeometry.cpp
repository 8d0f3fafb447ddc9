/*
 * Turns colliders into world-space triangles, appended to one growing soup. AddCollider takes a
 * mesh's own triangles or, for other shapes, the eight transformed corners of the local bounds,
 * which go through AddBox; both end in AddTriangle. The bit order of the corners must match the
 * face table.
 */
#include "platform/nav/NavGeometry.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"

namespace cs {
namespace {
// Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
constexpr int kFaces[6][4] = {
    {0, 2, 6, 4},  // -x
    {1, 5, 7, 3},  // +x
    {0, 4, 5, 1},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 6, 7, 5},  // +z
};
}  // namespace

void NavGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    // Taken before the vertices go in, so the new indices point at them; corners are not shared
    // between triangles.
    const int base = vertexCount();
    for (Vector3 v : {a, b, c}) {
        vertices.push_back(v.x);
        vertices.push_back(v.y);
        vertices.push_back(v.z);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddBox(const Vector3 corners[8]) {
    Vector3 middle(0);
    for (int i = 0; i < 8; ++i) middle += corners[i] * 0.125f;
    for (const auto& f : kFaces) {
        const Vector3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]], d = corners[f[3]];
        // Wind each face so its normal points away from the box's middle,
        // whatever the transform's handedness did to the corners.
        const Vector3 outward = (a + c) * 0.5f - middle;
        // On an upright 2 m cube the top face's cross product is (0, -4, 0) against an outward (0,
        // 1, 0), so it is flipped; otherwise the floor would face down and not count as walkable.
        const bool keep = glm::dot(glm::cross(b - a, c - a), outward) >= 0;
        if (keep) {
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        } else {
            AddTriangle(a, c, b);
            AddTriangle(a, d, c);
        }
    }
}

void NavGeometry::AddCollider(const Collider& collider) {
    const Transform& t = collider.transform();
    if (collider.shape() == ColliderShape::Mesh) {
        const auto& mesh = static_cast<const MeshCollider&>(collider);
        const int n = static_cast<int>(mesh.vertices.size());
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const int i0 = mesh.triangles[i], i1 = mesh.triangles[i + 1],
                      i2 = mesh.triangles[i + 2];
            // Triangles with an index outside the vertex list are dropped, since the lookups below
            // are unchecked.
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
            AddTriangle(t.TransformPoint(mesh.vertices[i0]), t.TransformPoint(mesh.vertices[i1]),
                        t.TransformPoint(mesh.vertices[i2]));
        }
        return;
    }
    const Bounds b = collider.localBounds();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // For i = 5 (bits 0 and 2) the signs are (+1, -1, +1).
        const Vector3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        corners[i] = t.TransformPoint(b.center + b.extents * sign);
    }
    AddBox(corners);
}

}  // namespace cs
