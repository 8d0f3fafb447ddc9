/*
 * Stores triangle data on the CPU and marks each change with a fresh version number, so a GPU copy
 * can be recognised as outdated. The setters check nothing against each other, so arrays may come
 * in any order, and IsValid tests the finished set. A destroyed mesh with a GPU id leaves an entry
 * in a shared list.
 */
#include "platform/render/Mesh.h"

namespace cs {

// Starts at 1, so a stored version of 0 never matches a real one.
uint64_t NextGpuVersion() {
    static uint64_t counter = 0;
    return ++counter;
}

std::vector<ReleasedMesh>& ReleasedGpuMeshes() {
    // Never destroyed: shared meshes held by other statics may still be
    // released while the program exits.
    static auto* released = new std::vector<ReleasedMesh>();
    return *released;
}

Mesh::Mesh() : version_(NextGpuVersion()) {}

Mesh::~Mesh() {
    // The pointer is only good for comparing, as the mesh is gone once this destructor ends.
    if (gpuId) ReleasedGpuMeshes().push_back({gpuId, this});
}

void Mesh::Touch() {
    version_ = NextGpuVersion();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        Vector3 lo = vertices_[0], hi = vertices_[0];
        for (const Vector3& p : vertices_) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> t) {
    triangles_ = std::move(t);
    Touch();
}

// Vertices and triangles must be set first; a triangle naming a missing vertex is skipped.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3(0));
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
        // Unnormalised: larger triangles weigh more.
        Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product's length is twice the area: a right triangle with legs of 2 adds
        // length 4, one with legs of 1 adds 1.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n) {
        float len = glm::length(v);
        // A vertex in no triangle, or whose faces cancel out, has length 0 and gets straight up
        // instead of a division by zero.
        v = len > 0 ? v / len : Vector3(0, 1, 0);
    }
    SetNormals(std::move(n));
}

bool Mesh::IsValid(std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const size_t n = vertices_.size();
    if (triangles_.size() % 3 != 0) return fail("triangle index count is not a multiple of 3");
    for (uint32_t i : triangles_)
        if (i >= n)
            return fail("triangle index " + std::to_string(i) + " out of range (" +
                        std::to_string(n) + " vertices)");
    if (!normals_.empty() && normals_.size() != n)
        return fail("normal count differs from vertex count");
    if (!uv_.empty() && uv_.size() != n) return fail("uv count differs from vertex count");
    if (!colors_.empty() && colors_.size() != n)
        return fail("colour count differs from vertex count");
    return true;
}

}  // namespace cs
