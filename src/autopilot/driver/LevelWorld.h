#pragma once
// What the autopilot plans in, read from the loaded level scene: the
// footprints of the solid things a car body can touch, the chain of parking
// targets in order, and the player car's own shape from its vehicle data.
// Read when the autopilot engages and again before each plan, never per
// frame. Ground plane: x right, z forward, metres; headings in radians, 0
// facing +z, positive turning towards +x (the object's Euler y).
#include <string>
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs {
class GameObject;
class Scene;
class TriggersSystem;
}  // namespace cs

namespace cs::autopilot {

// Where the car sits in its own axes (metres): the planner's pose is the
// rear axle's, the game's is the object's origin.
struct CarFrame {
    CarShape shape;
    double rearAxleZ = 0;    // rear axle centre along the car's z from its origin
    double bodyCentreZ = 0;  // body collider's centre along z from the origin
    double bodyTop = 1.6;    // height of the body's top above the car's origin
};

// One target of the chain: the poses of the rear axle that centre the car
// in the bay, nose in and tail in (the corner sensors count either way), or
// nose in only for a bay with a NoseInRule.
struct TargetGoal {
    std::string name;
    double centreX = 0, centreZ = 0, heading = 0;  // the bay's middle and facing
    std::vector<Pose> goals;
};

struct LevelWorld {
    PlanWorld world;
    CarFrame car;
    std::vector<TargetGoal> targets;  // in the order the level asks for them
};

// The car's shape: wheel base, rear axle and steering lock from its
// VehicleController, length and width from its body collider (the first solid
// box collider of the car). The turning radius keeps a fifth in hand over the
// full lock so the tracker can still correct on the tightest arc.
CarFrame CarFrameOf(const GameObject& car);

// The rear axle's pose of `car` now.
Pose RearAxlePose(const GameObject& car, const CarFrame& frame);

// Footprints of the active, solid colliders of `scene` that reach between
// the ground and the top of the car's body (walls, kerbs, cones, barriers,
// parked cars; not triggers, the ground, signs overhead or the car itself).
// Bounds: the level's CarRecovery area when there is one, else a box round
// the obstacles.
PlanWorld ReadPlanWorld(const Scene& scene, const GameObject& car, const CarFrame& frame);

// The chain's targets in order with the goal poses for this car.
std::vector<TargetGoal> ReadTargets(const TriggersSystem& system, const CarFrame& frame);

// All of the above for the player car in its scene.
LevelWorld ReadLevelWorld(const GameObject& car);

}  // namespace cs::autopilot
