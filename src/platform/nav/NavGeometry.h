#pragma once
// A triangle soup in world space, the input of a navigation mesh build:
// floors to walk on and the sides of what stands on them.
#include <vector>

#include "platform/core/Math.h"

namespace cs {

class Collider;

struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex, metres
    std::vector<int> triangles;   // three vertex indices each; front faces out

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // The eight corners of a box, in the order of BoxCorners().
    void AddBox(const Vector3 corners[8]);
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
    // A collider's world shape: meshes as they are, other shapes as the box
    // around them in the collider's own axes.
    void AddCollider(const Collider& collider);
};

}  // namespace cs
