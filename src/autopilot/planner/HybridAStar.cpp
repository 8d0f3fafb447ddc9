/*
 * Plans a drive by best-first search over poses binned by grid cell, heading and direction of
 * travel. Search pops the most promising node, now and then tries to finish with a Reeds–Shepp
 * curve, and otherwise grows the node by short fixed drives that pass the collision test. A node
 * is named by its index in _nodes; the open heap, the state table and the parent links all hold
 * that index. Search must set the goals and their distance fields before Heuristic runs, and must
 * leave _tail and _tailGoal set before BuildPath turns the parent chain into points.
 */
#include "autopilot/planner/HybridAStar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "autopilot/planner/Arc.h"

namespace cs::autopilot {
namespace {

// The drives, the fine curve check and the finished path share this spacing, so the points handed
// out are those that were tested.
constexpr double kSpacing = 0.1;        // metres between the path's points, and between checks
constexpr double kCoarseSpacing = 1.0;  // metres between the first checks of a curve
constexpr double kHolonomicCell = 0.5;  // metres: fine enough for a guide, quick to fill
constexpr int kReedsSheppEvery = 5;     // expansions between tries of a curve onto the goal
constexpr size_t kCurvesTried = 4;      // the cheapest few words of each try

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

// Packs direction, heading bin, row and column into one number, each scaled by the sizes of those
// after it. Direction 0, the start's, shares the forward keys. Clamping puts a pose on the world's
// far edge into the last cell.
uint64_t HybridAStar::KeyOf(const Pose& p, int direction) const {
    auto c = static_cast<uint64_t>(
        std::clamp(static_cast<int>((p.x - _world.minX) / _options.cellSize), 0, _columns - 1));
    auto r = static_cast<uint64_t>(
        std::clamp(static_cast<int>((p.z - _world.minZ) / _options.cellSize), 0, _rows - 1));
    double turns = WrapAngle(p.heading) / (2 * std::numbers::pi) + 0.5;  // 0 … 1
    int bins = _options.headingBins;
    // Rounds to the nearest bin and joins the two ends of the circle: with 72 bins, heading 0
    // gives 36, while pi gives 72, which wraps to 0, the bin of headings just above -pi.
    auto h = static_cast<uint64_t>(
        (static_cast<int>(std::floor(turns * bins + 0.5)) % bins + bins) % bins);
    uint64_t d = direction < 0 ? 1 : 0;
    return ((d * bins + h) * _rows + r) * _columns + c;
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
    // Kept parallel to _goals: Heuristic uses one index for both.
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
    _states.Set(KeyOf(start, 0), 0);
    Push(0, _options.heuristicWeight * Heuristic(start));

    auto later = [](const auto& a, const auto& b) { return Later(a, b); };
    int expansions = 0;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), later);
        OpenEntry top = _open.back();
        _open.pop_back();
        Node& n = _nodes[top.node];
        // A leftover entry of a node already expanded; skipping it here keeps it from counting
        // towards maxExpansions.
        if (n.closed) continue;
        if (expansions == _options.maxExpansions) break;
        n.closed = true;
        ++expansions;

        // Close enough counts as arrived: the tail is cleared and the path ends at the node's own
        // pose, not moved onto the goal.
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
        // Undoes f = g + weight * h rather than working the heuristic out again: f 14, g 6 and
        // weight 2 give 4 m, which is near for a 5 m turning radius.
        double h = (top.f - n.g) / _options.heuristicWeight;
        bool near = h < 2 * _car.minTurnRadius;
        // Expansions 1, 6, 11 and so on try a curve, so an open run from the start to a goal is
        // found at once. Near a goal every expansion tries.
        if (near || (expansions - 1) % kReedsSheppEvery == 0) {
            if (TryReedsShepp(top.node, goals)) {
                result.expansions = expansions;
                BuildPath(top.node, result);
                return;
            }
        }

        // Copied out because emplace_back below may move _nodes, after which n would dangle.
        const Pose from = n.pose;
        const double g0 = n.g;
        const int dir0 = n.direction;
        const double sinH = std::sin(from.heading), cosH = std::cos(from.heading);
        for (int drive = 0; drive < _primitives.count(); ++drive) {
            int direction = _primitives.direction(drive);
            if (direction < 0 && !_options.allowReverse) continue;
            // The end alone decides most drives: the rest is placed only for the collision test.
            const Pose to = _primitives.PlaceEnd(drive, from, sinH, cosH).pose;
            uint64_t key = KeyOf(to, direction);
            int existing = _states.Find(key);
            // Closed nodes are never reopened. BuildPath depends on it: a parent's pose must stay
            // the one its children were placed from.
            if (existing >= 0 && _nodes[existing].closed) continue;
            // A 1.4 m step backwards at half lock after driving forwards, with costs of 2, 0.1 and
            // 3, comes to 2.8 + 0.07 + 3 = 5.87.
            double cost = _step * (direction < 0 ? _options.reverseCost : 1.0) +
                          _options.steerCost * _step * std::abs(_primitives.steerFraction(drive)) +
                          (dir0 != 0 && dir0 != direction ? _options.directionChangeCost : 0);
            double g = g0 + cost;
            // The cheap table and cost tests come before the collision test, which is the dearer
            // one.
            if (existing >= 0 && _nodes[existing].g <= g) continue;
            _primitives.Place(drive, from, sinH, cosH, _placed);
            if (!MotionIsFree()) continue;
            double hTo = Heuristic(to);
            if (hTo == Infinity()) continue;
            int index = existing;
            if (index < 0) {
                index = static_cast<int>(_nodes.size());
                _nodes.emplace_back();
                _states.Set(key, index);
            }
            // Taken only after the node list has grown. Pose, parent and drive change together,
            // because the path is later rebuilt from parent and drive and must arrive at this
            // pose.
            Node& m = _nodes[index];
            m.pose = to;
            m.g = g;
            m.parent = top.node;
            m.drive = static_cast<int8_t>(drive);
            m.direction = static_cast<int8_t>(direction);
            Push(index, g + _options.heuristicWeight * hTo);
        }
    }
    // Reached when the heap runs dry or the expansion limit is hit.
    result.found = false;
    result.expansions = expansions;
    result.why = "no path: searched " + std::to_string(expansions) + " states";
}

void HybridAStar::BuildPath(int last, PlanResult& result) {
    std::vector<int> chain;
    // The walk ends at the start node, whose parent must be negative.
    for (int i = last; i >= 0; i = _nodes[i].parent) chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    std::vector<PathPoint>& path = result.path;
    path.clear();
    const Pose& start = _nodes[chain.front()].pose;
    // The reverse flag is a placeholder until the first move is known.
    path.push_back({start.x, start.z, start.heading, false});
    double length = 0;
    for (size_t k = 1; k < chain.size(); ++k) {
        const Node& n = _nodes[chain[k]];
        const Node& parent = _nodes[n.parent];
        // The very points the search tested, placed the same way again.
        const Pose& from = parent.pose;
        _primitives.Place(n.drive, from, std::sin(from.heading), std::cos(from.heading), _placed);
        for (const PlacedPose& p : _placed)
            path.push_back({p.pose.x, p.pose.z, p.pose.heading, n.direction < 0});
        length += _step;
    }
    // Continues from the last node's pose, so the tail must be the curve tried from that node.
    SampleReedsShepp(_nodes[last].pose, _tail, kSpacing, path);
    length += _tail.length;
    if (_tail.count > 0) {
        // The curve ends on the goal up to rounding: end on it exactly.
        const Pose& goal = _goals[_tailGoal];
        path.back().x = goal.x;
        path.back().z = goal.z;
        path.back().heading = goal.heading;
    }
    // The start takes the direction of the first move, so a path that sets off backwards does not
    // open with a false change of direction.
    if (path.size() > 1) path.front().reverse = path[1].reverse;
    int changes = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        path[i].heading = WrapAngle(path[i].heading);
        // Starting at the third point misses nothing, as the first has just copied the second's
        // flag.
        if (i > 1 && path[i].reverse != path[i - 1].reverse) ++changes;
    }
    result.found = true;
    result.why.clear();
    result.goalIndex = _tailGoal;
    result.directionChanges = changes;
    result.length = length;
}

}  // namespace cs::autopilot
