#pragma once
// On the car's root next to its VehicleController: shows the child
// "Bodywork/BrakeLights" while the driver brakes and "Bodywork/ReverseLights"
// while the car reverses, and hides them otherwise (under the bodywork, so
// they tip with it). The children hold unlit
// glowing faces over the tail lamps, so they read lit in any light.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class GameObject;
class VehicleController;

class VehicleLights final : public Component {
public:
    CS_COMPONENT(VehicleLights)

    struct Lamps {
        bool brake = false;
        bool reverse = false;
        bool operator==(const Lamps&) const = default;
    };
    // What the lamps show for a car that brakes or reverses.
    static Lamps LampsFor(bool braking, bool reversing) { return {braking, reversing}; }
    Lamps lit() const { return lit_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Show(Lamps lamps);
    Ref<VehicleController> vehicle_;
    Ref<GameObject> brake_;
    Ref<GameObject> reverse_;
    Lamps lit_{};
};

}  // namespace cs
