#include "autopilot/planner/Footprint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "autopilot/planner/GridCells.h"

namespace cs::autopilot {

BodyRect BodyAt(const CarShape& car, const Pose& pose, double margin) {
    return BodyAt(car, pose, std::sin(pose.heading), std::cos(pose.heading), margin);
}

BodyRect BodyAt(const CarShape& car, const Pose& pose, double sinH, double cosH, double margin) {
    BodyRect body;
    body.fx = sinH;
    body.fz = cosH;
    double offset = 0.5 * (car.front - car.rear);  // the body's centre ahead of the rear axle
    body.cx = pose.x + offset * body.fx;
    body.cz = pose.z + offset * body.fz;
    body.halfLength = 0.5 * (car.front + car.rear) + margin;
    body.halfWidth = 0.5 * car.width + margin;
    return body;
}

double BodyRadius(const CarShape& car, double margin) {
    return std::hypot(0.5 * (car.front + car.rear) + margin, 0.5 * car.width + margin);
}

double BoxRadius(const Box& box) {
    return std::hypot(box.halfX, box.halfZ);
}

bool Overlaps(const BodyRect& body, const Box& box) {
    return Overlaps(body, box, std::sin(box.heading), std::cos(box.heading));
}

bool Overlaps(const BodyRect& body, const Box& box, double boxSin, double boxCos) {
    // The box's own axes: z along its heading, x to its right.
    double bzx = boxSin, bzz = boxCos;
    double bxx = bzz, bxz = -bzx;
    double rx = body.fz, rz = -body.fx;  // the body's right-hand axis
    double dx = box.cx - body.cx, dz = box.cz - body.cz;
    struct Axis {
        double x, z;
    };
    const Axis axes[4] = {{body.fx, body.fz}, {rx, rz}, {bxx, bxz}, {bzx, bzz}};
    for (const Axis& a : axes) {
        double bodyExtent = body.halfLength * std::abs(body.fx * a.x + body.fz * a.z) +
                            body.halfWidth * std::abs(rx * a.x + rz * a.z);
        double boxExtent = box.halfX * std::abs(bxx * a.x + bxz * a.z) +
                           box.halfZ * std::abs(bzx * a.x + bzz * a.z);
        if (std::abs(dx * a.x + dz * a.z) > bodyExtent + boxExtent) return false;
    }
    return true;
}

bool InsideBounds(const BodyRect& body, const PlanWorld& world) {
    double ex = body.halfLength * std::abs(body.fx) + body.halfWidth * std::abs(body.fz);
    double ez = body.halfLength * std::abs(body.fz) + body.halfWidth * std::abs(body.fx);
    return body.cx - ex >= world.minX && body.cx + ex <= world.maxX && body.cz - ez >= world.minZ &&
           body.cz + ez <= world.maxZ;
}

namespace {

// From (x, z) to the nearest point of the box, squared; 0 inside it.
double BoxDistanceSquared(const Box& b, double sinB, double cosB, double x, double z) {
    const double dx = b.cx - x, dz = b.cz - z;
    const double outX = std::max(std::abs(dx * cosB - dz * sinB) - b.halfX, 0.0);
    const double outZ = std::max(std::abs(dx * sinB + dz * cosB) - b.halfZ, 0.0);
    return outX * outX + outZ * outZ;
}

}  // namespace

CollisionChecker::CollisionChecker(const PlanWorld& world, const CarShape& car, double margin)
    : _world(world), _car(car), _margin(margin), _bodyRadius(BodyRadius(car, margin)) {
    double width = std::max(world.maxX - world.minX, 0.0);
    double depth = std::max(world.maxZ - world.minZ, 0.0);
    // About a metre a cell, coarser in a huge world so the grid stays small.
    _cell = std::max(1.0, std::sqrt(width * depth / 65536.0));
    _columns = std::max(1, static_cast<int>(std::ceil(width / _cell)));
    _rows = std::max(1, static_cast<int>(std::ceil(depth / _cell)));
    _obstacleRadius.reserve(world.obstacles.size());
    _obstacleSin.reserve(world.obstacles.size());
    _obstacleCos.reserve(world.obstacles.size());
    for (const Box& b : world.obstacles) {
        _obstacleRadius.push_back(BoxRadius(b));
        _obstacleSin.push_back(std::sin(b.heading));
        _obstacleCos.push_back(std::cos(b.heading));
    }

    // A body centred anywhere in a cell is within half its diagonal of the
    // centre; the millimetre's slack keeps rounding from ever leaving out a
    // box that IsFree's own tests would look at.
    double cellReach = _bodyRadius + _cell * std::sqrt(0.5) + 1e-3;
    const size_t cells = static_cast<size_t>(_columns) * _rows;
    std::vector<std::pair<size_t, int>> listed;  // (cell, box), the boxes in order
    for (size_t i = 0; i < world.obstacles.size(); ++i) {
        const Box& b = world.obstacles[i];
        double reach = cellReach + _obstacleRadius[i];
        // Near the box itself, not just its circle: a long wall's circle
        // covers much of the world.
        ForCellsNear(world, _cell, _columns, _rows, b.cx, b.cz, reach,
                     [&](size_t cell, double x, double z) {
                         const double dx = x - b.cx, dz = z - b.cz;
                         if (dx * dx + dz * dz <= reach * reach &&
                             BoxDistanceSquared(b, _obstacleSin[i], _obstacleCos[i], x, z) <=
                                 cellReach * cellReach)
                             listed.push_back({cell, static_cast<int>(i)});
                     });
    }
    // Counted into place: one allocation, not one per cell.
    _cellStart.assign(cells + 1, 0);
    for (const auto& [cell, box] : listed) ++_cellStart[cell + 1];
    for (size_t i = 0; i < cells; ++i) _cellStart[i + 1] += _cellStart[i];
    _cellObstacles.resize(listed.size());
    std::vector<int> filled(_cellStart.begin(), _cellStart.end() - 1);
    for (const auto& [cell, box] : listed) _cellObstacles[filled[cell]++] = box;
}

bool CollisionChecker::IsFree(const Pose& pose) const {
    return IsFree(pose, std::sin(pose.heading), std::cos(pose.heading));
}

bool CollisionChecker::IsFree(const Pose& pose, double sinH, double cosH) const {
    BodyRect body = BodyAt(_car, pose, sinH, cosH, _margin);
    if (!InsideBounds(body, _world)) return false;
    int c = std::clamp(static_cast<int>((body.cx - _world.minX) / _cell), 0, _columns - 1);
    int r = std::clamp(static_cast<int>((body.cz - _world.minZ) / _cell), 0, _rows - 1);
    size_t cell = static_cast<size_t>(r) * _columns + c;
    for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
        int i = _cellObstacles[k];
        const Box& b = _world.obstacles[i];
        double reach = _bodyRadius + _obstacleRadius[i];
        double dx = b.cx - body.cx, dz = b.cz - body.cz;
        if (dx * dx + dz * dz > reach * reach) continue;
        // Long walls pass the test above from metres away: the body's circle
        // against the box itself rules most of those out before the full test.
        const double sinB = _obstacleSin[i], cosB = _obstacleCos[i];
        if (BoxDistanceSquared(b, sinB, cosB, body.cx, body.cz) > _bodyRadius * _bodyRadius)
            continue;
        if (Overlaps(body, b, sinB, cosB)) return false;
    }
    return true;
}

}  // namespace cs::autopilot
