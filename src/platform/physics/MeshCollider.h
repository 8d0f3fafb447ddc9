#pragma once
// A static triangle mesh (ground, kerbs, ramps). Only static: a MeshCollider
// under a Rigidbody is ignored with a log line.
#include <vector>

#include "platform/physics/Collider.h"

namespace cs {

class MeshCollider final : public Collider {
public:
    CS_COMPONENT(MeshCollider)
    std::vector<Vector3> vertices;  // metres, object space
    std::vector<int> triangles;     // three vertex indices per triangle

    // Replaces the mesh from code.
    void SetMesh(std::vector<Vector3> v, std::vector<int> t) {
        vertices = std::move(v);
        triangles = std::move(t);
        ShapeChanged();
    }

    ColliderShape shape() const override { return ColliderShape::Mesh; }
    Bounds localBounds() const override;
};

}  // namespace cs
