#pragma once
// On the main menu camera: while the garage is open the camera turns toward
// the car shown; each frame an invisible look-at point moves a share of
// 5 x frame time of its remaining way to the car, so a car change pans smoothly. With a
// viewpoint set (viewOffset not zero) the camera also glides, at the same
// rate, to that point beside the car shown, so every car fills the view alike
// however far down the hall it stands; without one it only turns. The main
// menu switches it off at its start and on when the garage opens, and sends
// it home (ReturnHome) when the garage closes, so the menu is drawn over the
// car park it was made for.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class GarageParking;

class GarageCamera : public Component {
public:
    CS_COMPONENT(GarageCamera)

    static constexpr float kFollowRate = 5.f;  // per second: share of the way covered
    // The viewpoint suits a screen this wide (width / height) or wider; on a
    // narrower one the camera stands back along its line of sight, at most
    // this many times as far.
    static constexpr float kWideAspect = 1.f;
    static constexpr float kMostStandBack = 2.f;
    static float StandBack(float aspect);

    // Where the camera stands, from the car shown (metres, world axes), on a
    // wide screen; zero: the camera keeps its own place and only turns.
    Vector3 viewOffset{0};
    // The point looked at, from the car shown (metres, world axes).
    Vector3 lookOffset{0};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Switches the camera off and puts it back where the scene placed it,
    // so the garage opens again from the menu's own view.
    void ReturnHome();

    const GameObject* target() const { return target_.get(); }

private:
    Ref<GarageParking> garage;  // found when made, or at start if its panel was hidden then
    Ref<GameObject> target_;
    Vector3 homePosition_{0};
    Quaternion homeRotation_{1, 0, 0, 0};
};

}  // namespace cs
