/*
 * Shares a fixed pool of device voices among the one-shots of many sources. Acquire picks and
 * stops a slot but leaves its clip and settings to the caller; Release gives an owner's slots
 * back. The device must outlive the pool.
 */
#include "platform/sound/OneShotVoices.h"

namespace cs {

OneShotVoices::OneShotVoices(AudioDevice& device) : device_(device) {
    for (Slot& s : slots_) s.voice = device_.CreateVoice();
}

OneShotVoices::~OneShotVoices() {
    for (Slot& s : slots_)
        if (s.voice) device_.DestroyVoice(s.voice);
}

OneShotVoices::Slot* OneShotVoices::Acquire(const AudioSource& owner, float volumeScale) {
    Slot* finished = nullptr;
    Slot* oldest = nullptr;
    for (Slot& s : slots_) {
        if (!s.voice) continue;
        if (!oldest || s.serial < oldest->serial) oldest = &s;
        // A paused one-shot is not idle. Unused slots have serial 0 and go first; with serials 1
        // to 16 all busy, the next call cuts 1 and renumbers it 17.
        bool idle = !s.owner || device_.State(s.voice) == VoiceState::Stopped;
        if (idle && (!finished || s.serial < finished->serial)) finished = &s;
    }
    Slot* slot = finished ? finished : oldest;
    if (!slot) return nullptr;
    device_.Stop(slot->voice);
    slot->owner = &owner;
    slot->volumeScale = volumeScale;
    slot->serial = ++serial_;
    return slot;
}

void OneShotVoices::Release(const AudioSource& owner) {
    for (Slot& s : slots_) {
        if (s.owner != &owner) continue;
        device_.Stop(s.voice);
        s.owner = nullptr;
    }
}

}  // namespace cs
