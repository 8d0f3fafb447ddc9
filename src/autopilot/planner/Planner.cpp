#include "autopilot/planner/Planner.h"

#include <chrono>

#include "autopilot/planner/Footprint.h"
#include "autopilot/planner/HybridAStar.h"

namespace cs::autopilot {

bool PoseIsFree(const PlanWorld& world, const CarShape& car, const Pose& pose, double margin) {
    BodyRect body = BodyAt(car, pose, margin);
    if (!InsideBounds(body, world)) return false;
    double bodyRadius = BodyRadius(car, margin);
    for (const Box& b : world.obstacles) {
        double reach = bodyRadius + BoxRadius(b);
        double dx = b.cx - body.cx, dz = b.cz - body.cz;
        if (dx * dx + dz * dz <= reach * reach && Overlaps(body, b)) return false;
    }
    return true;
}

PlanResult Plan(const PlanWorld& world, const CarShape& car, const Pose& start,
                const std::vector<Pose>& goals, const PlanOptions& options) {
    auto began = std::chrono::steady_clock::now();
    PlanResult result;
    std::vector<Pose> freeGoals;
    std::vector<size_t> goalIndex;
    for (size_t i = 0; i < goals.size(); ++i)
        if (PoseIsFree(world, car, goals[i], options.margin)) {
            freeGoals.push_back(goals[i]);
            goalIndex.push_back(i);
        }
    if (goals.empty()) {
        result.why = "no path: no goal was given";
    } else if (freeGoals.empty()) {
        result.why = "no path: the goal pose is blocked";
    } else if (!PoseIsFree(world, car, start, options.margin)) {
        result.why = "no path: the start pose is blocked";
    } else {
        HybridAStar search(world, car, options);
        search.Search(start, freeGoals, result);
        if (result.found) result.goalIndex = goalIndex[result.goalIndex];
    }
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace cs::autopilot
