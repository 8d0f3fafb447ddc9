/*
 * Enters the sound components in the component registry, tying each public AudioSource setting to
 * a name through a member pointer; its private voice state is not listed.
 */
#include "platform/sound/SoundComponents.h"

#include "platform/serialize/ComponentRegistry.h"
#include "platform/sound/AudioListener.h"
#include "platform/sound/AudioSource.h"

namespace cs {

void RegisterSoundComponents() {
    Registry()
        .Register<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
    // Registered by type alone, with no fields.
    Registry().Register<AudioListener>();
}

}  // namespace cs
