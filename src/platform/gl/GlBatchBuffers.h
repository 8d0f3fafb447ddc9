#pragma once
// The GPU side of the merged batches (DrawBatches): per batch a vertex array
// reading the merged mesh and the batch's instance matrices (attributes
// 4-10, one per instance), the matrices sent again only when a carrier moved.
#include <epoxy/gl.h>

#include <vector>

#include "platform/gl/GlMeshCache.h"
#include "platform/render/DrawBatches.h"

namespace cs {

class GlBatchBuffers {
public:
    ~GlBatchBuffers();
    // Once a frame, after the batches' Update: uploads what changed.
    void Sync(std::vector<DrawBatch>& batches, GlMeshCache& meshes);
    // Draws batch `index` (as of the last Sync) with the bound program; the
    // number of draw calls made (0 for an empty mesh).
    int Draw(size_t index) const;
    // Triangles one Draw(index) sends.
    long long Triangles(size_t index) const;
    void Release();

private:
    struct Slot {
        uint64_t batchId = 0;
        GLuint meshVbo = 0;
        GLuint vao = 0, instances = 0;
        size_t capacity = 0;  // bytes
        GLsizei indexCount = 0, instanceCount = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace cs
