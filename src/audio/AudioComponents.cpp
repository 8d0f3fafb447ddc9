/*
 * Enters the audio components in the registry and ties named button actions to their methods.
 */
#include "audio/AudioComponents.h"

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "audio/UiClickSound.h"
#include "platform/ui/UiAction.h"

namespace cs {

void RegisterAudioComponents() {
    auto& r = Registry();
    r.Register<MSoundParking>();
    r.Register<MMusic>();
    r.Register<UiClickSound>().Field("clip", &UiClickSound::clip);
    // The cast is unchecked: the action must be given a component of the type it is registered
    // under.
    RegisterUiAction("MSoundParking", "play",
                     [](Component& c) { static_cast<MSoundParking&>(c).play(); });
    RegisterUiAction("MSoundParking", "stop",
                     [](Component& c) { static_cast<MSoundParking&>(c).stop(); });
    RegisterUiAction("MMusic", "play", [](Component& c) { static_cast<MMusic&>(c).play(); });
}

}  // namespace cs
