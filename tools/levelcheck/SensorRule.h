#pragma once
// The corner-sensor rule: for every parking target and every car, a car that
// covers all of the target's corner sensors at once lies wholly inside the
// painted bay (within the outer edges of its lines), and a car parked square
// in the middle of the bay does cover them all, with some room to spare.
//
// How it is proved: the car's collider footprint is a rectangle; it covers a
// sensor when the two rectangles overlap on the ground and in height. Every
// pose of the car near the bay is tried (centre offsets in 2 cm steps along
// and across, turns of up to 20 degrees either way, both ways round; beyond
// about 15 degrees no car reaches all four sensors): none that covers all
// sensors may have a corner outside the lines.
#include <string>
#include <vector>

#include "FloorPlan.h"

namespace cs::levelcheck {

// Overlap of two ground rectangles (separating axes).
bool Overlap(const Box2& a, const Box2& b);

struct BayVerdict {
    bool reachable = false;  // square in the middle covers every sensor
    double slackAlong = 0;   // metres the car may be off centre along the bay and still cover them
    double slackAcross = 0;  // ... across the bay
    bool onlyInside = true;  // no covering pose sticks out of the lines
    std::string outsideExample;  // a covering pose that sticks out, when there is one
    bool heightOk = true;        // the sensors are at the height of the car's collider
};

// `carHeight`: height of the car's origin above the ground at rest (metres).
BayVerdict CheckBay(const BayPlan& bay, const CarPlan& car, double carHeight = 0.0);

struct CheckReport {
    std::vector<std::string> lines;   // one per bay and car: the slack
    std::vector<std::string> faults;  // rule broken or files unreadable
    size_t bays = 0, cars = 0;
};

CheckReport CheckFloorPlan(const FloorPlan& plan);
CheckReport CheckShippedLevels(const std::string& assetDir);

}  // namespace cs::levelcheck
