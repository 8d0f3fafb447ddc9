#pragma once
// The backend for machines with no sound card, CI and headless runs: no
// output, but every voice keeps the state a real device would report
// (playing, paused, time position moving with real time × pitch, a clip that
// does not loop ending after its length).
#include <vector>

#include "platform/sound/AudioDevice.h"

namespace cs {

class SilentDevice final : public AudioDevice {
public:
    const char* name() const override { return "silent"; }

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetSpatial(VoiceId, bool, float, float, float) override {}
    void SetPosition(VoiceId, Vector3) override {}
    VoiceState State(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetListener(Vector3, Vector3, Vector3) override {}
    void Advance(double realSeconds) override;

    // Gain and pitch of every playing voice, for tests that check what a
    // real device would have been told.
    struct Sounding {
        float gain;
        float pitch;
    };
    std::vector<Sounding> PlayingVoices() const;

private:
    struct Voice {
        bool used = false;
        std::shared_ptr<const AudioClip> clip;
        VoiceState state = VoiceState::Stopped;
        double offset = 0;  // seconds into the clip
        float gain = 1;
        float pitch = 1;
        bool loop = false;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    std::vector<Voice> voices_;  // id = index + 1; freed slots are reused
};

}  // namespace cs
