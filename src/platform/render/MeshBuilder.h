#pragma once
// Collects vertices and triangles for the mesh factory. Faces are given
// with the direction they face; the builder orders their corners so the
// front is that side, so shapes never come out inside-out.
#include <vector>

#include "platform/render/Mesh.h"

namespace cs {

class MeshBuilder {
public:
    // Corners in order around the quad (either direction); `outward` is the
    // side that faces out. Flat normal unless `normals` is given.
    void AddQuad(const Vector3 (&p)[4], Vector3 outward, const Vector2 (&uv)[4]);
    void AddTriangle(const Vector3 (&p)[3], Vector3 outward, const Vector2 (&uv)[3]);
    // A fan around `center` over a convex outline (a cap), facing `outward`.
    void AddFan(Vector3 center, const std::vector<Vector3>& outline, Vector3 outward);
    // One vertex with its own normal, for smooth surfaces; returns its index.
    uint32_t AddVertex(Vector3 p, Vector3 n, Vector2 uv);
    // A triangle of existing vertices, reordered to face `outward`.
    void AddIndexedTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);

    MeshRef Build(const std::string& name) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<uint32_t> triangles_;
};

}  // namespace cs
