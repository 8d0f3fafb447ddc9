#pragma once
// Small built car parks the planner's tests and benchmark share: parked cars
// as boxes, kerbs and walls, a start and the bay's goal poses.
#include <string>
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot::test {

struct PlanCase {
    std::string name;
    PlanWorld world;
    Pose start;
    std::vector<Pose> goals;
};

// The rear axle pose that puts the default car's body centre at (x, z).
Pose BayGoal(double x, double z, double heading, const CarShape& car = {});

PlanCase StraightBay();   // a free bay in a row of parked cars, straight ahead
PlanCase ReverseBay();    // the same bay, offered only tail in
PlanCase ParallelSlot();  // a gap along a kerb between two parked cars
PlanCase WalledInBay();   // a bay closed on every side
PlanCase TurnInALane();   // turn round in a dead end: a three-point turn or more
PlanCase CarParkLevel();  // a level-sized car park, the bay far from the start
std::vector<PlanCase> ReachableCases();

}  // namespace cs::autopilot::test
