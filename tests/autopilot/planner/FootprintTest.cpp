/*
 * Checks whether a car's body, widened by a margin, is clear of obstacles and inside the world's
 * bounds. The direct test PoseIsFree and the CollisionChecker, built for one world, car and
 * margin, first face the same hand-worked poses near the limits. The second test then compares the
 * two on random poses, so it shows agreement only; the fixed cases tie both to known answers.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "autopilot/planner/Footprint.h"

namespace cs::autopilot {
namespace {

constexpr double kPi = std::numbers::pi;

// The default car at the origin facing +z covers x in [-0.9, 0.9] and
// z in [-0.8, 3.3]; with the 0.15 m margin, [-1.05, 1.05] x [-0.95, 3.45].
struct TouchCase {
    const char* name;
    Box box;
    Pose pose;
    bool free;
};

TEST(Footprint, BodyWithMarginAgainstBoxesAndBounds) {
    // Most pairs sit 1 cm either side of contact. Ahead, 3.45 plus the box's half size 1 gives
    // 4.45, so a centre at 4.46 is clear and 4.44 is not. The diamond's flat side lies 0.5 from
    // its centre: an offset of 0.389 on both axes is 0.55 along the diagonal and clears, 0.318 is
    // 0.45 and touches.
    const TouchCase cases[] = {
        {"clear ahead of the bumper", {0, 4.46, 1, 1, 0}, {}, true},
        {"in the margin ahead", {0, 4.44, 1, 1, 0}, {}, false},
        {"clear behind", {0, -1.96, 1, 1, 0}, {}, true},
        {"in the margin behind", {0, -1.94, 1, 1, 0}, {}, false},
        {"clear beside", {2.06, 1, 1, 1, 0}, {}, true},
        {"in the margin beside", {-2.04, 1, 1, 1, 0}, {}, false},
        // A diamond with a flat side towards the front corner: only its own
        // axes separate it, its bounding square would touch.
        {"diamond off the corner", {1.05 + 0.389, 3.45 + 0.389, 0.5, 0.5, kPi / 4}, {}, true},
        {"diamond onto the corner", {1.05 + 0.318, 3.45 + 0.318, 0.5, 0.5, kPi / 4}, {}, false},
        {"turned car clear", {3.96, 0, 0.5, 0.5, 0}, {0, 0, kPi / 2}, true},
        {"turned car reaches it", {3.5, 0, 0.5, 0.5, 0}, {0, 0, kPi / 2}, false},
        {"far outside the bounds", {0, 0, 1, 1, 0}, {60, 0, 0}, false},
        {"nose past the bounds", {0, -30, 1, 1, 0}, {0, 36.6, 0}, false},
        {"nose just inside", {0, -30, 1, 1, 0}, {0, 36.5, 0}, true},
    };
    CarShape car;
    for (const TouchCase& c : cases) {
        PlanWorld world;
        world.obstacles = {c.box};
        EXPECT_EQ(PoseIsFree(world, car, c.pose, 0.15), c.free) << c.name;
        EXPECT_EQ(CollisionChecker(world, car, 0.15).IsFree(c.pose), c.free) << c.name;
    }
}

TEST(Footprint, CheckerAgreesWithTheDirectTestInACrowdedWorld) {
    // A fixed seed repeats the same world and poses on each run, so a disagreement can be
    // reproduced.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(-40, 40), size(0.1, 3), turn(-kPi, kPi);
    PlanWorld world;
    for (int i = 0; i < 300; ++i)
        world.obstacles.push_back(
            {place(random), place(random), size(random), size(random), turn(random)});
    world.obstacles.push_back({0, 0, 30, 0.05, 0.3});  // a long thin wall across many cells
    CarShape car;
    CollisionChecker checker(world, car, 0.2);
    int free = 0, blocked = 0;
    for (int i = 0; i < 20000; ++i) {
        Pose pose{place(random), place(random), turn(random)};
        bool expected = PoseIsFree(world, car, pose, 0.2);
        ASSERT_EQ(checker.IsFree(pose), expected)
            << pose.x << ", " << pose.z << ", " << pose.heading;
        (expected ? free : blocked)++;
    }
    // Both outcomes must be common, or the agreement above would say little about one of them.
    EXPECT_GT(free, 1000);
    EXPECT_GT(blocked, 1000);
}

}  // namespace
}  // namespace cs::autopilot
