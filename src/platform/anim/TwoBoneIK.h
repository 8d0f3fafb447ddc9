#pragma once
// Two-bone inverse kinematics for a limb (shoulder → elbow → hand).
#include "platform/core/Math.h"

namespace cs {

class Transform;

// Shortest rotation that turns direction `from` onto `to` (any lengths).
Quaternion FromToRotation(Vector3 from, Vector3 to);

// Turns `upper` and `lower` so that `end` reaches `goal` (world metres),
// blended from the current pose by `weight` (0 ... 1). The middle joint
// bends towards `bendHint` (a world direction, e.g. down and outward for an
// elbow). A goal out of reach stretches the limb straight towards it; one
// closer than the bones allow folds it as far as it goes.
void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, Vector3 goal,
                    Vector3 bendHint, float weight);

}  // namespace cs
