#pragma once
// The on-screen guidance arrow: turns smoothly towards the active target as
// seen from the car (drawn pointing up at rotation zero). A new target is
// pointed at at once: the arrow never lingers on a bay already done.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cs {

class Pointer : public Component {
public:
    CS_COMPONENT(Pointer)

    Ref<Transform> tform;  // the arrow image's rectangle

    void SetAngle(const Transform& player, Transform& target);
    // Signed angle in degrees (-180 ... 180) from v1 to v2 about the normal n.
    static float AngleSigned(Vector3 v1, Vector3 v2, Vector3 n);

private:
    Ref<Transform> aimedAt_;  // the target of the last call
};

}  // namespace cs
