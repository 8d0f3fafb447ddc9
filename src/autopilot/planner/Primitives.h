#pragma once
// The search's short drives: an arc at each of a few steering angles,
// forwards and backwards. Their points are worked out once in the car's own
// frame, so placing all of them at a pose costs one sine and one cosine.
#include <vector>

#include "autopilot/planner/Planner.h"

namespace cs::autopilot {

// A pose with its heading's sine and cosine, ready for a collision test.
struct PlacedPose {
    Pose pose;
    double sin = 0, cos = 1;
};

class Primitives {
public:
    // `steerFractions` of full lock (-1 … 1); each drive is `step` metres,
    // with a point at most every `spacing` metres along it.
    Primitives(const std::vector<double>& steerFractions, double minTurnRadius, double step,
               double spacing);

    int count() const { return static_cast<int>(_drives.size()); }
    double steerFraction(int drive) const { return _drives[drive].steerFraction; }
    int direction(int drive) const { return _drives[drive].direction; }  // +1 or -1

    // Fills `out` with the drive's points from `from` (its heading's sine
    // and cosine given), the end last.
    void Place(int drive, const Pose& from, double sinH, double cosH,
               std::vector<PlacedPose>& out) const;
    // The drive's end alone, the same as Place's last point.
    PlacedPose PlaceEnd(int drive, const Pose& from, double sinH, double cosH) const;

private:
    struct Local {
        double right, ahead, turn, sinTurn, cosTurn;  // in the frame of the pose driven from
    };
    struct Drive {
        double steerFraction;
        int direction;
        std::vector<Local> points;
    };
    static PlacedPose At(const Local& l, const Pose& from, double sinH, double cosH);

    std::vector<Drive> _drives;
};

}  // namespace cs::autopilot
