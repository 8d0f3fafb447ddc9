#pragma once
// Where the sun's shadow map lies: a box in the light's space around the
// eye, wide enough for everything within the shadow distance of it plus a
// margin, that stays put while the eye moves within the margin. So a map of
// the still world drawn for it can be kept while driving, and since its
// centre sits on whole texels the texel grid never slides under still
// shadows when the box moves on: they neither shimmer nor jump.
#include "platform/core/Math.h"

namespace cs {

class ShadowRegion {
public:
    // The margin, as a share of the shadow distance: the eye moves this far
    // before the box follows it.
    static constexpr float kMargin = 0.25f;
    // Casters this far behind the box (towards the sun) still cast, metres.
    static constexpr float kCasterReach = 50.f;

    // Follows the eye (world position), the light's direction (from the sun),
    // the shadow distance (metres) and the map's size (texels a side); true
    // when the box moved or changed, so a map drawn for it before is stale.
    bool Follow(Vector3 eye, Vector3 lightDirection, float distance, int mapSize);
    // Forgets the box: the next Follow places it afresh.
    void Reset() { placed_ = false; }
    // World to the light's clip space; valid after Follow.
    const Matrix4& viewProj() const { return viewProj_; }
    // Half the box's side in the light's plane, metres.
    float halfSize() const { return half_; }

private:
    bool placed_ = false;
    Vector3 direction_{0};
    float distance_ = 0;
    int mapSize_ = 0;
    float half_ = 0;
    Vector3 centre_{0};  // in the light's view space
    Matrix4 view_{1.f}, viewProj_{1.f};
};

}  // namespace cs
