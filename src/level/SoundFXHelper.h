#pragma once
// The level's gameplay clips: a counted hit and a completed target.
#include "platform/core/Component.h"
#include "platform/sound/AudioClip.h"

namespace cs {

class SoundFXHelper : public Component {
public:
    CS_COMPONENT(SoundFXHelper)

    AudioClipRef alertSound;
    AudioClipRef triggerSound;
};

}  // namespace cs
