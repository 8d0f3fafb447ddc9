#pragma once
// A point the guidance arrow shows on the way to a target, until the car has
// come within `radius` of it: the way round that a level asks for (into a
// yard to turn) rather than the straight line to a bay that cannot be
// entered from here. Placed under the chain's TriggersSystem.
#include "platform/core/Component.h"

namespace cs {

class GuideWaypoint : public Component {
public:
    CS_COMPONENT(GuideWaypoint)

    int forTarget = 0;     // the target it leads to: its place in the chain, from 0
    float radius = 4.f;    // metres: this close, the arrow moves on
    bool reached = false;  // set once the car has been within radius
};

}  // namespace cs
