#pragma once
// Which instances of a merged batch (DrawBatches) one camera draws, and with
// which of its meshes: none outside the camera's view volume, and the coarse
// mesh for those that cover few pixels. Run per camera and frame, so a world
// of many props costs the vertex work of what is seen, not of all of it.
#include <cstdint>
#include <vector>

#include "platform/render/DrawBatches.h"
#include "platform/render/Frustum.h"

namespace cs {

class Camera;

struct InstanceView {
    Frustum frustum;
    Vector3 eye{0};
    // Pixels one metre spans one metre in front of the eye: the viewport's
    // height / (2 tan(fov / 2)). 0: every instance in full detail (a flat view).
    float pixelsPerMetre = 0;

    // `viewportHeight` in the pixels drawn (the scaled 3D target's).
    static InstanceView Of(const Camera& cam, float viewportHeight);
};

// An instance whose box's diagonal spans fewer pixels than this takes the
// coarse mesh: its cylinders then have half the segments, which moves a
// cone's outline (its widest cylinder a sixth of its box) by a third of a
// pixel at most.
constexpr float kCoarseBelowPixels = 20.f;

// Clears `fine` and `coarse` and fills them with the indices (in instance
// order) of the instances of `b` that `view` draws with the batch's mesh and
// with its coarse mesh (all in `fine` when it has none). Allocates only
// while the lists grow past their largest size so far.
void CullInstances(const DrawBatch& b, const InstanceView& view, std::vector<uint32_t>& fine,
                   std::vector<uint32_t>& coarse);

}  // namespace cs
