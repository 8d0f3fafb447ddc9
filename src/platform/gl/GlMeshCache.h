#pragma once
// Meshes on the GPU: one vertex array per mesh, uploaded on first draw and
// again when the mesh's version changes.
#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Mesh.h"

namespace cs {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    const Mesh* owner = nullptr;
    uint64_t version = 0;
};

class GlMeshCache {
public:
    ~GlMeshCache();
    // Ready to draw with glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT).
    const GpuMesh& Get(const Mesh& mesh);
    // Points attributes 0-3 of the bound vertex array at g's buffers.
    static void BindVertexLayout(const GpuMesh& g);
    // Frees the buffers of meshes that no longer exist.
    void Collect();
    void Release();
    // Meshes sent to the GPU for the first time so far (a changed mesh sent again is not counted).
    long long firstUploads() const { return firstUploads_; }

private:
    void Upload(GpuMesh& g, const Mesh& mesh);
    std::vector<GpuMesh> slots_;
    std::vector<uint32_t> free_;  // slot ids ready for reuse
    std::vector<float> scratch_;  // interleaved vertices, kept for the next upload
    long long firstUploads_ = 0;
};

}  // namespace cs
