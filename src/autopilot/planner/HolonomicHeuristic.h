#pragma once
// The distance the car's rear axle would have to travel to a goal if it
// could move sideways: a grid Dijkstra around the obstacles. It knows walls
// that the Reeds–Shepp length ignores, and says when a place is cut off.
#include <cstdint>
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

class HolonomicHeuristic {
public:
    // Cells are blocked only where no pose of the car could have its rear
    // axle, so the distance never overstates by more than a cell or two.
    HolonomicHeuristic(const PlanWorld& world, const CarShape& car, double margin, double cellSize);

    // Fills the distances to a goal's position, as far around as a search
    // from the start needs, and returns the field's index (goals in one cell
    // share a field).
    int AddGoal(double goalX, double goalZ, double startX, double startZ);

    // Metres from (x, z) to the goal of `field`; infinity when walled off or outside.
    double DistanceAt(int field, double x, double z) const;

private:
    int CellOf(double x, double z) const;

    const PlanWorld& _world;
    double _cell;
    int _columns = 0, _rows = 0;
    std::vector<unsigned char> _blocked;
    std::vector<int> _fieldCell;  // the goal cell of each field
    std::vector<std::vector<float>> _fields;
    std::vector<float> _frontier;  // of each field: where its filling stopped, or infinity
    std::vector<uint64_t> _heap;
};

}  // namespace cs::autopilot
