#pragma once
// Plays the level's one-shot sounds at the sound-effect volume. Its source is
// a sound-effect channel (an MSoundParking beside it), so the volume reaches
// its one-shots through the source, also while they sound. One-shots on its
// source mix; none cuts another. A sound at a point takes the volume it
// starts with.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"

namespace cs {

class SoundPlayer : public Component {
public:
    CS_COMPONENT(SoundPlayer)

    static inline Ref<SoundPlayer> Instance;

    void Awake() override;
    void Start() override;

    void Play(const AudioClipRef& clip);
    void Play(const AudioClipRef& clip, float volume);
    void PlayAtPoint(const AudioClipRef& clip, Vector3 point);
    void PlayAtPoint(const AudioClipRef& clip, float volume, Vector3 point);

private:
    AudioSource* Source();
    Ref<AudioSource> au;
};

}  // namespace cs
