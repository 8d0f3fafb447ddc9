#include "autopilot/planner/Arc.h"

#include <cmath>
#include <numbers>

namespace cs::autopilot {

double WrapAngle(double radians) {
    double a = std::remainder(radians, 2 * std::numbers::pi);
    return a <= -std::numbers::pi ? a + 2 * std::numbers::pi : a;
}

Pose Advance(const Pose& from, double curvature, double distance) {
    Pose to = from;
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
    if (std::abs(distance) < 1e-9) return;
    int steps = std::max(1, static_cast<int>(std::ceil(std::abs(distance) / spacing - 1e-9)));
    for (int k = 1; k <= steps; ++k) {
        Pose p = Advance(from, curvature, distance * k / steps);
        out.push_back({p.x, p.z, p.heading, distance < 0});
    }
}

}  // namespace cs::autopilot
