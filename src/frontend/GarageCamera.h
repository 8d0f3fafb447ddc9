#pragma once
// On the main menu camera: while the garage is open the camera turns toward
// the car shown. It never moves; an invisible look-at point covers the part
// 5 x frame time of its way to the car each frame, so a car change pans
// smoothly. The main menu switches it off at its start and on when the
// garage opens.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace cs {

class GarageParking;

class GarageCamera : public Component {
public:
    CS_COMPONENT(GarageCamera)

    static constexpr float kFollowRate = 5.f;  // per second: share of the way covered

    void Awake() override;
    void Start() override;
    void Update() override;

    const GameObject* target() const { return target_.get(); }

private:
    Ref<GarageParking> garage;  // found when made, or at start if its panel was hidden then
    Ref<GameObject> target_;
};

}  // namespace cs
