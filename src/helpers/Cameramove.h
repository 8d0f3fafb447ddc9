#pragma once
// Pans its object sideways with the "Horizontal" axis, late in the frame.
// The step is its world right direction taken once more in its own axes, so
// a turned object drifts along its right direction turned again.
#include "platform/core/Component.h"

namespace cs {

class Cameramove : public Component {
public:
    CS_COMPONENT(Cameramove)

    float speed = 0;  // world units per second at full axis

    void LateUpdate() override;
};

}  // namespace cs
