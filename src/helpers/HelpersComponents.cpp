/*
 * Registers the helper types with the fields that scene data can set by name. Members not listed
 * keep their C++ defaults or are filled at run time, as CharacterMovement does with its garage and
 * controller.
 */
#include "helpers/HelpersComponents.h"

#include "helpers/Cameramove.h"
#include "helpers/CharacterMovement.h"
#include "helpers/IKControl.h"
#include "helpers/MyTestMesh.h"
#include "helpers/SmoothFollow.h"
#include "helpers/UIController.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterHelpersComponents() {
    Registry().Register<Cameramove>().Field("speed", &Cameramove::speed);
    Registry()
        .Register<SmoothFollow>()
        .Field("target", &SmoothFollow::target)
        .Field("distance", &SmoothFollow::distance)
        .Field("height", &SmoothFollow::height);
    Registry().Register<CharacterMovement>().Field("targets", &CharacterMovement::targets);
    // IKControl::Start overwrites both grips when it finds a wheel, so values set through these
    // fields last only without one.
    Registry()
        .Register<IKControl>()
        .Field("ikActive", &IKControl::ikActive)
        .Field("rightHandObj", &IKControl::rightHandObj)
        .Field("leftHandObj", &IKControl::leftHandObj);
    Registry().Register<MyTestMesh>();
    Registry().Register<UIController>();
}

}  // namespace cs
