#pragma once
// The settings screen's sound controls: a slider and an on/off toggle each
// for the sound-effect and the music volume. The volumes are kept in the
// player profile and applied to the two audio volumes; "off" is volume 0,
// and a toggle turns any volume above 0 off and 0 back to full volume 1.
// The screen reads the profile once, on start.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/Slider.h"

namespace cs {

class SoundSettings : public Component {
public:
    CS_COMPONENT(SoundSettings)

    Ref<Slider> musicVolume;
    Ref<Slider> soundVolume;
    Ref<GameObject> soundOn;   // shown while the sound-effect volume is above 0
    Ref<GameObject> soundOff;  // shown while it is 0
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;

    void Start() override;

    // Bound to the toggle buttons.
    void Sound();
    void Music();
    // Bound to the sliders' change events.
    void SoundSlider_OnUpdate();
    void MusicSlider_OnUpdate();

private:
    void ShowIndicators();
};

}  // namespace cs
