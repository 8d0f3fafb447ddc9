/*
 * Sets the camera's place on the circle from the car and the clock alone, keeping nothing between
 * frames.
 */
#include "level/ReplayCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace cs {

void ReplayCamera::LateUpdate() {
    const Transform* car = target.get();
    if (!car) return;
    const Vector3 at = car->position();
    // At time 0 and car yaw 0, 200 degrees gives 2.4 m left, 6.6 m behind.
    const float yaw = car->eulerAngles().y + startAngle + degreesPerSecond * Time::time();
    const float rad = yaw * math::kDeg2Rad;
    Transform& t = transform();
    t.setPosition(at + Vector3(std::sin(rad) * distance, height, std::cos(rad) * distance));
    t.LookAt(at + Vector3(0, 0.6f, 0));
}

}  // namespace cs
