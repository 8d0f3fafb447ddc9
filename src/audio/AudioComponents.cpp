/*
 * Makes the sound components known to the registry and binds button actions to them; "play" is
 * registered for both channel classes, so the name alone is ambiguous.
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
    RegisterUiAction("play", &MSoundParking::play);
    RegisterUiAction("stop", &MSoundParking::stop);
    RegisterUiAction("play", &MMusic::play);
}

}  // namespace cs
