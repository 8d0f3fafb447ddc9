/*
 * Checks the rotation and scalar helpers by turning known vectors and comparing where they land,
 * or by measuring the angle between two quaternions. Angles are in degrees, and an Euler triple is
 * held as pitch, yaw, roll in x, y, z. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "support/ExpectNear.h"

namespace cs {
namespace {

using test::ExpectNear;

struct AxisCase {
    Vector3 euler;
    Vector3 in, out;
};

// Left-handed world: a positive yaw turns forward to the right, a positive
// pitch looks down, a positive roll turns right to up.
TEST(MathTest, EulerTurnsAxesTheGameWay) {
    const AxisCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(math::Euler(c.euler) * c.in, c.out);
    }
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    // A quaternion product turns a vector by its rightmost factor first, so the roll stands last
    // here.
    Quaternion q = math::Euler(30, 40, 50);
    Quaternion composed = math::Euler(0, 40, 0) * math::Euler(30, 0, 0) * math::Euler(0, 0, 50);
    EXPECT_NEAR(math::Angle(q, composed), 0.f, 1e-3f);
    // Roll then pitch: forward pitched down, then yawed right.
    ExpectNear(math::Euler(90, 90, 0) * Vector3(0, 0, 1), Vector3(0, -1, 0));
    // The roll takes up to left, and the yaw then takes left to forward. With the yaw first, up
    // would stay put and end at left.
    ExpectNear(math::Euler(0, 90, 90) * Vector3(0, 1, 0), Vector3(0, 0, 1));
}

TEST(MathTest, EulerAnglesReadBackInZeroTo360) {
    // Pitches stay short of straight up or down, so each rotation has one expected triple: -10
    // reads back as 350, and 450 as 90.
    const std::pair<Vector3, Vector3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},        {{0, 0, 0}, {0, 0, 0}},
        {{45, 270, 359}, {45, 270, 359}}, {{89, 10, 0}, {89, 10, 0}},
    };
    for (auto& [in, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << in.x << "," << in.y << "," << in.z);
        ExpectNear(math::EulerAngles(math::Euler(in)), expected, 2e-2f);
    }
}

TEST(MathTest, EulerAnglesStraightDownGivesTheSameRotation) {
    // At a pitch of 90, yaw and roll turn about the same vertical line and only their difference
    // counts: (90, 30, 20) and (90, 10, 0) are one rotation. So only the pitch is compared as a
    // number, and the rest as a rotation.
    Quaternion q = math::Euler(90, 30, 20);
    Vector3 e = math::EulerAngles(q);
    EXPECT_NEAR(e.x, 90.f, 1e-2f);
    EXPECT_NEAR(math::Angle(math::Euler(e), q), 0.f, 0.1f);
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUp) {
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, -1, 2}, {0, 1, 0}};
    for (Vector3 d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
        Quaternion q = math::LookRotation(d);
        ExpectNear(q * Vector3(0, 0, 1), glm::normalize(d));
        // Skips the straight-up direction, which is parallel to up and so fixes no level right.
        // Scaling by the length lets the directions be unnormalized.
        if (std::abs(d.y) < 0.99f * glm::length(d)) {
            EXPECT_NEAR((q * Vector3(1, 0, 0)).y, 0.f, 1e-4f) << "right stays level";
            EXPECT_GT((q * Vector3(0, 1, 0)).y, 0.f) << "up stays up";
        }
    }
    ExpectNear(math::EulerAngles(math::LookRotation(Vector3(1, 0, 0))), Vector3(0, 90, 0), 1e-2f);
    // Zero direction: no rotation rather than NaNs.
    EXPECT_NEAR(math::Angle(math::LookRotation(Vector3(0)), Quaternion(1, 0, 0, 0)), 0.f, 1e-4f);
}

TEST(MathTest, SlerpClampsAndAngleMeasures) {
    Quaternion a = math::Euler(0, 0, 0), b = math::Euler(0, 90, 0);
    EXPECT_NEAR(math::Angle(a, b), 90.f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::Slerp(a, b, 0.5f), a), 45.f, 1e-3f);
    // Without the clamp, 2 would carry on to a yaw of 180, 90 degrees past b.
    EXPECT_NEAR(math::Angle(math::Slerp(a, b, 2.f), b), 0.f, 1e-2f);
    EXPECT_NEAR(math::Angle(math::Slerp(a, b, -1.f), a), 0.f, 1e-2f);
    // The axis has length 2, so the result must not depend on its length.
    EXPECT_NEAR(math::Angle(math::AngleAxis(30, Vector3(0, 2, 0)), math::Euler(0, 30, 0)), 0.f,
                1e-2f);
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(math::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(math::MoveTowards(10, 0, 3), 7);
    // Only 1 is left to go, so a step of 3 stops at 10 instead of reaching 12.
    EXPECT_FLOAT_EQ(math::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(math::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(math::Lerp(2, 4, 5.f), 4);
    EXPECT_FLOAT_EQ(math::Clamp01(-1), 0);
}

}  // namespace
}  // namespace cs
