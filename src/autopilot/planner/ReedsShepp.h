#pragma once
// Reeds–Shepp curves: the shortest drive between two poses for a car that
// turns no tighter than a radius and drives both ways. Every path is one of a
// few words of arcs at full lock (C) and straights (S) — CSC, CCC, CCCC,
// CCSC, CCSCC — with their mirror images and their time-reversed forms.
#include <array>
#include <vector>

#include "autopilot/planner/Arc.h"
#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

struct ReedsSheppSegment {
    double curvature = 0;  // 1/m: +1/r turns the heading up, -1/r down, 0 straight
    double length = 0;     // metres, negative when driven backwards
};

struct ReedsSheppPath {
    std::array<ReedsSheppSegment, 5> segments{};
    int count = 0;
    double length = 0;  // metres, both directions counted

    int DirectionChanges() const;
    double LengthBackwards() const;
    double LengthTurning() const;
};

// Every word that joins the two poses (none is left out; several may tie).
void ReedsSheppCandidates(const Pose& from, const Pose& to, double radius,
                          std::vector<ReedsSheppPath>& out);

// Takes words one by one as they are found; words at least `bound` metres
// long may be left out, and Take may lower the bound as it goes.
class ReedsSheppWordSink {
public:
    double bound = 1e300;
    virtual void Take(const ReedsSheppPath& path) = 0;

protected:
    ~ReedsSheppWordSink() = default;
};

// The words of ReedsSheppCandidates, in the same order, into a sink.
void ReedsSheppCandidates(const Pose& from, const Pose& to, double radius,
                          ReedsSheppWordSink& sink);

ReedsSheppPath ShortestReedsShepp(const Pose& from, const Pose& to, double radius);

// The shortest path's length alone, without building the path (the search's heuristic).
double ReedsSheppLength(const Pose& from, const Pose& to, double radius);

// max(floor, ReedsSheppLength(...)), often much quicker: once a short word
// is found within the floor, the rest are not worked out (the search's
// estimate is the larger of this and an obstacle-aware distance).
double ReedsSheppLengthOrMore(const Pose& from, const Pose& to, double radius, double floor);

// Appends poses along the path after `from`, at most `spacing` metres apart
// within each segment, each flagged with the direction driven to it.
void SampleReedsShepp(const Pose& from, const ReedsSheppPath& path, double spacing,
                      std::vector<PathPoint>& out);

// The same poses handed to visit(pose, sinHeading, cosHeading) as VisitArc
// does, segment by segment; false as soon as a visit is.
template <class Visit>
bool VisitReedsShepp(const Pose& from, const ReedsSheppPath& path, double spacing, Visit visit) {
    Pose at = from;
    for (int i = 0; i < path.count; ++i) {
        const ReedsSheppSegment& s = path.segments[i];
        if (!VisitArc(at, s.curvature, s.length, spacing, visit)) return false;
        at = Advance(at, s.curvature, s.length);
    }
    return true;
}

}  // namespace cs::autopilot
