#pragma once
// Watches a replayed drive: the camera circles the car slowly, a little
// above it and looking at it, so the player sees the park from all sides.
// The circle follows the game's clock, so a replay looks the same each time.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class ReplayCamera : public Component {
public:
    CS_COMPONENT(ReplayCamera)

    Ref<Transform> target;
    float distance = 7.f;  // metres from the car, across the ground
    float height = 3.f;    // metres above it
    float degreesPerSecond = 12.f;
    float startAngle = 200.f;  // degrees round from the car's nose: behind and to its left

    void LateUpdate() override;
};

}  // namespace cs
