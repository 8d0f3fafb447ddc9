#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl/ShadowRegion.h"

namespace cs {
namespace {

const Vector3 kSun = glm::normalize(Vector3(0.5f, -0.8f, 0.3f));
constexpr float kDistance = 55;
constexpr int kSize = 1024;

Vector3 ToMap(const ShadowRegion& r, Vector3 world) {
    const Vector4 c = r.viewProj() * Vector4(world, 1.f);
    return Vector3(c) / c.w * 0.5f + 0.5f;
}

TEST(ShadowRegionTest, StaysWhileTheEyeMovesWithinTheMarginAndCoversTheShadowDistance) {
    ShadowRegion region;
    EXPECT_TRUE(region.Follow({0, 2, 0}, kSun, kDistance, kSize));
    struct Case {
        const char* what;
        Vector3 eye;
        bool moved;
    } cases[] = {
        {"still", {0, 2, 0}, false},
        {"a few metres on", {4, 2, 3}, false},
        {"within the margin", {8, 2, -6}, false},
        {"well past it", {40, 2, 0}, true},
        {"back a little", {38, 2, 1}, false},
        {"back to the start", {0, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(region.Follow(c.eye, kSun, kDistance, kSize), c.moved);
        // Every point within the shadow distance of the eye, at any height
        // a caster or the ground can have, lies inside the map.
        for (float a = 0; a < 6.3f; a += 0.5f)
            for (float y : {-5.f, 0.f, 20.f}) {
                const Vector3 p = ToMap(
                    region, c.eye + Vector3(std::cos(a) * kDistance, y, std::sin(a) * kDistance));
                EXPECT_TRUE(p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1 && p.z > 0 && p.z < 1)
                    << p.x << " " << p.y << " " << p.z;
            }
    }
}

TEST(ShadowRegionTest, TheTexelGridStaysPutWhenTheRegionMovesOn) {
    ShadowRegion region;
    region.Follow({0, 2, 0}, kSun, kDistance, kSize);
    // A still point's place in texels, before and after the region follows
    // the eye: whole texels apart, so its shadow neither shimmers nor jumps.
    const Vector3 post(3.3f, 0, 7.1f);
    const Vector3 before = ToMap(region, post) * static_cast<float>(kSize);
    ASSERT_TRUE(region.Follow({37.3f, 2.2f, -21.9f}, kSun, kDistance, kSize));
    const Vector3 after = ToMap(region, post) * static_cast<float>(kSize);
    for (float d : {after.x - before.x, after.y - before.y}) EXPECT_NEAR(d, std::round(d), 0.02f);
    EXPECT_NE(before.x, after.x);

    // A new light, shadow distance or map size places it afresh.
    EXPECT_FALSE(region.Follow({37.3f, 2.2f, -21.9f}, kSun, kDistance, kSize));
    EXPECT_TRUE(region.Follow({37.3f, 2.2f, -21.9f}, -kSun, kDistance, kSize));
    EXPECT_TRUE(region.Follow({37.3f, 2.2f, -21.9f}, -kSun, 40, kSize));
    EXPECT_TRUE(region.Follow({37.3f, 2.2f, -21.9f}, -kSun, 40, 512));
}

}  // namespace
}  // namespace cs
