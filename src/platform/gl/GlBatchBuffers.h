#pragma once
// The GPU side of the merged batches (DrawBatches): per batch a vertex array
// reading the merged mesh and the batch's instance matrices (attributes
// 4-10, one per instance), the matrices sent again only when a carrier moved.
// A camera that sees only some of a batch's instances (InstanceCulling.h)
// draws them from a compact copy of their matrices kept for that camera and
// that mesh (full or coarse), copied again only when the instances seen or
// their matrices changed: a still world seen from a still camera sends
// nothing, and the driver shades only the vertices of what is seen.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/gl/GlMeshCache.h"
#include "platform/render/DrawBatches.h"

namespace cs {

class GlBatchBuffers {
public:
    ~GlBatchBuffers();
    // Once a frame, after the batches' Update: uploads what changed. Numbers
    // the frame's views from 0 again (BeginView).
    void Sync(std::vector<DrawBatch>& batches, GlMeshCache& meshes);
    // Draws batch `index` (as of the last Sync) with the bound program, every
    // instance; the number of draw calls made (0 for an empty mesh).
    int Draw(size_t index) const;
    // Triangles one Draw(index) sends.
    long long Triangles(size_t index) const;

    // The next camera drawn in this frame: its number for DrawSome, 0, 1, ...
    // in the order drawn, so each camera keeps its own copies.
    size_t BeginView() { return views_++; }
    // Draws the instances `which` (indices into batch `index`'s, as
    // CullInstances gives them) with the batch's mesh or its coarse mesh;
    // the number of draw calls made (0 when there is nothing to draw).
    int DrawSome(size_t index, size_t view, bool coarse, const std::vector<uint32_t>& which);
    // Triangles of one instance of batch `index`'s mesh or coarse mesh.
    long long TrianglesEach(size_t index, bool coarse) const;
    // How many times compact copies were sent so far (a still view sends none).
    long long copiesSent() const { return copiesSent_; }

    void Release();

private:
    // A compact copy of some of a batch's instances, drawn with one of its meshes.
    struct Subset {
        GLuint vao = 0, buffer = 0;
        size_t capacity = 0;         // bytes
        uint64_t setUpFor = 0;       // the Slot::setUps count its vertex array was made for
        uint64_t copied = 0;         // the Slot::sent count of the matrices it holds
        std::vector<uint32_t> held;  // the instances it holds, in order
    };
    struct Slot {
        uint64_t batchId = 0;
        GLuint meshVbo = 0, coarseVbo = 0;
        GLuint vao = 0, instances = 0;
        size_t capacity = 0;  // bytes
        GLsizei indexCount = 0, coarseIndexCount = 0, instanceCount = 0;
        GpuMesh mesh, coarse;  // as of the last Sync, for setting up subsets
        const std::vector<InstanceMatrices>* matrices =
            nullptr;                  // the batch's, until the next Sync
        uint64_t setUps = 0;          // counts each new mesh or batch in the slot
        uint64_t sent = 0;            // counts each upload of the full matrices
        std::vector<Subset> subsets;  // view * 2 + (coarse ? 1 : 0)
    };
    static void PointInstanceAttributes(GLuint buffer);
    std::vector<Slot> slots_;
    std::vector<InstanceMatrices> staging_;  // a compact copy on its way
    size_t views_ = 0;
    long long copiesSent_ = 0;
};

}  // namespace cs
