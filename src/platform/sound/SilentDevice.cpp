/*
 * Imitates a sound device by bookkeeping alone. Play, Pause, Resume and Stop move a voice between
 * three states, and Advance moves the offsets of playing voices and ends or wraps their clips.
 * Nothing changes with time unless Advance is called. Calls with an unknown or freed id do
 * nothing.
 */
#include "platform/sound/SilentDevice.h"

#include <cmath>

#include "platform/sound/AudioClip.h"

namespace cs {

SilentDevice::Voice* SilentDevice::Find(VoiceId voice) {
    if (voice == 0 || voice > voices_.size() || !voices_[voice - 1].used) return nullptr;
    return &voices_[voice - 1];
}

const SilentDevice::Voice* SilentDevice::Find(VoiceId voice) const {
    // The cast is harmless because the other Find changes nothing; it only hands out a pointer,
    // which is const again here.
    return const_cast<SilentDevice*>(this)->Find(voice);
}

VoiceId SilentDevice::CreateVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].used) {
            voices_[i] = Voice{};
            voices_[i].used = true;
            // Ids start at 1, which leaves 0 to mean no voice.
            return static_cast<VoiceId>(i + 1);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().used = true;
    return static_cast<VoiceId>(voices_.size());
}

void SilentDevice::DestroyVoice(VoiceId voice) {
    // Resetting the slot also drops its hold on the clip and leaves it stopped, so Advance and
    // PlayingVoices pass over it.
    if (Voice* v = Find(voice)) *v = Voice{};
}

void SilentDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Voice* v = Find(voice)) {
        v->clip = std::move(clip);
        // A new clip never inherits the old one's progress; Play must be called again.
        v->state = VoiceState::Stopped;
        v->offset = 0;
    }
}

void SilentDevice::Play(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->offset = 0;
        // Like a real device, a voice without a clip has nothing to play.
        v->state = v->clip ? VoiceState::Playing : VoiceState::Stopped;
    }
}

void SilentDevice::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = VoiceState::Stopped;
        v->offset = 0;
    }
}

void SilentDevice::Pause(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void SilentDevice::Resume(VoiceId voice) {
    if (Voice* v = Find(voice); v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

void SilentDevice::SetGain(VoiceId voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = gain;
}

void SilentDevice::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) v->pitch = pitch;
}

void SilentDevice::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

VoiceState SilentDevice::State(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->state : VoiceState::Stopped;
}

double SilentDevice::Offset(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->offset : 0.0;
}

std::vector<SilentDevice::Sounding> SilentDevice::PlayingVoices() const {
    std::vector<Sounding> out;
    for (const Voice& v : voices_)
        if (v.state == VoiceState::Playing) out.push_back({v.gain, v.pitch});
    return out;
}

void SilentDevice::Advance(double realSeconds) {
    // A hair of tolerance so a clip ends (or wraps) in the frame a real mixer
    // does, despite rounding in the sum of frame times.
    constexpr double kEpsilon = 1e-9;
    for (Voice& v : voices_) {
        if (v.state != VoiceState::Playing) continue;
        // The clip cannot be null here, since Play enters Playing only with one and SetClip stops
        // the voice.
        double length = v.clip->frames() / static_cast<double>(v.clip->frequency());
        // Pitch scales the clock: at pitch 2, a frame of 0.1 s moves 0.2 s through the clip.
        v.offset += realSeconds * v.pitch;
        if (v.offset + kEpsilon < length) continue;
        if (v.loop) {
            // For a clip of 1 s, an offset of 1.1 wraps to 0.1, keeping the overshoot so that
            // loops stay in time. An offset of 0.9999999995 counts as the end, and the tiny
            // remainder is set to 0.
            v.offset = std::fmod(v.offset + kEpsilon, length);
            if (v.offset < kEpsilon) v.offset = 0;
        } else {
            v.state = VoiceState::Stopped;
            v.offset = 0;
        }
    }
}

}  // namespace cs
