/*
 * Screens a planning request and hands it to the Hybrid A* search only when it can be answered.
 * Inputs are checked first, then blocked goals are dropped, then the start is tested, and the
 * first failure sets the reason returned. The search sees only the free goals, so the index it
 * reports is mapped back to the caller's list. The elapsed time is filled in on every outcome.
 */
#include "autopilot/planner/Planner.h"

#include <chrono>
#include <cmath>

#include "autopilot/planner/Footprint.h"
#include "autopilot/planner/HybridAStar.h"

namespace cs::autopilot {
namespace {

// What makes the inputs unusable, or "" (NaN fails every test here too).
std::string ProblemWith(const PlanWorld& w, const CarShape& car, const PlanOptions& o) {
    if (!(car.minTurnRadius > 0)) return "the car's minTurnRadius must be above 0";
    if (!(car.width > 0)) return "the car's width must be above 0";
    // Only the sum counts: front 3.3 with rear -0.5 passes.
    if (!(car.front + car.rear > 0)) return "the car's front and rear must add up to above 0";
    // An infinite bound can pass max > min, so the extents are tested too.
    if (!(w.maxX > w.minX) || !(w.maxZ > w.minZ) || !std::isfinite(w.maxX - w.minX) ||
        !std::isfinite(w.maxZ - w.minZ))
        return "the world's bounds must be finite, each max above its min";
    if (!(o.cellSize >= 0.05)) return "the cellSize must be at least 0.05 m";
    if (o.headingBins < 8) return "the headingBins must be at least 8";
    if (!(o.margin >= 0)) return "the margin must not be negative";
    if (!(o.heuristicWeight >= 1)) return "the heuristicWeight must be at least 1";
    return {};
}

}  // namespace

bool PoseIsFree(const PlanWorld& world, const CarShape& car, const Pose& pose, double margin) {
    BodyRect body = BodyAt(car, pose, margin);
    if (!InsideBounds(body, world)) return false;
    double bodyRadius = BodyRadius(car, margin);
    for (const Box& b : world.obstacles) {
        // Two circles that don't meet rule out contact cheaply: with radii 2 and 1 and centres 5
        // apart, 25 > 9 and Overlaps is skipped.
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
    std::string problem = ProblemWith(world, car, options);
    std::vector<Pose> freeGoals;
    std::vector<size_t> goalIndex;
    // A problem stops the loop before its first pass, so PoseIsFree never runs on rejected inputs.
    for (size_t i = 0; i < goals.size() && problem.empty(); ++i)
        if (PoseIsFree(world, car, goals[i], options.margin)) {
            freeGoals.push_back(goals[i]);
            goalIndex.push_back(i);
        }
    if (!problem.empty()) {
        result.why = "no path: " + problem;
    } else if (goals.empty()) {
        result.why = "no path: no goal was given";
    } else if (freeGoals.empty()) {
        result.why = "no path: the goal pose is blocked";
    } else if (!PoseIsFree(world, car, start, options.margin)) {
        result.why = "no path: the start pose is blocked";
    } else {
        HybridAStar search(world, car, options);
        search.Search(start, freeGoals, result);
        // If goal 0 of three is blocked, goalIndex holds {1, 2} and the search's 0 becomes the
        // caller's 1.
        if (result.found) result.goalIndex = goalIndex[result.goalIndex];
    }
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return result;
}

}  // namespace cs::autopilot
