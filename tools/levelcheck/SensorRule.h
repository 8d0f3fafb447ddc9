#pragma once
// The parking rule, proved for every parking target and every car: a car
// counts as parked when it covers all the target's corner sensors and the
// target's InsideLinesRule admits it (its collider footprint within the
// rule's box, turned no more than the rule's tolerance off the bay's axis).
// The checker asks, for every bay and car:
//   - the rule's box lies within the outer edges of the painted lines;
//   - a straight car may stand at least kMinSlackAlong / kMinSlackAcross
//     metres off centre (the slack) and still count;
//   - no pose that counts sticks out of the lines or is turned more than
//     kMaxTolerance off the bay's axis;
//   - every pose inside the rule's box and straight enough covers all the
//     sensors (the sensors agree with the paint);
//   - the sensors sit at the height of the car's collider.
//
// How it is proved: the car's collider footprint is a rectangle; it covers a
// sensor when the two rectangles overlap on the ground and in height. Every
// pose of the car near the bay is tried (centre offsets in 2 cm steps along
// and 1 cm across, turns of up to 20 degrees either way, both ways round).
#include <string>
#include <vector>

#include "FloorPlan.h"

namespace cs::levelcheck {

constexpr double kMinSlackAlong = 0.40;   // metres
constexpr double kMinSlackAcross = 0.30;  // metres
constexpr double kMaxTolerance = 10.0;    // degrees a parked car may be turned

// Overlap of two ground rectangles (separating axes).
bool Overlap(const Box2& a, const Box2& b);

struct BayVerdict {
    bool reachable = false;    // square in the middle counts
    double slackAlong = 0;     // metres a straight car may be off centre along the bay and count
    double slackAcross = 0;    // ... across the bay
    bool ruleInPaint = true;   // the rule's box lies within the outer edges of the lines
    bool onlyInside = true;    // no counting pose sticks out of the lines
    bool onlyStraight = true;  // no counting pose is turned more than kMaxTolerance
    bool sensorsAgree = true;  // every admitted pose covers every sensor
    std::string example;       // a pose that breaks one of the three above
    bool heightOk = true;      // the sensors are at the height of the car's collider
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
