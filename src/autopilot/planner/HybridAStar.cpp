#include "autopilot/planner/HybridAStar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "autopilot/planner/Arc.h"

namespace cs::autopilot {
namespace {

constexpr double kSpacing = 0.1;        // metres between the path's points, and between checks
constexpr double kCoarseSpacing = 1.0;  // metres between the first checks of a curve
constexpr double kHolonomicCell = 0.5;  // metres: fine enough for a guide, quick to fill
constexpr int kReedsSheppEvery = 5;     // expansions between tries of a curve onto the goal
constexpr size_t kCurvesTried = 4;      // the cheapest few words of each try
// Where a drive is blocked short of its full length, a boxed-in car drives
// it as far as it is free instead, to within kReachTolerance, if that is at
// least kShortest: a few centimetres gained each way is how it wriggles out.
constexpr double kShortest = 0.03;
constexpr double kReachTolerance = 0.0125;
// A shorter drive's state lives on a grid as many halvings finer, at most
// this many, as the drive is shorter: so it still leaves its cell.
constexpr int kFinestLevel = 3;
constexpr double kWriggleWeight = 2;  // times the heuristic's weight, once wriggling

// A step long enough to leave its cell and, at full lock, its heading bin,
// doubled: half the depth of search for the same ground, and still short
// beside the bays and lanes a car parks in.
double StepLength(const CarShape& car, const PlanOptions& options) {
    // With 72 bins, a 5 m radius and 0.5 m cells, the bin needs 0.46 m and the cell's diagonal
    // 0.71 m, so the step is 1.41 m.
    double bin = 2 * std::numbers::pi / options.headingBins;
    return 2 * std::max(options.cellSize * std::sqrt(2.0), car.minTurnRadius * bin * 1.05);
}

// Coarser in a huge world, so the guide's grid stays near 65k cells.
double HolonomicCell(const PlanWorld& w, const PlanOptions& options) {
    // A 512 m square world gives sqrt(262144 / 65536) = 2 m cells, 256 a side. Inverted bounds
    // count as no area.
    double area = std::max(w.maxX - w.minX, 0.0) * std::max(w.maxZ - w.minZ, 0.0);
    return std::max({options.cellSize, kHolonomicCell, std::sqrt(area / 65536.0)});
}

double Infinity() {
    return std::numeric_limits<double>::infinity();
}

// The standard heap keeps its largest element on top, so "later" must mean a larger f. Equal f
// goes to the earlier push, which keeps the search repeatable.
bool Later(const auto& a, const auto& b) {
    if (a.f != b.f) return a.f > b.f;
    return a.order > b.order;
}

}  // namespace

// The checker and the heuristic keep references to the world, so it must outlive this object.
// Members initialise in declaration order, so _step has to be declared ahead of _primitives, which
// reads it.
HybridAStar::HybridAStar(const PlanWorld& world, const CarShape& car, const PlanOptions& options)
    : _world(world),
      _car(car),
      _options(options),
      _checker(world, car, options.margin),
      _holonomic(world, car, options.margin, HolonomicCell(world, options)),
      _step(StepLength(car, options)),
      _primitives({-1.0, -0.5, 0.0, 0.5, 1.0}, car.minTurnRadius, _step, kSpacing) {
    _columns = static_cast<int>(std::ceil((world.maxX - world.minX) / options.cellSize));
    _rows = static_cast<int>(std::ceil((world.maxZ - world.minZ) / options.cellSize));
}

// A shorter drive's state lives on a grid as much finer as the drive is
// shorter, so that its steps still leave their cell and heading bin; each
// level's keys are apart from the others'.
uint64_t HybridAStar::KeyOf(const Pose& p, int direction, int level) const {
    const int scale = 1 << level;
    const double cell = level == 0 ? _options.cellSize : _options.cellSize / scale;
    const int columns = _columns * scale, rows = _rows * scale;
    auto c = static_cast<uint64_t>(
        std::clamp(static_cast<int>((p.x - _world.minX) / cell), 0, columns - 1));
    auto r = static_cast<uint64_t>(
        std::clamp(static_cast<int>((p.z - _world.minZ) / cell), 0, rows - 1));
    double turns = WrapAngle(p.heading) / (2 * std::numbers::pi) + 0.5;  // 0 … 1
    const int bins = _options.headingBins * scale;
    auto h = static_cast<uint64_t>(
        (static_cast<int>(std::floor(turns * bins + 0.5)) % bins + bins) % bins);
    uint64_t d = direction < 0 ? 1 : 0;
    return (static_cast<uint64_t>(level) << 58) +
           ((d * static_cast<uint64_t>(bins) + h) * static_cast<uint64_t>(rows) + r) *
               static_cast<uint64_t>(columns) +
           c;
}

// The estimate for the nearest goal, or infinity when the grid shows no way to any of them; Search
// drops such poses. Skipping a goal by grid distance alone relies on its full estimate never being
// below that distance.
double HybridAStar::Heuristic(const Pose& pose) const {
    double best = Infinity();
    for (size_t i = 0; i < _goals.size(); ++i) {
        double holonomic = _holonomic.DistanceAt(_goalFields[i], pose.x, pose.z);
        if (holonomic >= best) continue;
        best =
            std::min(best, ReedsSheppLengthOrMore(pose, _goals[i], _car.minTurnRadius, holonomic));
    }
    return best;
}

bool HybridAStar::CurveIsFree(const Pose& from, const ReedsSheppPath& curve) {
    // Coarse first: a blocked curve nearly always shows at a point a metre
    // apart, for a tenth of the work of sampling it finely.
    auto isFree = [this](const Pose& p, double sinH, double cosH) {
        return _checker.IsFree(p, sinH, cosH);
    };
    // The coarse pass can only reject; a curve counts as free once the fine pass has covered it
    // too.
    return VisitReedsShepp(from, curve, kCoarseSpacing, isFree) &&
           VisitReedsShepp(from, curve, kSpacing, isFree);
}

// Tests the poses the last Place call left in _placed, which must not be empty.
bool HybridAStar::MotionIsFree() const {
    // The end first: it is the likeliest to hit.
    const PlacedPose& end = _placed.back();
    if (!_checker.IsFree(end.pose, end.sin, end.cos)) return false;
    for (size_t i = 0; i + 1 < _placed.size(); ++i)
        if (!_checker.IsFree(_placed[i].pose, _placed[i].sin, _placed[i].cos)) return false;
    return true;
}

// Prices a curve on the same scale as the drives in Search, so a backward metre costs reverseCost
// in all. With 10 m, 2 of them backwards and 4 turning, one change, and costs of 2, 0.1 and 3,
// that is 10 + 2 + 0.4 + 3 = 15.4.
double HybridAStar::ReedsSheppCost(const ReedsSheppPath& path, int fromDirection) const {
    double cost = path.length + (_options.reverseCost - 1) * path.LengthBackwards() +
                  _options.steerCost * path.LengthTurning() +
                  _options.directionChangeCost * path.DirectionChanges();
    // Joining the curve to the node may itself be a change of direction. The first segment of real
    // length decides; a node that has not moved yet (direction 0) pays nothing.
    for (int i = 0; i < path.count; ++i) {
        double l = path.segments[i].length;
        if (std::abs(l) < 1e-9) continue;
        if (fromDirection != 0 && (l < 0) != (fromDirection < 0))
            cost += _options.directionChangeCost;
        break;
    }
    return cost;
}

namespace {

// Collects the words onto the goals with their costs. A word's cost is never
// below its length when driving backwards, steering and changing direction
// cost extra: then a word longer than the kCurvesTried-th cheapest so far can
// never be tried, and is not worked out.
template <class CostOf>
class CurveCollector final : public ReedsSheppWordSink {
public:
    CurveCollector(std::vector<ReedsSheppPath>& candidates,
                   std::vector<std::pair<double, size_t>>& order,
                   std::vector<size_t>& candidateGoal, CostOf costOf, bool allowReverse,
                   bool costAtLeastLength)
        : _candidates(candidates),
          _order(order),
          _candidateGoal(candidateGoal),
          _costOf(costOf),
          _allowReverse(allowReverse),
          _costAtLeastLength(costAtLeastLength) {
        // Infinity holds the bound open until kCurvesTried words have been taken.
        _cheapest.fill(Infinity());
    }

    // The caller sets this before it asks for a goal's words. The bound carries over from goal to
    // goal, since the tries are shared among them.
    size_t goal = 0;

    void Take(const ReedsSheppPath& p) override {
        // Must come before the bound is updated: a word that may not be driven would otherwise
        // shut out usable ones.
        if (!_allowReverse && p.LengthBackwards() > 1e-9) return;
        const double cost = _costOf(p);
        _order.push_back({cost, _candidates.size()});
        _candidates.push_back(p);
        _candidateGoal.push_back(goal);
        // _cheapest stays sorted, so its last entry is the one to beat. With 9, 12, 15, 20 held, a
        // cost of 11 pushes out 20 and the bound drops to 15.
        if (!_costAtLeastLength || !(cost < _cheapest.back())) return;
        _cheapest.back() = cost;
        std::sort(_cheapest.begin(), _cheapest.end());
        bound = _cheapest.back();
    }

private:
    std::vector<ReedsSheppPath>& _candidates;
    std::vector<std::pair<double, size_t>>& _order;
    std::vector<size_t>& _candidateGoal;
    CostOf _costOf;
    bool _allowReverse, _costAtLeastLength;
    std::array<double, kCurvesTried> _cheapest{};
};

}  // namespace

// Looks for a free curve from the node onto any goal, cheapest first. On success _tail and
// _tailGoal hold the curve and its goal for BuildPath; on failure they are left alone.
bool HybridAStar::TryReedsShepp(int node, const std::vector<Pose>& goals) {
    const Node& n = _nodes[node];
    _candidates.clear();
    _candidateGoal.clear();
    _candidateOrder.clear();
    // Without this the bound could discard good words: at a reverseCost of 0.8, 10 m driven
    // backwards costs 8, less than its length.
    const bool costAtLeastLength =
        _options.reverseCost >= 1 && _options.steerCost >= 0 && _options.directionChangeCost >= 0;
    CurveCollector collect(
        _candidates, _candidateOrder, _candidateGoal,
        [&](const ReedsSheppPath& p) { return ReedsSheppCost(p, n.direction); },
        _options.allowReverse, costAtLeastLength);
    for (size_t g = 0; g < goals.size(); ++g) {
        collect.goal = g;
        ReedsSheppCandidates(n.pose, goals[g], _car.minTurnRadius, collect);
    }
    // Stable, so words of equal cost keep the order of the goals and of their making.
    std::stable_sort(_candidateOrder.begin(), _candidateOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t tried = 0;
    for (const auto& [cost, index] : _candidateOrder) {
        if (tried++ == kCurvesTried) break;
        if (CurveIsFree(n.pose, _candidates[index])) {
            _tail = _candidates[index];
            _tailGoal = _candidateGoal[index];
            return true;
        }
    }
    return false;
}

// An entry is never changed once in the heap. A node reached more cheaply is pushed again, and
// Search skips the leftover entry when it surfaces.
void HybridAStar::Push(int node, double f) {
    _open.push_back({f, _pushes++, node});
    std::push_heap(_open.begin(), _open.end(),
                   [](const auto& a, const auto& b) { return Later(a, b); });
}

void HybridAStar::Search(const Pose& start, const std::vector<Pose>& goals, PlanResult& result) {
    _goals = goals;
    _goalFields.clear();
    for (const Pose& g : goals)
        _goalFields.push_back(_holonomic.AddGoal(g.x, g.z, start.x, start.z));
    _nodes.clear();
    _nodes.reserve(4096);
    _open.clear();
    _open.reserve(4096);
    _pushes = 0;
    _states.Reset(4096);

    Node first;
    first.pose = start;
    _nodes.push_back(first);
    _states.Set(KeyOf(start, 0, 0), 0);
    Push(0, _options.heuristicWeight * Heuristic(start));

    auto later = [](const auto& a, const auto& b) { return Later(a, b); };
    int expansions = 0;
    bool bounded = false;
    _stuck.clear();
    _shortSteps = false;
    for (;;) {
        if (_open.empty()) {
            // Full-length drives alone have run dry: wriggle from where
            // they were stuck, and from now on wherever they are.
            if (_shortSteps || _stuck.empty()) break;
            _shortSteps = true;
            for (int node : _stuck) GrowShort(node);
            _stuck.clear();
            continue;
        }
        std::pop_heap(_open.begin(), _open.end(), later);
        OpenEntry top = _open.back();
        _open.pop_back();
        Node& n = _nodes[top.node];
        if (n.closed) continue;
        if (expansions == _options.maxExpansions) {
            bounded = true;
            break;
        }
        n.closed = true;
        ++expansions;

        for (size_t g = 0; g < goals.size(); ++g) {
            double d = std::hypot(n.pose.x - goals[g].x, n.pose.z - goals[g].z);
            double turn = std::abs(WrapAngle(n.pose.heading - goals[g].heading));
            if (d <= _options.positionTolerance && turn <= _options.headingTolerance) {
                _tail = {};
                _tailGoal = g;
                result.expansions = expansions;
                BuildPath(top.node, result);
                return;
            }
        }
        double h = (top.f - n.g) / Weight();
        bool near = h < 2 * _car.minTurnRadius;
        if (near || (expansions - 1) % kReedsSheppEvery == 0) {
            if (TryReedsShepp(top.node, goals)) {
                result.expansions = expansions;
                BuildPath(top.node, result);
                return;
            }
        }

        // Where full-length drives open nothing new (boxed in, or rocking
        // between states already searched), at the start and after a shorter
        // drive, blocked drives are driven as far as they go: once
        // full-length drives alone have run dry, here and everywhere before.
        const int opened = Grow(top.node);
        if (opened > 0 && top.node != 0 && _nodes[top.node].level == 0) continue;
        if (_shortSteps)
            GrowShort(top.node);
        else
            _stuck.push_back(top.node);
    }
    result.found = false;
    result.expansions = expansions;
    result.why = std::string(bounded ? kSearchBound : kNoWayOut) + " (searched " +
                 std::to_string(expansions) + " states)";
}

bool HybridAStar::TryDrive(int node, int drive, double sinH, double cosH) {
    const Node& n = _nodes[node];
    const Pose from = n.pose;
    // The end alone decides most drives: the rest is placed only for the collision test.
    const Pose to = _primitives.PlaceEnd(drive, from, sinH, cosH).pose;
    const int direction = _primitives.direction(drive);
    const uint64_t key = KeyOf(to, direction, 0);
    const int existing = _states.Find(key);
    if (existing >= 0 && _nodes[existing].closed) return false;
    const double g = n.g + DriveCost(n.direction, drive, _step);
    if (existing >= 0 && _nodes[existing].g <= g) return false;
    _primitives.Place(drive, from, sinH, cosH, _placed);
    return MotionIsFree() && Open(node, drive, to, key, existing, g, 0, _step);
}

// Wriggling out costs many changes of direction that the distance estimate
// cannot see: past them the search trusts the estimate more, or it would
// try every wriggle first. It still searches everything it can reach.
double HybridAStar::Weight() const {
    return _shortSteps ? kWriggleWeight * _options.heuristicWeight : _options.heuristicWeight;
}

double HybridAStar::DriveCost(int fromDirection, int drive, double length) const {
    const int direction = _primitives.direction(drive);
    return length * (direction < 0 ? _options.reverseCost : 1.0) +
           _options.steerCost * length * std::abs(_primitives.steerFraction(drive)) +
           (fromDirection != 0 && fromDirection != direction ? _options.directionChangeCost : 0);
}

bool HybridAStar::Open(int parent, int drive, const Pose& to, uint64_t key, int index, double g,
                       int level, double length) {
    const double hTo = Heuristic(to);
    if (hTo == Infinity()) return false;
    if (index < 0) {
        index = static_cast<int>(_nodes.size());
        _nodes.emplace_back();
        _states.Set(key, index);
    }
    Node& m = _nodes[index];
    m.pose = to;
    m.g = g;
    m.parent = parent;
    m.drive = static_cast<int8_t>(drive);
    m.direction = static_cast<int8_t>(_primitives.direction(drive));
    m.level = static_cast<int8_t>(level);
    m.length = static_cast<float>(length);
    Push(index, g + Weight() * hTo);
    return true;
}

int HybridAStar::Grow(int node) {
    const double heading = _nodes[node].pose.heading;
    const double sinH = std::sin(heading), cosH = std::cos(heading);
    int opened = 0;
    for (int drive = 0; drive < _primitives.count(); ++drive)
        if (_primitives.direction(drive) > 0 || _options.allowReverse)
            opened += TryDrive(node, drive, sinH, cosH);
    return opened;
}

double HybridAStar::FreeLength(const Pose& from, int drive) const {
    const double curvature = _primitives.steerFraction(drive) / _car.minTurnRadius;
    const int direction = _primitives.direction(drive);
    auto freeAt = [&](double length) {
        const Pose p = Advance(from, curvature, direction * length);
        return _checker.IsFree(p, std::sin(p.heading), std::cos(p.heading));
    };
    // Out in steps of a few centimetres to the first that touches, then
    // halved between the last free one and it.
    const double stride = 4 * kReachTolerance;
    double free = 0, blocked = _step;
    for (double length = stride; length < _step; length += stride) {
        if (!freeAt(length)) {
            blocked = length;
            break;
        }
        free = length;
    }
    while (blocked - free > kReachTolerance) {
        const double middle = 0.5 * (free + blocked);
        (freeAt(middle) ? free : blocked) = middle;
    }
    // The drive itself, at the points the path will have (its length as a node keeps it).
    free = static_cast<float>(free);
    auto isFree = [this](const Pose& p, double sinH, double cosH) {
        return _checker.IsFree(p, sinH, cosH);
    };
    if (free >= kShortest && !VisitArc(from, curvature, direction * free, kSpacing, isFree))
        return 0;
    return free;
}

void HybridAStar::GrowShort(int node) {
    const Pose from = _nodes[node].pose;
    const double sinH = std::sin(from.heading), cosH = std::cos(from.heading);
    for (int drive = 0; drive < _primitives.count(); ++drive) {
        const int direction = _primitives.direction(drive);
        if (direction < 0 && !_options.allowReverse) continue;
        _primitives.Place(drive, from, sinH, cosH, _placed);
        if (MotionIsFree()) continue;  // not blocked: driven at full length
        const double length = FreeLength(from, drive);
        if (length < kShortest) continue;
        const Pose to = Advance(from, _primitives.steerFraction(drive) / _car.minTurnRadius,
                                direction * length);
        int level = 1;
        while (level < kFinestLevel && length * (1 << level) < _step) ++level;
        const uint64_t key = KeyOf(to, direction, level);
        const int existing = _states.Find(key);
        if (existing >= 0 && _nodes[existing].closed) continue;
        const double g = _nodes[node].g + DriveCost(_nodes[node].direction, drive, length);
        if (existing >= 0 && _nodes[existing].g <= g) continue;
        Open(node, drive, to, key, existing, g, level, length);
    }
}

void HybridAStar::BuildPath(int last, PlanResult& result) {
    std::vector<int> chain;
    for (int i = last; i >= 0; i = _nodes[i].parent) chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    std::vector<PathPoint>& path = result.path;
    path.clear();
    const Pose& start = _nodes[chain.front()].pose;
    path.push_back({start.x, start.z, start.heading, false});
    double length = 0;
    for (size_t k = 1; k < chain.size(); ++k) {
        const Node& n = _nodes[chain[k]];
        const Node& parent = _nodes[n.parent];
        // The very points the search tested, placed the same way again.
        const Pose& from = parent.pose;
        if (n.level > 0) {
            // A drive cut short: the same points its collision test had.
            SampleArc(from, _primitives.steerFraction(n.drive) / _car.minTurnRadius,
                      n.direction * n.length, kSpacing, path);
        } else {
            _primitives.Place(n.drive, from, std::sin(from.heading), std::cos(from.heading),
                              _placed);
            for (const PlacedPose& p : _placed)
                path.push_back({p.pose.x, p.pose.z, p.pose.heading, n.direction < 0});
        }
        length += n.level > 0 ? n.length : _step;
    }
    SampleReedsShepp(_nodes[last].pose, _tail, kSpacing, path);
    length += _tail.length;
    if (_tail.count > 0) {
        // The curve ends on the goal up to rounding: end on it exactly.
        const Pose& goal = _goals[_tailGoal];
        path.back().x = goal.x;
        path.back().z = goal.z;
        path.back().heading = goal.heading;
    }
    if (path.size() > 1) path.front().reverse = path[1].reverse;
    int changes = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        path[i].heading = WrapAngle(path[i].heading);
        if (i > 1 && path[i].reverse != path[i - 1].reverse) ++changes;
    }
    result.found = true;
    result.why.clear();
    result.goalIndex = _tailGoal;
    result.directionChanges = changes;
    result.length = length;
}

}  // namespace cs::autopilot
