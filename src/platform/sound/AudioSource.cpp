/*
 * Plays a component's clip on one voice of its own and overlapping one-shots on voices from the
 * sound system's shared pool. Nothing is claimed until Play or PlayOneShot calls Bind; until then
 * system_ is null and the other calls do nothing or report silence. Sync compares the public
 * fields with applied_ and sends the device only what changed, to the own voice and the source's
 * one-shots alike. Disabling stops the sound, while OnDestroy and the destructor detach from the
 * system.
 */
#include "platform/sound/AudioSource.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sound/SoundSystem.h"

namespace cs {

// Pitch outside this range is clamped alike on every backend.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.f;

AudioSource::~AudioSource() {
    Release();
}

float AudioSource::Gain() const {
    return std::clamp(volume, 0.f, 1.f);
}
float AudioSource::Pitch() const {
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

// system_ doubles as the "already bound" flag. Callers use it straight after a true result, so
// Attach has to leave it set.
bool AudioSource::Bind() {
    if (system_) return true;
    SoundSystem* s = FindSubsystem<SoundSystem>();
    if (!s) return false;
    voice_ = s->device().CreateVoice();
    // Nothing has been sent to the new voice yet, so the records of its clip and settings start
    // afresh; stale ones would make Play and Sync skip calls it needs.
    voiceClip_ = nullptr;
    applied_ = Applied{};
    s->Attach(*this);
    return true;
}

void AudioSource::Release() {
    if (system_) system_->Detach(*this);
}

// Sends every setting without comparing, because a pooled voice may still hold those of its
// previous use and applied_ does not describe it.
void AudioSource::ApplyTo(VoiceId voice, float gain) const {
    AudioDevice& d = system_->device();
    d.SetGain(voice, gain);
    d.SetPitch(voice, Pitch());
    d.SetSpatial(voice, Is3d(), std::clamp(spatialBlend, 0.f, 1.f), minDistance, maxDistance);
    if (Is3d()) d.SetPosition(voice, transform().position());
}

void AudioSource::Sync() {
    if (!system_) return;
    AudioDevice& d = system_->device();
    OneShotVoices& shots = system_->oneShots();
    float gain = Gain();
    float rate = Pitch();
    // The clamped values are compared, so moving volume from 1.2 to 1.5 sends nothing. One-shots
    // keep their own scale: volume 0.5 with a scale of 0.4 gives 0.2.
    if (gain != applied_.gain) {
        d.SetGain(voice_, gain);
        shots.ForEachOf(*this,
                        [&](OneShotVoices::Slot& s) { d.SetGain(s.voice, gain * s.volumeScale); });
        applied_.gain = gain;
    }
    if (rate != applied_.pitch) {
        d.SetPitch(voice_, rate);
        shots.ForEachOf(*this, [&](OneShotVoices::Slot& s) { d.SetPitch(s.voice, rate); });
        applied_.pitch = rate;
    }
    // Only the own voice follows `loop`; one-shots are set not to loop when they start.
    if (loop != applied_.loop) {
        d.SetLoop(voice_, loop);
        applied_.loop = loop;
    }
    bool spatialChanged = spatialBlend != applied_.blend || minDistance != applied_.minDistance ||
                          maxDistance != applied_.maxDistance;
    if (spatialChanged) {
        float rolloff = std::clamp(spatialBlend, 0.f, 1.f);
        d.SetSpatial(voice_, Is3d(), rolloff, minDistance, maxDistance);
        shots.ForEachOf(*this, [&](OneShotVoices::Slot& s) {
            d.SetSpatial(s.voice, Is3d(), rolloff, minDistance, maxDistance);
        });
        applied_.blend = spatialBlend;
        applied_.minDistance = minDistance;
        applied_.maxDistance = maxDistance;
    }
    // A 2D source returns without noting the transform version. When it later turns 3D,
    // spatialChanged forces the position out even if the version matches the last one sent.
    if (!Is3d()) return;
    uint64_t version = transform().version();
    if (!spatialChanged && version == applied_.transformVersion) return;
    Vector3 p = transform().position();
    d.SetPosition(voice_, p);
    shots.ForEachOf(*this, [&](OneShotVoices::Slot& s) { d.SetPosition(s.voice, p); });
    applied_.transformVersion = version;
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled() || !Bind()) return;
    // Settings go out before the start, so the first moment of sound already has the current
    // volume, pitch and position.
    Sync();
    AudioDevice& d = system_->device();
    // SetClip is needed only when the clip changed, since the device's Play rewinds by itself.
    // Comparing bare addresses works because the voice keeps its clip alive, so a new clip cannot
    // take the same address meanwhile.
    if (voiceClip_ != clip.get()) {
        d.SetClip(voice_, clip);
        voiceClip_ = clip.get();
    }
    d.Play(voice_);
}

// One-shots are given back to the pool, not just halted, so UnPause cannot bring them back.
void AudioSource::Stop() {
    if (!system_) return;
    system_->device().Stop(voice_);
    system_->oneShots().Release(*this);
}

void AudioSource::Pause() {
    if (!system_) return;
    AudioDevice& d = system_->device();
    d.Pause(voice_);
    system_->oneShots().ForEachOf(*this, [&](OneShotVoices::Slot& s) { d.Pause(s.voice); });
}

void AudioSource::UnPause() {
    if (!system_) return;
    AudioDevice& d = system_->device();
    d.Resume(voice_);
    system_->oneShots().ForEachOf(*this, [&](OneShotVoices::Slot& s) { d.Resume(s.voice); });
}

// True if the own voice or any one-shot is playing. It can hold together with isPaused: after
// Pause, a new PlayOneShot plays while the main voice stays paused.
bool AudioSource::isPlaying() const {
    if (!system_) return false;
    AudioDevice& d = system_->device();
    bool playing = d.State(voice_) == VoiceState::Playing;
    system_->oneShots().ForEachOf(*this, [&](OneShotVoices::Slot& s) {
        playing = playing || d.State(s.voice) == VoiceState::Playing;
    });
    return playing;
}

bool AudioSource::isPaused() const {
    if (!system_) return false;
    AudioDevice& d = system_->device();
    bool paused = d.State(voice_) == VoiceState::Paused;
    system_->oneShots().ForEachOf(*this, [&](OneShotVoices::Slot& s) {
        paused = paused || d.State(s.voice) == VoiceState::Paused;
    });
    return paused;
}

// Follows the own voice only; with just one-shots running it stays 0.
float AudioSource::time() const {
    return system_ ? static_cast<float>(system_->device().Offset(voice_)) : 0.f;
}

int AudioSource::playingOneShots() const {
    if (!system_) return 0;
    AudioDevice& d = system_->device();
    int n = 0;
    // Each comparison adds 0 or 1, so paused and finished one-shots are not counted.
    system_->oneShots().ForEachOf(
        *this, [&](OneShotVoices::Slot& s) { n += d.State(s.voice) == VoiceState::Playing; });
    return n;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled() || !Bind()) return;
    // Brings applied_ up to date before the new voice gets the same values from ApplyTo. The next
    // Sync can then rightly skip that voice unless a field changes again.
    Sync();
    // A negative scale becomes silence. The scale is handed to the slot so that Sync can work out
    // the gain again when the volume changes.
    volumeScale = std::max(volumeScale, 0.f);
    OneShotVoices::Slot* slot = system_->oneShots().Acquire(*this, volumeScale);
    // With no slot to be had, the sound is dropped without a message.
    if (!slot) return;
    AudioDevice& d = system_->device();
    d.SetClip(slot->voice, oneShot);
    d.SetLoop(slot->voice, false);
    ApplyTo(slot->voice, Gain() * volumeScale);
    d.Play(slot->voice);
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, Vector3 point, float volume) {
    if (!clip) return;
    GameObject* go = CreateGameObject("One shot audio");
    go->transform().setPosition(point);
    auto* source = go->AddComponent<AudioSource>();
    // Switched off before the clip is assigned, so OnEnable cannot start the sound, whenever it
    // runs; the explicit Play below does so once position, volume and blend are set.
    source->playOnAwake = false;
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.f;
    source->Play();
    // If nothing started, for instance because there is no sound system, the object would have no
    // end of playback to wait for, so it is destroyed here.
    if (source->isPlaying())
        source->removeWhenDone_ = true;
    else
        Destroy(go);
}

void AudioSource::OnEnable() {
    // Runs on every enable, so switching a source off and on starts its clip again from the
    // beginning.
    if (playOnAwake && clip) Play();
}

// A disabled source falls silent, one-shots included.
void AudioSource::OnDisable() {
    // The voice stays bound while disabled, so enabling again does not need a new one; it is given
    // up in Release.
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

}  // namespace cs
