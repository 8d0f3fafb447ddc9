#include "platform/vehicle/VehicleCameraController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace cs {

void VehicleCameraController::SetView(int view) {
    view_ = ((view % kViewCount) + kViewCount) % kViewCount;
}

void VehicleCameraController::LateUpdate() {
    if (Input::GetKeyDown(KeyCode::C)) ChangeView();
    Transform& cam = transform();
    if (view_ == Cockpit && fixedTarget) {
        cam.SetPositionAndRotation(fixedTarget->position(), fixedTarget->rotation());
        return;
    }
    Transform* car = followTarget.get();
    if (!car) return;
    // Behind the car along its heading in the ground plane, so the view does
    // not dip when the car pitches.
    Vector3 back = -car->forward();
    back.y = 0;
    float len = glm::length(back);
    back = len > 1e-4f ? back / len : Vector3(0, 0, -1);
    Vector3 wanted = car->position() + back * distance + Vector3(0, height, 0);
    // Frame-rate independent smoothing: the same share of the gap closes per second.
    float t = 1.f - std::exp(-std::max(damping, 0.f) * Time::deltaTime());
    cam.setPosition(glm::mix(cam.position(), wanted, t));
    cam.LookAt(car->position() + Vector3(0, lookHeight, 0));
}

}  // namespace cs
