#pragma once
// Hybrid A*: a best-first search over (x, z, heading, direction) cells whose
// nodes keep the exact pose they were reached at, grown by short arcs at a
// few steering angles forwards and backwards, and finished by a collision-
// free Reeds–Shepp curve straight onto a goal. A car boxed in with less room
// than one of those arcs drives them as far as they are free instead, down
// to a few centimetres, and so wriggles out.
#include <cstdint>
#include <vector>

#include "autopilot/planner/Footprint.h"
#include "autopilot/planner/HolonomicHeuristic.h"
#include "autopilot/planner/Planner.h"
#include "autopilot/planner/Primitives.h"
#include "autopilot/planner/ReedsShepp.h"
#include "autopilot/planner/StateTable.h"

namespace cs::autopilot {

class HybridAStar {
public:
    // `world` must outlive the search. The goals must be free poses.
    HybridAStar(const PlanWorld& world, const CarShape& car, const PlanOptions& options);

    // Fills path, goalIndex, expansions, directionChanges, length, found and why.
    void Search(const Pose& start, const std::vector<Pose>& goals, PlanResult& result);

private:
    struct Node {
        Pose pose;
        double g = 0;
        int parent = -1;
        int8_t drive = 0;      // the primitive that led here
        int8_t direction = 0;  // +1 forwards, -1 backwards, 0 at the start
        int8_t level = 0;      // 0 after a full-length drive; else how many halvings finer its grid
        float length = 0;      // metres of the drive that led here
        bool closed = false;
    };
    struct OpenEntry {
        double f;
        uint32_t order;  // ties go to the older entry: fixed, whatever the memory layout
        int node;
    };

    uint64_t KeyOf(const Pose& pose, int direction, int level) const;
    double Heuristic(const Pose& pose) const;
    bool CurveIsFree(const Pose& from, const ReedsSheppPath& curve);
    bool MotionIsFree() const;  // of the drive placed in _placed
    bool TryReedsShepp(int node, const std::vector<Pose>& goals);
    double ReedsSheppCost(const ReedsSheppPath& path, int fromDirection) const;
    void Push(int node, double f);
    // At full length from the node (its heading's sine and cosine given); true when it opened a
    // state.
    bool TryDrive(int node, int drive, double sinH, double cosH);
    double Weight() const;
    double DriveCost(int fromDirection, int drive, double length) const;
    // Opens the state `key` (or improves its node `index`) unless the goal is walled off from `to`.
    bool Open(int parent, int drive, const Pose& to, uint64_t key, int index, double g, int level,
              double length);
    int Grow(int node);  // every drive at full length; how many new states it opened
    // The blocked drives as far as they are free.
    void GrowShort(int node);
    // How far `drive` from `from` is free, or 0 when less than a few centimetres.
    double FreeLength(const Pose& from, int drive) const;
    void BuildPath(int last, PlanResult& result);

    const PlanWorld& _world;
    CarShape _car;
    PlanOptions _options;
    CollisionChecker _checker;
    HolonomicHeuristic _holonomic;
    double _step;
    Primitives _primitives;
    int _columns = 0, _rows = 0;

    std::vector<Pose> _goals;
    std::vector<int> _goalFields;
    std::vector<Node> _nodes;
    std::vector<OpenEntry> _open;
    uint32_t _pushes = 0;
    StateTable _states;
    std::vector<int> _stuck;   // nodes searched with full-length drives alone
    bool _shortSteps = false;  // the full-length search ran dry: shorter drives now too
    std::vector<PlacedPose> _placed;
    std::vector<ReedsSheppPath> _candidates;  // words tried onto the goals
    std::vector<size_t> _candidateGoal;
    std::vector<std::pair<double, size_t>> _candidateOrder;
    ReedsSheppPath _tail;
    size_t _tailGoal = 0;
};

}  // namespace cs::autopilot
