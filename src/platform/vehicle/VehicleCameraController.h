#pragma once
// On the main camera: a chase view that trails behind and above the car and
// looks at it, and a cockpit view at the car's driver viewpoint. Key C or
// ChangeView() (a UI button) switches between them.
#include "platform/core/Component.h"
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

    void ChangeView() { SetView((view_ + 1) % kViewCount); }
    void SetView(int view);
    int view() const { return view_; }

    void LateUpdate() override;

private:
    int view_ = Chase;
};

}  // namespace cs
