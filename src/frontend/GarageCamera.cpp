#include "frontend/GarageCamera.h"

#include <algorithm>

#include "frontend/GarageParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace cs {

void GarageCamera::Awake() {
    garage = FindObjectOfType<GarageParking>();
    homePosition_ = transform().position();
    homeRotation_ = transform().rotation();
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
    const Vector3 car = garage->currentCar().position;
    Transform& self = transform();
    if (viewOffset != Vector3(0)) self.setPosition(glm::mix(self.position(), car + viewOffset, t));
    Transform& look = target_->transform();
    look.setPosition(glm::mix(look.position(), car + lookOffset, t));
    self.LookAt(look.position());
}

void GarageCamera::ReturnHome() {
    setEnabled(false);
    transform().setPosition(homePosition_);
    transform().setRotation(homeRotation_);
    if (target_) target_->transform().setPosition(homePosition_);
}

}  // namespace cs
