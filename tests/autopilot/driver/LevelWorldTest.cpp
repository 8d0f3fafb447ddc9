// The autopilot's picture of a level, read from the real level scene: the
// car's shape from its vehicle data, the bays where the templates put them
// and the obstacles a body can touch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "LevelSession.h"
#include "autopilot/driver/LevelWorld.h"
#include "platform/core/GameObject.h"

namespace cs::autopilot {
namespace {

constexpr double kPi = std::numbers::pi;

bool HasBox(const PlanWorld& world, double cx, double cz, double halfX, double halfZ) {
    for (const Box& b : world.obstacles) {
        // A box turned half a turn is the same footprint.
        const bool turned = std::fabs(std::sin(b.heading)) > 0.5;
        const double hx = turned ? b.halfZ : b.halfX, hz = turned ? b.halfX : b.halfZ;
        if (std::fabs(b.cx - cx) < 0.01 && std::fabs(b.cz - cz) < 0.01 &&
            std::fabs(hx - halfX) < 0.01 && std::fabs(hz - halfZ) < 0.01)
            return true;
    }
    return false;
}

TEST(LevelWorld, TheHatchbacksShapeComesFromItsWheelsBodyAndLock) {
    levelcheck::LevelSession session(1, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
    GameObject* car = session.WaitForCar();
    ASSERT_NE(car, nullptr);
    const CarFrame frame = CarFrameOf(*car);
    // Hatchback: wheel base 2.45 m centred, body 3.9 m x 1.7 m centred, 40 degrees of lock.
    EXPECT_NEAR(frame.shape.wheelBase, 2.45, 1e-6);
    EXPECT_NEAR(frame.rearAxleZ, -1.225, 1e-6);
    EXPECT_NEAR(frame.shape.front, 1.95 + 1.225, 1e-5);
    EXPECT_NEAR(frame.shape.rear, 1.95 - 1.225, 1e-5);
    EXPECT_NEAR(frame.shape.width, 1.7, 1e-5);
    EXPECT_NEAR(frame.shape.minTurnRadius, 1.2 * 2.45 / std::tan(40 * kPi / 180), 1e-4);
    // At the start point (0, -16) facing +z the rear axle is 1.225 m behind it.
    const Pose pose = RearAxlePose(*car, frame);
    EXPECT_NEAR(pose.x, 0, 0.02);
    EXPECT_NEAR(pose.z, -16 - 1.225, 0.05);
    EXPECT_NEAR(pose.heading, 0, 0.01);
}

TEST(LevelWorld, LevelOneHasItsBayAheadAndOnlyTheLotsWallsAround) {
    levelcheck::LevelSession session(1, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
    GameObject* car = session.WaitForCar();
    ASSERT_NE(car, nullptr);
    const LevelWorld level = ReadLevelWorld(*car);
    ASSERT_EQ(level.targets.size(), 1u);
    const TargetGoal& bay = level.targets[0];
    EXPECT_EQ(bay.name, "Bay1");
    EXPECT_NEAR(bay.centreX, 0, 1e-4);
    EXPECT_NEAR(bay.centreZ, 6, 1e-4);
    // Nose in (rear axle 1.225 m short of the middle) and tail in.
    ASSERT_EQ(bay.goals.size(), 2u);
    EXPECT_NEAR(bay.goals[0].z, 6 - 1.225, 1e-4);
    EXPECT_NEAR(bay.goals[0].heading, 0, 1e-6);
    EXPECT_NEAR(bay.goals[1].z, 6 + 1.225, 1e-4);
    EXPECT_NEAR(std::fabs(bay.goals[1].heading), kPi, 1e-6);
    // The four barriers round the lot; not the ground, the bay's sign
    // overhead, its sensors or the car itself.
    EXPECT_EQ(level.world.obstacles.size(), 4u);
    EXPECT_TRUE(HasBox(level.world, 0, 41, 41.3, 0.3));
    EXPECT_TRUE(HasBox(level.world, -41, 0, 0.3, 40.7));
    EXPECT_NEAR(level.world.minX, -44, 1e-6);
    EXPECT_NEAR(level.world.maxZ, 44, 1e-6);
}

TEST(LevelWorld, ParkedCarsAndWallsOfALevelAreObstaclesAtTheirPlaces) {
    levelcheck::LevelSession session(3, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
    GameObject* car = session.WaitForCar();
    ASSERT_NE(car, nullptr);
    const LevelWorld level = ReadLevelWorld(*car);
    // Level 3: a hatchback (turned) and a saloon beside the bay, the wall
    // behind it and two tree trunks.
    EXPECT_TRUE(HasBox(level.world, -3.2, -14.2, 0.85, 1.95));
    EXPECT_TRUE(HasBox(level.world, 3.2, -13.8, 0.9, 2.25));
    EXPECT_TRUE(HasBox(level.world, 0, -18.6, 5, 0.15));
    ASSERT_EQ(level.targets.size(), 1u);
    EXPECT_NEAR(level.targets[0].centreZ, -14, 1e-4);
    EXPECT_NEAR(std::fabs(level.targets[0].heading), kPi, 1e-4);
}

// Level 20 must need a turn round: its bay counts nose in only, so backing
// down the lane is no goal; and no car, even at the full lock a player has
// (no headroom kept) and scraping the walls (no margin), can turn round
// without changing direction. The autopilot's own turn changes direction at
// least twice: a three-point turn or more.
TEST(LevelWorld, LevelTwentyCountsNoseInOnlyAndNoCarTurnsRoundInOneGo) {
    constexpr double kTurnHeadroom = 1.2;  // the frame's radius over the car's own at full lock
    for (int carId = 0; carId < 5; ++carId) {
        levelcheck::LevelSession session(20, carId, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
        GameObject* car = session.WaitForCar();
        ASSERT_NE(car, nullptr) << carId;
        const LevelWorld level = ReadLevelWorld(*car);
        ASSERT_EQ(level.targets.size(), 1u);
        ASSERT_EQ(level.targets[0].goals.size(), 1u) << "nose in only, car " << carId;
        EXPECT_NEAR(std::fabs(level.targets[0].goals[0].heading), kPi, 1e-4);
        const Pose start = RearAxlePose(*car, level.car);

        CarShape fullLock = level.car.shape;
        fullLock.minTurnRadius /= kTurnHeadroom;
        PlanOptions forwardOnly;
        forwardOnly.allowReverse = false;
        forwardOnly.margin = 0;
        const PlanResult oneGo =
            Plan(level.world, fullLock, start, level.targets[0].goals, forwardOnly);
        EXPECT_FALSE(oneGo.found) << "car " << carId << " turns round in one go";
        EXPECT_LT(oneGo.expansions, forwardOnly.maxExpansions)
            << "every state forwards searched, not cut short";

        const PlanResult turn = Plan(level.world, level.car.shape, start, level.targets[0].goals);
        ASSERT_TRUE(turn.found) << carId << ": " << turn.why;
        EXPECT_GE(turn.directionChanges, 2) << "car " << carId;
    }
}

}  // namespace
}  // namespace cs::autopilot
