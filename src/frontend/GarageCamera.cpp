#include "frontend/GarageCamera.h"

#include <algorithm>

#include "frontend/GarageParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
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

// The view is set up for a wide screen; an upright one sees less to the
// sides, so the camera stands back until the car fits across it again.
float GarageCamera::StandBack(float aspect) {
    if (aspect <= 0) return 1.f;
    return std::clamp(kWideAspect / aspect, 1.f, kMostStandBack);
}

void GarageCamera::Update() {
    if (!target_ || !garage) return;
    const float t = std::min(1.f, kFollowRate * Time::deltaTime());
    const Vector3 car = garage->currentCar().position;
    Transform& self = transform();
    if (viewOffset != Vector3(0)) {
        const float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) /
                                                        static_cast<float>(Screen::height())
                                                  : 0.f;
        const Vector3 eye = car + lookOffset + (viewOffset - lookOffset) * StandBack(aspect);
        self.setPosition(glm::mix(self.position(), eye, t));
    }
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
