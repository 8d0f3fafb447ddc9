#pragma once
// The parking planner: pure geometry on the ground plane, nothing of the game.
// World x right, z forward, metres. Heading in radians: 0 faces +z, positive
// turns from +z towards +x, so a car at heading h drives forward along
// (sin h, cos h); it equals the object's Euler y angle in radians. Headings
// in results are wrapped to (-pi, pi].
#include <cstddef>
#include <string>
#include <vector>

namespace cs::autopilot {

struct Pose {
    double x = 0, z = 0, heading = 0;  // the REAR AXLE centre of the car
};

struct CarShape {
    double wheelBase = 2.5;      // rear axle to front axle, metres
    double front = 3.3;          // rear axle to the front bumper, metres
    double rear = 0.8;           // rear axle to the rear bumper, metres
    double width = 1.8;          // body width, metres
    double minTurnRadius = 5.0;  // of the rear axle centre at full lock, metres
};

// An oriented rectangle on the ground the car must not touch (a collider's
// footprint): centre, half sizes along its own x and z axes, and its heading.
struct Box {
    double cx = 0, cz = 0, halfX = 0, halfZ = 0, heading = 0;
};

struct PlanWorld {
    std::vector<Box> obstacles;
    double minX = -40, maxX = 40, minZ = -40, maxZ = 40;  // the car's body stays inside
};

struct PlanOptions {
    double margin = 0.15;              // kept clear around the body, metres
    double positionTolerance = 0.05;   // goal reached within this distance...
    double headingTolerance = 0.03;    // ...and this heading, radians
    double reverseCost = 1.5;          // length driven backwards costs this much more
    double directionChangeCost = 3.0;  // metres-equivalent per change of direction
    double steerCost = 0.2;            // per metre driven off straight (at full lock)
    bool allowReverse = true;
    int maxExpansions = 60000;  // the bound: deterministic, never a clock
    double cellSize = 0.4;      // search grid cell, metres (0.25 … 0.5)
    int headingBins = 72;       // search grid cells per turn of heading
    // Above 1 the search trusts its distance estimate more: a path a little
    // longer than the cheapest, found with far fewer states searched.
    double heuristicWeight = 1.5;
};

// One point every ~0.1 m along the path, with the direction of travel to it.
struct PathPoint {
    double x = 0, z = 0, heading = 0;
    bool reverse = false;
};

// How `why` begins when the search itself finds no path: it searched every
// state it could reach, down to its shortest drives, or it used up the bound
// first (and a path may still exist).
inline constexpr const char* kNoWayOut = "no path: no way out from here";
inline constexpr const char* kSearchBound = "no path: the search bound ran out";

struct PlanResult {
    bool found = false;
    std::string why;              // when not found: "no path: ..." saying what bounded it
    std::vector<PathPoint> path;  // starts at the start pose, ends at the goal reached
    size_t goalIndex = 0;         // which of the goals was reached
    int expansions = 0;
    int directionChanges = 0;
    double length = 0;        // metres
    double milliseconds = 0;  // measured, reported only
};

// Plans from `start` to any one of `goals` (a bay may be entered nose in or
// tail in: the caller passes both headings). Deterministic for equal inputs.
PlanResult Plan(const PlanWorld& world, const CarShape& car, const Pose& start,
                const std::vector<Pose>& goals, const PlanOptions& options = {});

// True when the car's body (plus margin) at `pose` touches no obstacle and stays in bounds.
bool PoseIsFree(const PlanWorld& world, const CarShape& car, const Pose& pose, double margin);

}  // namespace cs::autopilot
