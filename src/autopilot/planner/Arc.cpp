/*
 * Moves a pose along a line or circular arc in closed form, with heading 0 facing +z; sampling is
 * left to VisitArc.
 */
#include "autopilot/planner/Arc.h"

#include <cmath>
#include <numbers>

namespace cs::autopilot {

double WrapAngle(double radians) {
    double a = std::remainder(radians, 2 * std::numbers::pi);
    // std::remainder can return either end of [-pi, pi], so exactly -pi moves up to +pi.
    return a <= -std::numbers::pi ? a + 2 * std::numbers::pi : a;
}

Pose Advance(const Pose& from, double curvature, double distance) {
    Pose to = from;
    // Too straight to divide by: the arc formulas below would lose their precision.
    if (std::abs(curvature) < 1e-12) {
        to.x += distance * std::sin(from.heading);
        to.z += distance * std::cos(from.heading);
        return to;
    }
    to.heading = from.heading + curvature * distance;
    to.x += (std::cos(from.heading) - std::cos(to.heading)) / curvature;
    to.z += (std::sin(to.heading) - std::sin(from.heading)) / curvature;
    return to;
}

void SampleArc(const Pose& from, double curvature, double distance, double spacing,
               std::vector<PathPoint>& out) {
    VisitArc(from, curvature, distance, spacing, [&](const Pose& p, double, double) {
        out.push_back({p.x, p.z, p.heading, distance < 0});
        return true;
    });
}

}  // namespace cs::autopilot
