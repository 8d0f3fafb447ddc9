#pragma once
// Driving along a circular arc (or a straight line) on the ground plane.
#include <algorithm>
#include <cmath>
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

// Wraps an angle in radians to (-pi, pi].
double WrapAngle(double radians);

// The pose after driving `distance` metres (negative: backwards) with the
// given curvature (1/m; positive turns the heading up, from +z towards +x).
// The heading it returns is not wrapped.
Pose Advance(const Pose& from, double curvature, double distance);

// Appends the poses along that drive, after `from`, in equal steps of at most
// `spacing` metres; the last one is the end of the drive.
void SampleArc(const Pose& from, double curvature, double distance, double spacing,
               std::vector<PathPoint>& out);

// The same poses, to the last bit, each handed to visit(pose, sinHeading,
// cosHeading) as it is worked out; the start's sine and cosine are worked
// out once for the whole drive. Stops at the first visit that returns false,
// and returns false then.
template <class Visit>
bool VisitArc(const Pose& from, double curvature, double distance, double spacing, Visit visit) {
    if (std::abs(distance) < 1e-9) return true;
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(distance) / spacing - 1e-9)));
    const double sinFrom = std::sin(from.heading), cosFrom = std::cos(from.heading);
    const bool straight = std::abs(curvature) < 1e-12;
    for (int k = 1; k <= steps; ++k) {
        const double d = distance * k / steps;
        Pose p = from;
        if (straight) {
            p.x += d * sinFrom;
            p.z += d * cosFrom;
            if (!visit(p, sinFrom, cosFrom)) return false;
            continue;
        }
        p.heading = from.heading + curvature * d;
        const double sinTo = std::sin(p.heading), cosTo = std::cos(p.heading);
        p.x += (cosFrom - cosTo) / curvature;
        p.z += (sinTo - sinFrom) / curvature;
        if (!visit(p, sinTo, cosTo)) return false;
    }
    return true;
}

}  // namespace cs::autopilot
