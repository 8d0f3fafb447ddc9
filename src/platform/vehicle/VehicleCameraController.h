#pragma once
// On the main camera: a chase view that trails behind and above the car and
// looks at it, and a cockpit view at the car's driver viewpoint. Key C or
// ChangeView() (a UI button) switches between them. The chase view keeps out
// of solid things: a sphere swept from the car towards the wanted place stops
// at the first wall or prop, and the camera sits in front of it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class Transform;

class VehicleCameraController final : public Component {
public:
    CS_COMPONENT(VehicleCameraController)

    enum View { Chase = 0, Cockpit = 1 };
    static constexpr int kViewCount = 2;

    Ref<Transform> followTarget;  // the car
    Ref<Transform> fixedTarget;   // the driver viewpoint inside the car
    float distance = 6.f;         // metres behind the car
    float height = 2.5f;          // metres above the car
    float damping = 4.f;          // 1/s: how fast the chase view catches up
    float lookHeight = 0.8f;      // metres above the car's origin the chase view looks at
    float radius = 0.3f;          // metres of room the camera keeps from solid things
    float minDistance = 1.f;      // metres from the look point it may be pulled in to

    void ChangeView() { SetView((view_ + 1) % kViewCount); }
    void SetView(int view);
    int view() const { return view_; }
    // Puts the chase view straight at its place behind the car, with no
    // easing (the car was just put somewhere else).
    void Snap();

    void LateUpdate() override;

private:
    // How far from the look point the chase view may sit now, given what is
    // in the way: shorter at once, longer again smoothly.
    float ClearDistance(Vector3 pivot, Vector3 wanted, float dt);
    Vector3 ChaseSpot(const Transform& car) const;  // where the chase view wants to be

    int view_ = Chase;
    Vector3 free_{0};       // the smoothed chase position with nothing in the way
    bool hasFree_ = false;  // free_ follows the camera's first place
    float clear_ = -1.f;    // metres the camera may be from the pivot; < 0: not yet known
};

}  // namespace cs
