/*
 * Splits a batch's instances for one camera into fine and coarse index lists. The view is taken
 * from the camera once, then each instance's box is tested against the frustum and, if visible,
 * measured by distance.
 */
#include "platform/render/InstanceCulling.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace cs {

InstanceView InstanceView::Of(const Camera& cam, float viewportHeight) {
    InstanceView v;
    v.frustum = cam.frustum();
    v.eye = cam.transform().position();
    if (!cam.orthographic)
        v.pixelsPerMetre = viewportHeight / (2.f * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
    return v;
}

void CullInstances(const DrawBatch& b, const InstanceView& view, std::vector<uint32_t>& fine,
                   std::vector<uint32_t>& coarse) {
    fine.clear();
    coarse.clear();
    const bool lod = b.coarseMesh && view.pixelsPerMetre > 0;
    // Coarse where diagonal * pixelsPerMetre / distance < kCoarseBelowPixels.
    const float k = view.pixelsPerMetre / kCoarseBelowPixels;
    for (size_t i = 0; i < b.instanceBounds.size(); ++i) {
        const Bounds& box = b.instanceBounds[i];
        if (!view.frustum.Intersects(box)) continue;
        const auto index = static_cast<uint32_t>(i);
        if (lod) {
            const Vector3 d = box.center - view.eye;
            // Extents are half sizes, hence the 2. With 1080 pixels and a 60 degree field of view,
            // pixelsPerMetre is about 935 and k about 47, so a 1 m diagonal turns coarse beyond 47
            // m.
            const float coarseFrom = 2.f * glm::length(box.extents) * k;  // metres away
            if (glm::dot(d, d) > coarseFrom * coarseFrom) {
                coarse.push_back(index);
                continue;
            }
        }
        fine.push_back(index);
    }
}

}  // namespace cs
