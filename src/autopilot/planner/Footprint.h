#pragma once
// The car's body on the ground as a rectangle, and whether it touches the
// world: oriented boxes by separating axes, and the world's bounds.
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

// The body rectangle, grown by a margin: its centre, forward unit vector and half sizes.
struct BodyRect {
    double cx = 0, cz = 0;
    double fx = 0, fz = 1;  // forward; the right-hand axis is (fz, -fx)
    double halfLength = 0, halfWidth = 0;
};

BodyRect BodyAt(const CarShape& car, const Pose& pose, double margin);
// The same, with the heading's sine and cosine already at hand.
BodyRect BodyAt(const CarShape& car, const Pose& pose, double sinH, double cosH, double margin);

// The radius of the circle around the body's centre that holds the whole body.
double BodyRadius(const CarShape& car, double margin);

double BoxRadius(const Box& box);

bool Overlaps(const BodyRect& body, const Box& box);
// The same, with the box heading's sine and cosine already at hand.
bool Overlaps(const BodyRect& body, const Box& box, double boxSin, double boxCos);

bool InsideBounds(const BodyRect& body, const PlanWorld& world);

// The same test as PoseIsFree, made fast for many poses in one world: each
// cell of a coarse grid lists only the obstacles that a body centred
// anywhere in the cell could reach, so a test looks at a handful of boxes.
class CollisionChecker {
public:
    CollisionChecker(const PlanWorld& world, const CarShape& car, double margin);

    bool IsFree(const Pose& pose) const;
    bool IsFree(const Pose& pose, double sinH, double cosH) const;

private:
    const PlanWorld& _world;
    CarShape _car;
    double _margin, _bodyRadius;
    double _cell;
    int _columns = 0, _rows = 0;
    std::vector<int> _cellStart;  // obstacles of cell i: _cellObstacles[_cellStart[i] .. [i+1])
    std::vector<int> _cellObstacles;
    std::vector<double> _obstacleRadius;
    std::vector<double> _obstacleSin, _obstacleCos;  // of each box's heading, worked out once
};

}  // namespace cs::autopilot
