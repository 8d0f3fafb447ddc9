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

void GlBatchBuffers::Release() {
    for (Slot& s : slots_) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.instances) glDeleteBuffers(1, &s.instances);
    }
    slots_.clear();
}

void GlBatchBuffers::Sync(std::vector<DrawBatch>& batches, GlMeshCache& meshes) {
    if (slots_.size() < batches.size()) slots_.resize(batches.size());
    for (size_t i = 0; i < batches.size(); ++i) {
        DrawBatch& b = batches[i];
        Slot& s = slots_[i];
        const GpuMesh& g = meshes.Get(*b.mesh);
        s.indexCount = g.indexCount;
        s.instanceCount = static_cast<GLsizei>(b.instances.size());
        if (s.batchId != b.id || s.meshVbo != g.vbo) {
            if (!s.vao) {
                glGenVertexArrays(1, &s.vao);
                glGenBuffers(1, &s.instances);
            }
            glBindVertexArray(s.vao);
            GlMeshCache::BindVertexLayout(g);
            glBindBuffer(GL_ARRAY_BUFFER, s.instances);
            const GLsizei stride = sizeof(InstanceMatrices);
            for (GLuint c = 0; c < 4; ++c) {
                glEnableVertexAttribArray(kModelAttribute + c);
                glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(
                                          offsetof(InstanceMatrices, model) + c * sizeof(Vector4)));
                glVertexAttribDivisor(kModelAttribute + c, 1);
            }
            for (GLuint c = 0; c < 3; ++c) {
                glEnableVertexAttribArray(kNormalAttribute + c);
                glVertexAttribPointer(
                    kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                    reinterpret_cast<const void*>(offsetof(InstanceMatrices, normal) +
                                                  c * sizeof(glm::vec3)));
                glVertexAttribDivisor(kNormalAttribute + c, 1);
            }
            glBindVertexArray(0);
            s.batchId = b.id;
            s.meshVbo = g.vbo;
            b.instancesChanged = true;
        }
        if (!b.instancesChanged) continue;
        const size_t bytes = b.instances.size() * sizeof(InstanceMatrices);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        if (bytes > s.capacity) {
            s.capacity = bytes;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), b.instances.data(),
                         GL_DYNAMIC_DRAW);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), b.instances.data());
        }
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

}  // namespace cs
