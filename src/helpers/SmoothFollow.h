#pragma once
// Keeps its object at a fixed world offset from a target and looking at it,
// set outright every physics step (no damping): `height` above and
// `distance` along world +z, whatever way the target faces.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cs {

class SmoothFollow : public Component {
public:
    CS_COMPONENT(SmoothFollow)

    Ref<Transform> target;  // none: stays put
    float distance = 10;    // metres along world z
    float height = 5;       // metres along world y

    void Start() override;
    void FixedUpdate() override;

private:
    Vector3 offset{0, 0, 0};
};

}  // namespace cs
