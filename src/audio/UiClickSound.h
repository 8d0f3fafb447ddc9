#pragma once
// The click of a screen's buttons: every button below this object (hidden
// panels included) plays `clip` once when clicked. It plays through the
// sound-effect channel on the same object, so clicks follow the sound-effect
// volume like every other effect.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/sound/AudioClip.h"

namespace cs {

class Button;

class UiClickSound : public Component {
public:
    CS_COMPONENT(UiClickSound)

    AudioClipRef clip;

    // Listens to the buttons below this object; buttons made later (a level
    // grid built on start) are picked up by calling it again.
    void Listen();

    void Start() override { Listen(); }
    void OnDestroy() override;

private:
    void Click();
    struct Subscription {
        Ref<Button> button;
        Event<>::Id id;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace cs
