/*
 * Each late update works out which lamps the car's state calls for and compares them with the ones
 * last shown, so the two child objects are switched only on a difference.
 */
#include "platform/vehicle/VehicleLights.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {

void VehicleLights::Awake() {
    vehicle_ = GetComponent<VehicleController>();
    if (Transform* t = transform().Find("Bodywork/BrakeLights")) brake_ = &t->gameObject();
    if (Transform* t = transform().Find("Bodywork/ReverseLights")) reverse_ = &t->gameObject();
    // Needed even though lit_ starts as both off: LateUpdate would see no change and leave
    // children that start active showing.
    Show({});
}

void VehicleLights::LateUpdate() {
    const VehicleController* v = vehicle_.get();
    if (!v) return;
    const Lamps want = LampsFor(v->braking(), v->reversing());
    if (want != lit_) Show(want);
}

// Only on a change: a lamp switched every frame would re-register its renderer.
void VehicleLights::Show(Lamps lamps) {
    lit_ = lamps;
    if (GameObject* b = brake_.get()) b->SetActive(lamps.brake);
    if (GameObject* r = reverse_.get()) r->SetActive(lamps.reverse);
}

}  // namespace cs
