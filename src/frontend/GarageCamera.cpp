#include "frontend/GarageCamera.h"

#include <algorithm>

#include "frontend/GarageParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace cs {

void GarageCamera::Awake() {
    garage = FindObjectOfType<GarageParking>();
}

void GarageCamera::Start() {
    // The garage may sit in a panel that was hidden when the camera was made.
    if (!garage) garage = FindObjectOfType<GarageParking>();
    target_ = CreateGameObject("GarageCameraTarget");
    target_->transform().setPosition(transform().position());
}

void GarageCamera::Update() {
    if (!target_ || !garage) return;
    const float t = std::min(1.f, kFollowRate * Time::deltaTime());
    Transform& look = target_->transform();
    look.setPosition(glm::mix(look.position(), garage->currentCar().position, t));
    transform().LookAt(look.position());
}

}  // namespace cs
