/*
 * Fixes the offset in Start, so later changes to height or distance have no effect.
 */
#include "helpers/SmoothFollow.h"

namespace cs {

void SmoothFollow::Start() {
    offset = Vector3(0, height, distance);
}

void SmoothFollow::FixedUpdate() {
    Transform* t = target.get();
    if (!t) return;
    // With the default fields, a target at (2, 0, 3) puts this object at (2, 5, 13).
    transform().setPosition(t->position() + offset);
    transform().LookAt(*t);
}

}  // namespace cs
