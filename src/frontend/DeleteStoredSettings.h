#pragma once
// The reset of progress: on start it deletes every stored setting (the
// game's keys and those of the platform's packages) and saves at once. It
// sits alone in the Reset scene, which the settings screen opens only after
// the player confirmed; the scene then goes back to the main menu.
//
// The process-wide state a fresh install starts with comes back too: the
// volumes (read again from the profile, which writes their defaults), the
// chosen car and control style, so a car that is locked again is not driven,
// and the energy counter, which starts over as on a first launch.
#include "platform/core/Component.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

class DeleteStoredSettings : public Component {
public:
    CS_COMPONENT(DeleteStoredSettings)

    void Start() override;
};

}  // namespace cs
