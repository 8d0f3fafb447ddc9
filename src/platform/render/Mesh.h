#pragma once
// Triangles built in code: positions, normals, texture coordinates and
// optional vertex colours, kept on the CPU and uploaded by the GL backend
// when first drawn and again whenever version() changes. Shared through
// MeshRef; the factory hands out one mesh per shape and parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace cs {

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Each setter bumps version(); SetVertices also refreshes bounds().
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);  // empty: white
    // Three vertex indices per triangle, clockwise as seen from the front
    // (so cross(b - a, c - a) points out of the front face); back faces are culled.
    void SetTriangles(std::vector<uint32_t> t);
    // Area-weighted vertex normals from the triangles (shared vertices smooth).
    void RecalculateNormals();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    const Bounds& bounds() const { return bounds_; }  // local space

    // False when a triangle names a vertex that does not exist or the
    // normal/uv/colour arrays do not match the vertices; `why` says which.
    bool IsValid(std::string* why = nullptr) const;

    std::string name;
    // Unique across every mesh of the process, so the backend can tell a
    // changed or replaced mesh from the copy it uploaded.
    uint64_t version() const { return version_; }
    mutable uint32_t gpuId = 0;  // GL backend bookkeeping

private:
    void Touch();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t version_ = 0;
};
using MeshRef = std::shared_ptr<Mesh>;

// One counter for meshes and textures: a version is never reused.
uint64_t NextGpuVersion();

// Meshes that had GPU copies and are gone; the GL backend frees their
// buffers and empties the list each frame.
struct ReleasedMesh {
    uint32_t gpuId;
    const Mesh* mesh;
};
std::vector<ReleasedMesh>& ReleasedGpuMeshes();

}  // namespace cs
