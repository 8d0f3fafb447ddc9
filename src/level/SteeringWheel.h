#pragma once
// The cockpit's steering wheel: turns with the car's steering input (full
// lock is 120 degrees either way, reached in a third of a second) and names
// the grip points for the driver's hands.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/serialize/FieldCodecFwd.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {

class SteeringWheel : public Component {
public:
    CS_COMPONENT(SteeringWheel)

    enum class Axis { X = 0, Y = 1, Z = 2 };

    Ref<Transform> rightHandObj;
    Ref<Transform> leftHandObj;
    bool inverse = false;
    Axis axis = Axis::X;

    void Awake() override;
    void Update() override;
    float position() const { return h; }

private:
    Ref<VehicleController> controller;
    Vector3 rotation{0, 0, 0};
    float h = 0;
    Ref<Transform> tform;
    // The local rotation the wheel wrote last; while the transform still
    // holds it, `rotation` is kept instead of reading the angles back.
    Quaternion written_{1, 0, 0, 0};
    bool wrote_ = false;
};

// Scene files give the wheel's axis as its number: 0 = x, 1 = y, 2 = z.
template <>
struct EnumReadAsNumber<SteeringWheel::Axis> : std::true_type {};

}  // namespace cs
