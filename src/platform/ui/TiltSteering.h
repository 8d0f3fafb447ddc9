#pragma once
// Steering by tilting the device: the sideways share of gravity
// (Input::acceleration().x, in g) gives the tilt angle; inside the dead zone
// the car goes straight, at fullLockAngle and beyond it is at full lock.
// Inside the dead zone the control lets go of the axis, so the arrow keys of
// a desktop still steer.
#include <string>

#include "platform/core/Component.h"

namespace cs {

class TiltSteering final : public Component {
public:
    CS_COMPONENT(TiltSteering)

    std::string axis = "Horizontal";
    float deadZone = 3.f;        // degrees of tilt that still mean straight ahead
    float fullLockAngle = 28.f;  // degrees of tilt for full lock

    // The axis value for a sideways gravity share x (g): -1 ... 1.
    float SteerFor(float x) const;

    void Update() override;
    void OnDisable() override;

private:
    bool engaged_ = false;  // the virtual axis is set by this control
};

}  // namespace cs
