#pragma once
// The cells of a planning grid laid over the world from its min corner
// (`cell` metres square, `columns` x `rows`) within `reach` of a point, each
// visited as visit(index, x, z) with the cell's centre; the caller tests the
// centre against its own distance.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

template <class Visit>
void ForCellsNear(const PlanWorld& world, double cell, int columns, int rows, double cx, double cz,
                  double reach, Visit visit) {
    const int c0 = std::max(0, static_cast<int>(std::floor((cx - reach - world.minX) / cell)));
    const int c1 = std::min(columns - 1, static_cast<int>((cx + reach - world.minX) / cell));
    const int r0 = std::max(0, static_cast<int>(std::floor((cz - reach - world.minZ) / cell)));
    const int r1 = std::min(rows - 1, static_cast<int>((cz + reach - world.minZ) / cell));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            visit(static_cast<size_t>(r) * columns + c, world.minX + (c + 0.5) * cell,
                  world.minZ + (r + 0.5) * cell);
}

}  // namespace cs::autopilot
