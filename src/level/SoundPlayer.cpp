#include "level/SoundPlayer.h"

#include "audio/MSoundParking.h"
#include "platform/core/GameObject.h"

namespace cs {

void SoundPlayer::Awake() {
    Instance = this;
}

void SoundPlayer::Start() {
    au = GetComponent<AudioSource>();
    if (au) au->playOnAwake = false;
}

// A sound asked for before Start (a level lost in its first frame) still
// finds the source instead of being dropped.
AudioSource* SoundPlayer::Source() {
    if (!au) au = GetComponent<AudioSource>();
    return au.get();
}

void SoundPlayer::Play(const AudioClipRef& clip) {
    Play(clip, 1.f);
}

void SoundPlayer::Play(const AudioClipRef& clip, float volume) {
    if (AudioSource* s = Source(); s && clip)
        s->PlayOneShot(clip, MSoundParking::volume() * volume);
}

void SoundPlayer::PlayAtPoint(const AudioClipRef& clip, Vector3 point) {
    PlayAtPoint(clip, 1.f, point);
}

void SoundPlayer::PlayAtPoint(const AudioClipRef& clip, float volume, Vector3 point) {
    if (clip) AudioSource::PlayClipAtPoint(clip, point, MSoundParking::volume() * volume);
}

}  // namespace cs
