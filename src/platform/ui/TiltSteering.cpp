/*
 * Turns sideways tilt into a virtual axis value on each update; engaged_ makes sure the axis is
 * released only if this control had set it.
 */
#include "platform/ui/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace cs {

float TiltSteering::SteerFor(float x) const {
    // asin is undefined beyond 1, which a shaken device can exceed. With the default angles, x =
    // -0.25 is about -14.5 degrees, and (14.5 - 3) / 25 steers about -0.46.
    const float angle = std::asin(std::clamp(x, -1.f, 1.f)) * math::kRad2Deg;
    const float span = std::max(fullLockAngle - deadZone, 0.001f);
    const float amount = std::clamp((std::fabs(angle) - deadZone) / span, 0.f, 1.f);
    return std::copysign(amount, angle);
}

void TiltSteering::Update() {
    const float steer = SteerFor(Input::acceleration().x);
    if (steer != 0) {
        Input::SetVirtualAxis(axis, steer);
        engaged_ = true;
    } else if (engaged_) {
        Input::ClearVirtualAxis(axis);
        engaged_ = false;
    }
}

void TiltSteering::OnDisable() {
    if (engaged_) Input::ClearVirtualAxis(axis);
    engaged_ = false;
}

}  // namespace cs
