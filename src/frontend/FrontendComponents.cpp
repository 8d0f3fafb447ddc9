#include "frontend/FrontendComponents.h"

#include "frontend/InputSelector.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterFrontendComponents() {
    Registry()
        .Register<InputSelector>()
        .Field("arrowsInput", &InputSelector::arrowsInput)
        .Field("tiltPanel", &InputSelector::tiltPanel);
}

}  // namespace cs
