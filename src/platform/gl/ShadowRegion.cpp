/*
 * Keeps an orthographic light projection around the eye, recomputing it only when an input changes
 * or the eye strays past the margin on some light-space axis.
 */
#include "platform/gl/ShadowRegion.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

namespace cs {

bool ShadowRegion::Follow(Vector3 eye, Vector3 lightDirection, float distance, int mapSize) {
    const Vector3 dir = glm::normalize(lightDirection);
    distance = std::max(distance, 1.f);
    mapSize = std::max(mapSize, 1);
    if (!placed_ || dir != direction_ || distance != distance_ || mapSize != mapSize_) {
        // An up vector parallel to a near-vertical light would leave the rotation undefined, so Z
        // replaces Y.
        const Quaternion rot =
            math::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
        view_ = glm::transpose(glm::mat4_cast(rot));  // rotation only: inverse is transpose
        direction_ = dir;
        distance_ = distance;
        mapSize_ = mapSize;
        half_ = std::ceil(distance * (1.f + kMargin));
        // The old centre was measured in the previous light space or grid, so placement must run
        // again.
        placed_ = false;
    }
    const Vector3 e = Vector3(view_ * Vector4(eye, 1.f));
    // Distance 100 gives a half size of 125 and a margin of 25.
    const float margin = half_ - distance;
    if (placed_ && std::fabs(e.x - centre_.x) <= margin && std::fabs(e.y - centre_.y) <= margin &&
        std::fabs(e.z - centre_.z) <= margin)
        return false;
    // Whole texels in the light's plane; depth needs no snapping.
    const float texel = 2.f * half_ / static_cast<float>(mapSize_);
    // With texels of 0.25, x = 10.1 snaps to 10.0.
    centre_ = {std::round(e.x / texel) * texel, std::round(e.y / texel) * texel, e.z};
    const Matrix4 proj =
        glm::orthoLH_NO(centre_.x - half_, centre_.x + half_, centre_.y - half_, centre_.y + half_,
                        centre_.z - half_ - kCasterReach, centre_.z + half_);
    viewProj_ = proj * view_;
    placed_ = true;
    return true;
}

}  // namespace cs
