#pragma once
// On a parking target: it counts only with the car driven in nose first.
// A bay opens towards its own -z, so a car that drove straight in faces the
// bay's +z; the car's forward must lie within `tolerance` degrees of that,
// seen from above. Without this rule a bay counts either way round.
#include "platform/core/Component.h"

namespace cs {

class Transform;

class NoseInRule : public Component {
public:
    CS_COMPONENT(NoseInRule)

    float tolerance = 45.f;  // degrees either side of the bay's forward

    // True when `car` faces into the bay closely enough.
    bool Admits(const Transform& car) const;
};

}  // namespace cs
