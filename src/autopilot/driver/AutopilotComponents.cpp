/*
 * Adds Autopilot to the registry with four tuning fields under string keys; each key is bound to
 * its member here, so both must be kept in step.
 */
#include "autopilot/driver/AutopilotComponents.h"

#include "autopilot/driver/Autopilot.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterAutopilotComponents() {
    Registry()
        .Register<Autopilot>()
        .Field("replanDistance", &Autopilot::replanDistance)
        .Field("replanHeading", &Autopilot::replanHeading)
        .Field("stuckSeconds", &Autopilot::stuckSeconds)
        .Field("maxPlansPerTarget", &Autopilot::maxPlansPerTarget);
}

}  // namespace cs
