#pragma once
// Driving along a circular arc (or a straight line) on the ground plane.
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

}  // namespace cs::autopilot
