#include "autopilot/planner/HolonomicHeuristic.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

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
    _heap.reserve(cells);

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
        int c0 = std::max(0, static_cast<int>(std::floor((b.cx - reach - world.minX) / _cell)));
        int c1 = std::min(_columns - 1, static_cast<int>((b.cx + reach - world.minX) / _cell));
        int r0 = std::max(0, static_cast<int>(std::floor((b.cz - reach - world.minZ) / _cell)));
        int r1 = std::min(_rows - 1, static_cast<int>((b.cz + reach - world.minZ) / _cell));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                double x = world.minX + (c + 0.5) * _cell, z = world.minZ + (r + 0.5) * _cell;
                if (DistanceToBox(b, s, co, x, z) < free)
                    _blocked[static_cast<size_t>(r) * _columns + c] = 1;
            }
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
    std::vector<float>& distance =
        _fields.emplace_back(static_cast<size_t>(_columns) * _rows, kInfinity);
    int field = static_cast<int>(_fields.size()) - 1;
    _frontier.push_back(kInfinity);
    if (goal < 0) return field;
    const int start = CellOf(startX, startZ);
    float stopAt = kInfinity;
    // The goal's own cell is never blocked: the goal pose was found free.
    distance[goal] = 0;
    // Heap entries pack the distance's bits above the cell: for distances
    // of zero or more the bits sort as the numbers do, in one compare.
    auto entry = [](float d, int cell) {
        return (static_cast<uint64_t>(std::bit_cast<uint32_t>(d)) << 32) |
               static_cast<uint32_t>(cell);
    };
    _heap.clear();
    _heap.push_back(entry(0.f, goal));
    const float diagonal = static_cast<float>(_cell * std::sqrt(2.0));
    const float straight = static_cast<float>(_cell);
    auto later = std::greater<uint64_t>();
    while (!_heap.empty()) {
        std::pop_heap(_heap.begin(), _heap.end(), later);
        uint64_t top = _heap.back();
        _heap.pop_back();
        float d = std::bit_cast<float>(static_cast<uint32_t>(top >> 32));
        int cell = static_cast<int>(top & 0xffffffffu);
        if (d > distance[cell]) continue;
        if (d > stopAt) {
            _frontier[field] = d;
            break;
        }
        // Once the start is reached, a band beyond it is all a search
        // from there looks at: the rest reads as "at least this far".
        if (cell == start) stopAt = d * kBeyondStart + kBeyondStartMetres;
        int r = cell / _columns, c = cell % _columns;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                int nr = r + dr, nc = c + dc;
                if (nr < 0 || nc < 0 || nr >= _rows || nc >= _columns) continue;
                int next = nr * _columns + nc;
                if (_blocked[next]) continue;
                float nd = d + (dr != 0 && dc != 0 ? diagonal : straight);
                if (nd < distance[next]) {
                    distance[next] = nd;
                    _heap.push_back(entry(nd, next));
                    std::push_heap(_heap.begin(), _heap.end(), later);
                }
            }
    }
    return field;
}

double HolonomicHeuristic::DistanceAt(int field, double x, double z) const {
    int cell = CellOf(x, z);
    if (cell < 0) return std::numeric_limits<double>::infinity();
    // A cell past where the filling stopped is at least that far.
    return std::min(_fields[field][cell], _frontier[field]);
}

}  // namespace cs::autopilot
