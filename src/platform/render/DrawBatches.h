#pragma once
// A scene's opaque mesh renderers gathered into few draws, kept beside its
// RenderWorld.
//
// Which renderers merge: every enabled opaque MeshRenderer that has no
// material copy of its own (one that took a copy changes its look at run
// time) is carried by its nearest ancestor-or-self transform that moves at
// run time (a rigid body's, or one seen moving since it was merged), or by
// the world when none does. So still scenery, parked cars and barriers merge
// in world space; a car's body parts merge under its rigid body, a turning
// wheel's parts under the wheel. Renderers with the same carrier and look
// (texture, lit or not, shadow flags) become one mesh in the carrier's space,
// material colours baked into vertex colours and tiling into the uvs.
// Carriers whose merged meshes come out the same (cones, wheels) share that
// mesh and draw as instances of one batch, one matrix each; such a batch also
// gets a coarse mesh, made of the parts' coarser shapes where they have one
// (MeshFactory::Coarser), for the instances a camera sees from far off.
//
// The merged meshes are rebuilt only when a renderer is enabled or disabled,
// a merged one takes its own material, or a watched transform is first seen
// moving (Transform::watchedMoveStamp); per frame only the carriers' matrices
// are followed, and a batch's are sent again only when one of them moved.
// A mesh changed in place, or one swapped on a merged renderer, shows after
// the next such rebuild.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace cs {

class Renderer;
class Transform;

struct BatchLook {
    const Texture* texture = nullptr;
    bool unlit = false;
    bool castShadows = true;
    bool receiveShadows = true;
    bool operator==(const BatchLook&) const = default;
};

// One renderer's share of a merged mesh.
struct MergedPart {
    MeshRef mesh;  // held, so a part never matches a freed mesh's address
    uint64_t meshVersion = 0;
    Matrix4 toCarrier{1.f};
    Color color;
    Vector2 tiling{1, 1}, offset{0, 0};
    bool operator==(const MergedPart&) const = default;
};

// What the lit shader reads per instance: 25 floats.
struct InstanceMatrices {
    Matrix4 model{1.f};
    glm::mat3 normal{1.f};  // inverse transpose of the model's upper 3x3
};

struct DrawBatch {
    uint64_t id = 0;  // new for each batch built, so the backend knows to set up again
    BatchLook look;
    TextureRef texture;
    std::vector<MergedPart> parts;
    MeshRef mesh;                             // merged, in the carrier's space
    std::vector<const Transform*> carriers;   // nullptr: the world
    std::vector<uint64_t> carrierVersions;    // of each carrier when its matrix was taken
    std::vector<InstanceMatrices> instances;  // one per carrier
    std::vector<Bounds> instanceBounds;       // world box of each instance
    Bounds bounds;                            // world box around every instance
    // Fewer triangles, the same look from far off; nullptr: none (see InstanceCulling.h).
    MeshRef coarseMesh;
    // The DrawBatches::updates() count when the batch was built or an
    // instance last moved: the batch has stood still since (a still world
    // can keep what it drew of it).
    long long movedAt = 0;
    bool instancesChanged = true;  // the backend clears it once sent
};

class DrawBatches {
public:
    // Something drawn was enabled, disabled or changed its look.
    void MarkChanged() { changed_ = true; }
    // Off: every renderer is drawn on its own (pictures to compare against).
    void setMerging(bool on);
    bool merging() const { return merging_; }

    // Once a frame, before drawing `renderers` (the RenderWorld's).
    void Update(const std::vector<Renderer*>& renderers);

    std::vector<DrawBatch>& batches() { return batches_; }
    // Drawn one by one: sprites, text, transparent meshes, meshes with their own material.
    const std::vector<Renderer*>& loose() const { return loose_; }
    // How many merged meshes were built so far (a rebuild that reuses one adds none).
    long long meshesMerged() const { return meshesMerged_; }
    long long rebuilds() const { return rebuilds_; }
    // Calls of Update so far: a batch with movedAt below it did not move in the last one.
    long long updates() const { return updates_; }

private:
    static constexpr size_t kNoGroup = ~size_t{0};
    struct Group {
        const Transform* carrier;
        BatchLook look;
        TextureRef texture;
        std::vector<MergedPart> parts;
        size_t next = kNoGroup;  // the carrier's next group (another look)
    };
    void Rebuild(const std::vector<Renderer*>& renderers);
    bool Gather(Renderer& r);
    void Place(Group& g);
    static void TakeMatrix(DrawBatch& b, size_t instance);
    static void RefreshBounds(DrawBatch& b);

    bool merging_ = true;
    bool changed_ = true;
    uint64_t seenMoves_ = ~0ull;
    std::vector<DrawBatch> batches_, previous_;
    std::vector<Group> groups_;
    std::unordered_map<const Transform*, size_t> firstGroup_;  // into groups_
    std::vector<Renderer*> loose_;
    std::vector<Transform*> chain_;
    long long meshesMerged_ = 0, rebuilds_ = 0, updates_ = 0;
};

// The world-space mesh of parts, as drawn with an identity carrier; `coarse`:
// of each part's coarser shape where it has one (nullptr when none has).
MeshRef MergeParts(const std::vector<MergedPart>& parts, bool coarse = false);

}  // namespace cs
