#pragma once
// Plays the level's one-shot sounds at the sound-effect volume. One-shots on
// its source mix; none cuts another.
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
