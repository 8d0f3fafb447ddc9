#include "level/SteeringWheel.h"

#include "level/GameMenuParking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace cs {

void SteeringWheel::Awake() {
    tform = &transform();
    controller = transform().root().gameObject().GetComponent<VehicleController>();
}

void SteeringWheel::Update() {
    if (GameMenuParking::Instance &&
        GameMenuParking::Instance->state != GameMenuParking::State::Normal)
        return;
    float s = controller ? controller->steerInput() : 0.f;
    if (inverse) s = 0 - s;
    h = math::MoveTowards(h, s, Time::deltaTime() * 3.f);
    // Angles read back from a rotation are ambiguous past 90 degrees about x
    // (120 reads as 60 with y and z at 180), so the wheel keeps the angles it
    // wrote and reads the transform only when something else turned it.
    if (!wrote_ || tform->localRotation() != written_) rotation = tform->localEulerAngles();
    rotation[static_cast<int>(axis)] = h * 120.f;
    tform->setLocalEulerAngles(rotation);
    written_ = tform->localRotation();
    wrote_ = true;
}

}  // namespace cs
