#pragma once
// A field of the game's traffic cones over level 2's lot, for measuring a
// world of many asleep props: a grid of 1.6 m round the lot's middle that
// leaves the ground of level 2's drive, its bay and its parked cars free, so
// the level's recorded drive still wins among them.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace cs {

constexpr int kConeFieldCount = 1600;

// Where the cones stand on the ground (x, z in metres), the nearest to the
// lot's middle first; the same spots on every call.
std::vector<Vector2> ConeFieldSpots(int count = kConeFieldCount);

// `levelText` (a level template's JSON, comments allowed) with a "ConeField"
// child of `count` cones from props/Cone; empty after an error in `error`.
std::string WithConeField(const std::string& levelText, int count, std::string& error);

}  // namespace cs
