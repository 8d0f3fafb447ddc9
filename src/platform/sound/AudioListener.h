#pragma once
// The ear of the scene; the sound system places it at this component's
// transform each frame it moved. The main camera carries one. With several
// enabled, the one enabled first hears.
#include <vector>

#include "platform/core/Component.h"

namespace cs {

class AudioListener : public Component {
public:
    CS_COMPONENT(AudioListener)

    // The listener that hears in the running engine's scene (the first
    // enabled), or nullptr.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;
    ~AudioListener() override;
};

}  // namespace cs
