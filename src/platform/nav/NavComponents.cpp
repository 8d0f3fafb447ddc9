/*
 * Adds the walking character component to the shared registry, tying each field name to the public
 * member it fills.
 */
#include "platform/nav/NavComponents.h"

#include "platform/nav/AICharacterControl.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterNavComponents() {
    Registry()
        .Register<AICharacterControl>()
        .Field("target", &AICharacterControl::target)
        .Field("speed", &AICharacterControl::speed)
        .Field("turnSpeed", &AICharacterControl::turnSpeed);
}

}  // namespace cs
