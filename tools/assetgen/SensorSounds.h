#pragma once
// The parking sensors' sounds under sounds/: the short beep repeated faster
// as a gap closes, and the steady tone it turns into when almost touching.
#include "Track.h"

namespace cs {

class Output;

namespace sound {
Track SensorBeep();
Track SensorTone();
}  // namespace sound

void WriteSensorSounds(Output& out);

}  // namespace cs
