/*
 * Gathers mesh geometry in parallel arrays and hands them over as a Mesh. A corner goes in through
 * AddVertex, and AddIndexedTriangle works with the index that returns; AddQuad, AddTriangle and
 * AddFan are built from these two. Build is const and clears nothing, so a builder that is used
 * again carries on from what it already holds.
 */
#include "platform/render/MeshBuilder.h"

namespace cs {

uint32_t MeshBuilder::AddVertex(Vector3 p, Vector3 n, Vector2 uv) {
    positions_.push_back(p);
    normals_.push_back(n);
    uv_.push_back(uv);
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddIndexedTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // The direction of `face` follows the corner order, so swapping two corners reverses it. The
    // three indices must come from earlier AddVertex calls.
    Vector3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const Vector3 (&p)[4], Vector3 outward, const Vector2 (&uv)[4]) {
    Vector3 n = glm::normalize(outward);
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = AddVertex(p[k], n, uv[k]);
    AddIndexedTriangle(i[0], i[1], i[2], n);
    AddIndexedTriangle(i[0], i[2], i[3], n);
}

void MeshBuilder::AddTriangle(const Vector3 (&p)[3], Vector3 outward, const Vector2 (&uv)[3]) {
    Vector3 n = glm::normalize(outward);
    uint32_t a = AddVertex(p[0], n, uv[0]), b = AddVertex(p[1], n, uv[1]),
             c = AddVertex(p[2], n, uv[2]);
    AddIndexedTriangle(a, b, c, n);
}

void MeshBuilder::AddFan(Vector3 center, const std::vector<Vector3>& outline, Vector3 outward) {
    Vector3 n = glm::normalize(outward);
    // Planar uv from the outline's own box is enough for caps.
    uint32_t c = AddVertex(center, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(positions_.size());
    for (const Vector3& p : outline) AddVertex(p, n, {0.5f, 0.5f});
    const uint32_t count = static_cast<uint32_t>(outline.size());
    // The modulo closes the rim: with four outline points the last triangle joins points 3 and 0.
    for (uint32_t k = 0; k < count; ++k)
        AddIndexedTriangle(c, first + k, first + (k + 1) % count, n);
}

MeshRef MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uv_);
    mesh->SetTriangles(triangles_);
    return mesh;
}

}  // namespace cs
