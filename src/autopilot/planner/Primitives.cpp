/*
 * Samples each steering arc once from a pose at the origin, then turns and shifts those points
 * onto whatever pose the search drives from.
 */
#include "autopilot/planner/Primitives.h"

#include <cmath>

#include "autopilot/planner/Arc.h"

namespace cs::autopilot {

Primitives::Primitives(const std::vector<double>& steerFractions, double minTurnRadius, double step,
                       double spacing) {
    for (int direction : {1, -1})
        for (double fraction : steerFractions) {
            Drive drive{fraction, direction, {}};
            std::vector<PathPoint> points;
            // From the zero pose, x is rightward and z is ahead, so the points serve directly as
            // local offsets; a negative step drives backwards.
            SampleArc({}, fraction / minTurnRadius, direction * step, spacing, points);
            for (const PathPoint& p : points)
                drive.points.push_back(
                    {p.x, p.z, p.heading, std::sin(p.heading), std::cos(p.heading)});
            _drives.push_back(std::move(drive));
        }
}

PlacedPose Primitives::At(const Local& l, const Pose& from, double sinH, double cosH) {
    PlacedPose p;
    // At sine 1, cosine 0, a point 1 m ahead adds 1 to x.
    p.pose.x = from.x + l.right * cosH + l.ahead * sinH;
    p.pose.z = from.z - l.right * sinH + l.ahead * cosH;
    p.pose.heading = from.heading + l.turn;
    // The angle-sum identities replace trigonometric calls per point; the heading above is left
    // unwrapped.
    p.sin = sinH * l.cosTurn + cosH * l.sinTurn;
    p.cos = cosH * l.cosTurn - sinH * l.sinTurn;
    return p;
}

void Primitives::Place(int drive, const Pose& from, double sinH, double cosH,
                       std::vector<PlacedPose>& out) const {
    out.clear();
    for (const Local& l : _drives[drive].points) out.push_back(At(l, from, sinH, cosH));
}

PlacedPose Primitives::PlaceEnd(int drive, const Pose& from, double sinH, double cosH) const {
    // Needs a drive with at least one point.
    return At(_drives[drive].points.back(), from, sinH, cosH);
}

}  // namespace cs::autopilot
