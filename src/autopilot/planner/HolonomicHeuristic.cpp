#include "autopilot/planner/HolonomicHeuristic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "autopilot/planner/GridCells.h"

namespace cs::autopilot {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kBeyondStart = 1.5f;         // distances filled up to this times the start's...
constexpr float kBeyondStartMetres = 20.0f;  // ...and this much more

// Distance from a point to a box's rectangle (0 inside); s and c are the
// sine and cosine of the box's heading.
double DistanceToBox(const Box& b, double s, double c, double x, double z) {
    double dx = x - b.cx, dz = z - b.cz;
    double along = std::abs(dx * s + dz * c) - b.halfZ;  // on the box's z axis
    double across = std::abs(dx * c - dz * s) - b.halfX;
    return std::hypot(std::max(along, 0.0), std::max(across, 0.0));
}

}  // namespace

HolonomicHeuristic::HolonomicHeuristic(const PlanWorld& world, const CarShape& car, double margin,
                                       double cellSize)
    : _world(world), _cell(cellSize) {
    _columns = std::max(1, static_cast<int>(std::ceil((world.maxX - world.minX) / _cell)));
    _rows = std::max(1, static_cast<int>(std::ceil((world.maxZ - world.minZ) / _cell)));
    size_t cells = static_cast<size_t>(_columns) * _rows;
    _blocked.assign(cells, 0);

    // The body always covers a disc of this radius around the rear axle.
    double clear = std::min({0.5 * car.width, car.rear, car.front}) + margin;
    double free = clear - _cell * std::sqrt(0.5);  // any point of the cell may be the axle
    if (free <= 0) return;
    for (int r = 0; r < _rows; ++r)
        for (int c = 0; c < _columns; ++c) {
            double x = world.minX + (c + 0.5) * _cell, z = world.minZ + (r + 0.5) * _cell;
            if (x - world.minX < free || world.maxX - x < free || z - world.minZ < free ||
                world.maxZ - z < free)
                _blocked[static_cast<size_t>(r) * _columns + c] = 1;
        }
    for (const Box& b : world.obstacles) {
        double s = std::sin(b.heading), co = std::cos(b.heading);
        double reach = std::hypot(b.halfX, b.halfZ) + free;
        ForCellsNear(world, _cell, _columns, _rows, b.cx, b.cz, reach,
                     [&](size_t cell, double x, double z) {
                         if (DistanceToBox(b, s, co, x, z) < free) _blocked[cell] = 1;
                     });
    }
}

int HolonomicHeuristic::CellOf(double x, double z) const {
    if (x < _world.minX || z < _world.minZ) return -1;
    int c = static_cast<int>((x - _world.minX) / _cell);
    int r = static_cast<int>((z - _world.minZ) / _cell);
    if (c >= _columns || r >= _rows) return -1;
    return r * _columns + c;
}

int HolonomicHeuristic::AddGoal(double goalX, double goalZ, double startX, double startZ) {
    int goal = CellOf(goalX, goalZ);
    for (size_t i = 0; i < _fieldCell.size(); ++i)
        if (_fieldCell[i] == goal) return static_cast<int>(i);
    _fieldCell.push_back(goal);
    const size_t cells = static_cast<size_t>(_columns) * _rows;
    std::vector<float>& distance = _fields.emplace_back(cells, kInfinity);
    int field = static_cast<int>(_fields.size()) - 1;
    _frontier.push_back(kInfinity);
    if (goal < 0) return field;

    // Dijkstra in whole steps of a fifth of a cell, 5 along and 7 across
    // (within 1% of the true diagonal, never above it): every step lands in
    // one of the next 7 buckets, so a ring of 8 lists is the whole queue.
    constexpr uint32_t kNone = ~uint32_t{0};
    const float metresPerUnit = static_cast<float>(_cell / 5);
    _units.assign(cells, kNone);
    for (auto& b : _buckets) b.clear();
    const int start = CellOf(startX, startZ);
    uint32_t stopAt = kNone;
    // The goal's own cell is never blocked: the goal pose was found free.
    _units[goal] = 0;
    _buckets[0].push_back(goal);
    size_t waiting = 1;
    for (uint32_t now = 0; waiting > 0; ++now) {
        if (now > stopAt) {
            _frontier[field] = now * metresPerUnit;
            break;
        }
        std::vector<int>& bucket = _buckets[now % _buckets.size()];
        for (size_t k = 0; k < bucket.size(); ++k) {
            int cell = bucket[k];
            --waiting;
            if (_units[cell] != now) continue;  // reached sooner since
            // Once the start is reached, a band beyond it is all a search
            // from there looks at: the rest reads as "at least this far".
            if (cell == start)
                stopAt =
                    static_cast<uint32_t>(now * kBeyondStart + kBeyondStartMetres / metresPerUnit);
            int r = cell / _columns, c = cell % _columns;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    int nr = r + dr, nc = c + dc;
                    if ((dr == 0 && dc == 0) || nr < 0 || nc < 0 || nr >= _rows || nc >= _columns)
                        continue;
                    int next = nr * _columns + nc;
                    uint32_t units = now + (dr != 0 && dc != 0 ? 7 : 5);
                    if (_blocked[next] || units >= _units[next]) continue;
                    _units[next] = units;
                    _buckets[units % _buckets.size()].push_back(next);
                    ++waiting;
                }
        }
        bucket.clear();
    }
    for (size_t i = 0; i < cells; ++i)
        if (_units[i] != kNone) distance[i] = _units[i] * metresPerUnit;
    return field;
}

double HolonomicHeuristic::DistanceAt(int field, double x, double z) const {
    int cell = CellOf(x, z);
    if (cell < 0) return std::numeric_limits<double>::infinity();
    // A cell past where the filling stopped is at least that far.
    return std::min(_fields[field][cell], _frontier[field]);
}

}  // namespace cs::autopilot
