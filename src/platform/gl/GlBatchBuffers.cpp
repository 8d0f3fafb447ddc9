/*
 * Keeps one slot per batch index, holding a vertex array and a buffer of instance matrices, plus
 * compact subsets for each view and mesh. Sync must run before any drawing: it refreshes the slots
 * and advances two counters, setUps for a new mesh or batch and sent for newly uploaded matrices.
 * DrawSome compares a subset's remembered counts with them to decide whether to rebuild its vertex
 * array or copy its matrices again. Draw uses the full buffer directly.
 */
#include "platform/gl/GlBatchBuffers.h"

#include <cstddef>

namespace cs {
namespace {
constexpr GLuint kModelAttribute = 4;   // a mat4: four columns
constexpr GLuint kNormalAttribute = 8;  // a mat3: three columns
}  // namespace

GlBatchBuffers::~GlBatchBuffers() {
    Release();
}

// Needs the GL context that made these objects to be current. Clearing the slots also resets their
// ids and counters, so a later Sync builds everything afresh.
void GlBatchBuffers::Release() {
    for (Slot& s : slots_) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.instances) glDeleteBuffers(1, &s.instances);
        for (Subset& sub : s.subsets) {
            if (sub.vao) glDeleteVertexArrays(1, &sub.vao);
            if (sub.buffer) glDeleteBuffers(1, &sub.buffer);
        }
    }
    slots_.clear();
}

// The target vertex array must already be bound. Each glVertexAttribPointer records the buffer
// bound at that moment, so the buffer is bound first. A matrix takes one attribute per column:
// model column 2, for instance, is attribute 6, 32 bytes into the model matrix.
void GlBatchBuffers::PointInstanceAttributes(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(InstanceMatrices);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModelAttribute + c);
        glVertexAttribPointer(
            kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(InstanceMatrices, model) + c * sizeof(Vector4)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(kModelAttribute + c, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(kNormalAttribute + c);
        glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(InstanceMatrices, normal) +
                                                            c * sizeof(glm::vec3)));
        glVertexAttribDivisor(kNormalAttribute + c, 1);
    }
}

void GlBatchBuffers::Sync(std::vector<DrawBatch>& batches, GlMeshCache& meshes) {
    views_ = 0;
    // Slots are not removed when there are fewer batches, so their GL objects can be reused when
    // the number grows again.
    if (slots_.size() < batches.size()) slots_.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i) {
        DrawBatch& b = batches[i];
        Slot& s = slots_[i];
        s.mesh = meshes.Get(*b.mesh);
        // Without a coarse mesh the index count is 0, which makes a coarse DrawSome return 0.
        s.coarse = b.coarseMesh ? meshes.Get(*b.coarseMesh) : GpuMesh{};
        // Only a pointer is kept, and DrawSome reads through it, so the batches must stay in place
        // with their instances unchanged until drawing is done.
        s.matrices = &b.instances;
        s.indexCount = s.mesh.indexCount;
        s.coarseIndexCount = s.coarse.indexCount;
        s.instanceCount = static_cast<GLsizei>(b.instances.size());
        // A vertex array refers to buffers by name, so it is set up again when a mesh's buffer
        // name changes, but not when new data goes into the same buffer.
        if (s.batchId != b.id || s.meshVbo != s.mesh.vbo || s.coarseVbo != s.coarse.vbo) {
            if (!s.vao) {
                glGenVertexArrays(1, &s.vao);
                glGenBuffers(1, &s.instances);
            }
            glBindVertexArray(s.vao);
            GlMeshCache::BindVertexLayout(s.mesh);
            PointInstanceAttributes(s.instances);
            glBindVertexArray(0);
            s.batchId = b.id;
            s.meshVbo = s.mesh.vbo;
            s.coarseVbo = s.coarse.vbo;
            ++s.setUps;
            // The slot's buffer may still hold another batch's matrices, so an upload is forced
            // even if no instance moved.
            b.instancesChanged = true;
        }
        if (!b.instancesChanged) continue;
        const size_t bytes = b.instances.size() * sizeof(InstanceMatrices);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        // Storage is reallocated only to grow; a smaller batch overwrites the front and
        // instanceCount limits what is drawn.
        if (bytes > s.capacity) {
            s.capacity = bytes;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), b.instances.data(),
                         GL_DYNAMIC_DRAW);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), b.instances.data());
        }
        ++s.sent;
        b.instancesChanged = false;
    }
}

int GlBatchBuffers::Draw(size_t index) const {
    const Slot& s = slots_[index];
    if (s.indexCount == 0 || s.instanceCount == 0) return 0;
    glBindVertexArray(s.vao);
    glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr, s.instanceCount);
    return 1;
}

long long GlBatchBuffers::Triangles(size_t index) const {
    const Slot& s = slots_[index];
    return static_cast<long long>(s.indexCount / 3) * s.instanceCount;
}

long long GlBatchBuffers::TrianglesEach(size_t index, bool coarse) const {
    const Slot& s = slots_[index];
    return (coarse ? s.coarseIndexCount : s.indexCount) / 3;
}

int GlBatchBuffers::DrawSome(size_t index, size_t view, bool coarse,
                             const std::vector<uint32_t>& which) {
    Slot& s = slots_[index];
    const GpuMesh& mesh = coarse ? s.coarse : s.mesh;
    if (which.empty() || mesh.indexCount == 0) return 0;
    // Full and coarse copies alternate: view 0 uses entries 0 and 1, view 1 uses 2 and 3.
    const size_t at = view * 2 + (coarse ? 1 : 0);
    if (s.subsets.size() <= at) s.subsets.resize(at + 1);
    Subset& sub = s.subsets[at];
    // setUpFor starts at 0 while Sync has already raised setUps to at least 1, so a new subset is
    // set up on first use.
    if (sub.setUpFor != s.setUps) {
        if (!sub.vao) {
            glGenVertexArrays(1, &sub.vao);
            glGenBuffers(1, &sub.buffer);
        }
        glBindVertexArray(sub.vao);
        GlMeshCache::BindVertexLayout(mesh);
        PointInstanceAttributes(sub.buffer);
        sub.setUpFor = s.setUps;
        sub.copied = 0;  // never a count of sent, which starts at 1
    }
    // The copy is stale if the full matrices were uploaded since, or if the list of instances
    // differs, order included.
    if (sub.copied != s.sent || sub.held != which) {
        const std::vector<InstanceMatrices>& all = *s.matrices;
        staging_.resize(which.size());
        for (size_t k = 0; k < which.size(); ++k) staging_[k] = all[which[k]];
        const size_t bytes = which.size() * sizeof(InstanceMatrices);
        glBindBuffer(GL_ARRAY_BUFFER, sub.buffer);
        if (bytes > sub.capacity) {
            // Room for every instance at once, so the copy never has to grow again.
            sub.capacity = all.size() * sizeof(InstanceMatrices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sub.capacity), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staging_.data());
        sub.held = which;
        sub.copied = s.sent;
        ++copiesSent_;
    }
    glBindVertexArray(sub.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(which.size()));
    return 1;
}

}  // namespace cs
