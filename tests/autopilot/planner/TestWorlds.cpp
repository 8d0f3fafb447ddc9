#include "TestWorlds.h"

#include <cmath>
#include <numbers>

namespace cs::autopilot::test {
namespace {

constexpr double kPi = std::numbers::pi;

Box ParkedCar(double x, double z, double heading = 0) {
    return {x, z, 0.9, 2.1, heading};
}

Box Wall(double x0, double z0, double x1, double z1) {
    return {(x0 + x1) / 2, (z0 + z1) / 2, std::abs(x1 - x0) / 2, std::abs(z1 - z0) / 2, 0};
}

// A row of parked cars nose in at z = 10.5 with a free bay at x = 0, a kerb
// behind the row, and a lane before it.
PlanWorld CarParkRow() {
    PlanWorld w;
    w.minX = -15, w.maxX = 15, w.minZ = -6, w.maxZ = 14;
    for (double x : {-8.1, -5.4, -2.7, 2.7, 5.4, 8.1}) w.obstacles.push_back(ParkedCar(x, 10.5));
    w.obstacles.push_back(Wall(-15, 13.2, 15, 13.5));
    return w;
}

}  // namespace

Pose BayGoal(double x, double z, double heading, const CarShape& car) {
    double offset = 0.5 * (car.front - car.rear);
    return {x - offset * std::sin(heading), z - offset * std::cos(heading), heading};
}

PlanCase StraightBay() {
    return {"StraightBay", CarParkRow(), {0, 0, 0}, {BayGoal(0, 10.5, 0), BayGoal(0, 10.5, kPi)}};
}

PlanCase ReverseBay() {
    return {"ReverseBay", CarParkRow(), {-3, 2, 0}, {BayGoal(0, 10.5, kPi)}};
}

PlanCase ParallelSlot() {
    // A kerb along x = 3.2; cars parked against it before and after an 8.3 m gap.
    PlanWorld w;
    w.minX = -5, w.maxX = 3.5, w.minZ = -8, w.maxZ = 24;
    w.obstacles.push_back(Wall(3.2, -8, 3.5, 24));
    w.obstacles.push_back(ParkedCar(2.1, 0));
    w.obstacles.push_back(ParkedCar(2.1, 12.5));
    return {"ParallelSlot", w, {-1.2, 1, 0}, {BayGoal(2.0, 6.25, 0), BayGoal(2.0, 6.25, kPi)}};
}

PlanCase WalledInBay() {
    PlanCase c = StraightBay();
    c.name = "WalledInBay";
    c.world.obstacles.push_back(Wall(-1.9, 7.8, 1.9, 8.1));  // a wall across the bay's mouth
    return c;
}

PlanCase CarParkLevel() {
    // Four double rows of parked cars across an 80 m square, aisles at both ends.
    PlanWorld w;
    w.minX = -40, w.maxX = 40, w.minZ = -40, w.maxZ = 40;
    const double bayX = 10.8, bayZ = 8 + 2.3;
    for (double row : {-24.0, -8.0, 8.0, 24.0})
        for (double side : {-2.3, 2.3})
            for (int i = -11; i <= 11; ++i) {
                double x = i * 2.7, z = row + side;
                if (std::abs(x - bayX) < 0.1 && std::abs(z - bayZ) < 0.1) continue;
                w.obstacles.push_back(ParkedCar(x, z));
            }
    return {"CarParkLevel", w, {-34, -34, 0}, {BayGoal(bayX, bayZ, kPi), BayGoal(bayX, bayZ, 0)}};
}

PlanCase TurnInALane() {
    // A dead-end lane 7 m wide: far too narrow to turn in one sweep.
    PlanWorld w;
    w.minX = -3.5, w.maxX = 3.5, w.minZ = -20, w.maxZ = 8;
    w.obstacles.push_back(Wall(-3.5, 6, 3.5, 8));
    return {"TurnInALane", w, {0, 0, 0}, {{0, -12, kPi}}};
}

std::vector<PlanCase> ReachableCases() {
    return {StraightBay(), ReverseBay(), ParallelSlot(), TurnInALane(), CarParkLevel()};
}

}  // namespace cs::autopilot::test
