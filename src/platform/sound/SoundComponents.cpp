#include "platform/sound/SoundComponents.h"

#include "platform/serialize/ComponentRegistry.h"
#include "platform/sound/AudioListener.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/VehicleAudio.h"

namespace cs {

void RegisterSoundComponents() {
    Registry()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
    Registry().Register<AudioListener>("AudioListener");
    Registry()
        .Register<VehicleAudio>("VehicleAudio")
        .Field("engineClip", &VehicleAudio::engineClip)
        .Field("impactClip", &VehicleAudio::impactClip)
        .Field("idlePitch", &VehicleAudio::idlePitch)
        .Field("maxPitch", &VehicleAudio::maxPitch)
        .Field("pitchResponse", &VehicleAudio::pitchResponse)
        .Field("idleVolume", &VehicleAudio::idleVolume)
        .Field("maxVolume", &VehicleAudio::maxVolume)
        .Field("fullVolumeSpeed", &VehicleAudio::fullVolumeSpeed)
        .Field("minImpactSpeed", &VehicleAudio::minImpactSpeed)
        .Field("fullImpactSpeed", &VehicleAudio::fullImpactSpeed);
}

}  // namespace cs
