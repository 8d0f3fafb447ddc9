#include "audio/MSoundParking.h"

#include "platform/vehicle/VehicleAudio.h"

namespace cs {

void MSoundParking::setVolume(float v) {
    _volume = v;
    // The car's engine and impact sounds follow the sound-effect volume too.
    VehicleAudio::volumeScale = v;
}

}  // namespace cs
