/*
 * Stores each mesh in a numbered slot and writes the slot's id back into the mesh, so Get finds it
 * again without a search. Get uploads when the slot has a different owner or an older version.
 * Collect takes slots back from released meshes and Get hands them to new ones, GL buffers
 * included.
 */
#include "platform/gl/GlMeshCache.h"

namespace cs {
namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

GlMeshCache::~GlMeshCache() {
    Release();
}

void GlMeshCache::Release() {
    for (GpuMesh& g : slots_) {
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.ebo) glDeleteBuffers(1, &g.ebo);
    }
    slots_.clear();
    free_.clear();
}

// The GL buffers are kept here: the slot only loses its owner and joins the free list. The shared
// list of released meshes is emptied at the end, including entries this cache did not own.
void GlMeshCache::Collect() {
    auto& released = ReleasedGpuMeshes();
    for (const ReleasedMesh& r : released) {
        if (r.gpuId == 0 || r.gpuId > slots_.size()) continue;
        GpuMesh& g = slots_[r.gpuId - 1];
        if (g.owner != r.mesh) continue;  // a copy made by another renderer
        g.owner = nullptr;
        g.version = 0;
        free_.push_back(r.gpuId);
    }
    released.clear();
}

// The result refers into slots_, so a later Get that adds a slot can invalidate it; copy it to
// keep it longer.
const GpuMesh& GlMeshCache::Get(const Mesh& mesh) {
    // gpuId is the slot + 1; the owner check catches ids from another
    // renderer (a new GL context) and slots taken over by a new mesh.
    uint32_t id = mesh.gpuId;
    if (id == 0 || id > slots_.size() || slots_[id - 1].owner != &mesh) {
        if (!free_.empty()) {
            id = free_.back();  // its buffers are reused by the upload below
            free_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<uint32_t>(slots_.size());
        }
        slots_[id - 1].owner = nullptr;
        mesh.gpuId = id;
    }
    GpuMesh& g = slots_[id - 1];
    if (g.owner != &mesh) ++firstUploads_;
    if (g.owner != &mesh || g.version != mesh.version()) Upload(g, mesh);
    return g;
}

// The element buffer binding belongs to the bound vertex array, so the right one must be bound
// before the call. With a stride of 48 bytes, the attributes start at 0, 12, 24 and 32.
void GlMeshCache::BindVertexLayout(const GpuMesh& g) {
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        offset += sizes[a] * sizeof(float);
    }
}

void GlMeshCache::Upload(GpuMesh& g, const Mesh& mesh) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    scratch_.resize(v.size() * kFloatsPerVertex);
    for (size_t i = 0; i < v.size(); ++i) {
        float* o = &scratch_[i * kFloatsPerVertex];
        // Normals, uvs and colours may be shorter than the vertex list; the missing ones become an
        // upward normal, a zero uv and the default colour.
        Vector3 nn = i < n.size() ? n[i] : Vector3(0, 1, 0);
        Vector2 tt = i < uv.size() ? uv[i] : Vector2(0);
        Color cc = i < c.size() ? c[i] : Color();
        const float row[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z,
                                             tt.x,   tt.y,   cc.r,   cc.g, cc.b, cc.a};
        std::copy(row, row + kFloatsPerVertex, o);
    }
    glBindVertexArray(g.vao);
    BindVertexLayout(g);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    // Only whole triangles that name real vertices are sent.
    const auto& tri = mesh.triangles();
    // With 7 indices, 6 are kept. A single index past the last vertex sets the count to 0, which
    // ends the loop and leaves the whole mesh undrawn.
    size_t count = tri.size() - tri.size() % 3;
    for (size_t i = 0; i < count; ++i)
        if (tri[i] >= v.size()) count = 0;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)),
                 tri.data(), GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding does not change this mesh's vertex array.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(count);
    g.owner = &mesh;
    g.version = mesh.version();
}

}  // namespace cs
