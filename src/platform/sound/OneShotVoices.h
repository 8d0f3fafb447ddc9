#pragma once
// A small fixed set of voices shared by every source's one-shots. A new
// one-shot takes the voice that finished longest ago; when all are still
// sounding, the oldest is cut, since the newest sound (a hit, a chime) is
// the one the player is waiting to hear.
#include <array>
#include <cstdint>

#include "platform/sound/AudioDevice.h"

namespace cs {

class AudioSource;

class OneShotVoices {
public:
    static constexpr int kCount = 16;

    struct Slot {
        VoiceId voice = 0;
        const AudioSource* owner = nullptr;
        float volumeScale = 1.f;
        uint64_t serial = 0;  // start order: lower is older
    };

    explicit OneShotVoices(AudioDevice& device);
    ~OneShotVoices();
    OneShotVoices(const OneShotVoices&) = delete;
    OneShotVoices& operator=(const OneShotVoices&) = delete;

    // A voice for a new one-shot of `owner`, already stopped; nullptr when the
    // device gave no voices.
    Slot* Acquire(const AudioSource& owner, float volumeScale);
    // Calls f(slot) for each voice `owner` started that may still sound.
    template <class F>
    void ForEachOf(const AudioSource& owner, F&& f) {
        for (Slot& s : slots_)
            if (s.owner == &owner) f(s);
    }
    // Stops the owner's one-shots and forgets the owner (stopped or destroyed).
    void Release(const AudioSource& owner);

private:
    AudioDevice& device_;
    std::array<Slot, kCount> slots_{};
    uint64_t serial_ = 0;
};

}  // namespace cs
