#pragma once
// The real backend on OpenAL Soft. Open() takes the system's default output;
// OpenLoopback() makes a device that mixes only when told to (Advance), so
// tests can run the real mixer in step with frame time and without a sound
// card. OpenAL's own headers stay inside OpenAlDevice.cpp.
#include <memory>

#include "platform/sound/AudioDevice.h"

namespace cs {

class OpenAlDevice final : public AudioDevice {
public:
    // nullptr when no output device opens (no sound card, CI).
    static std::unique_ptr<OpenAlDevice> Open();
    // nullptr when this OpenAL has no loopback support. `frequency` in Hz.
    static std::unique_ptr<OpenAlDevice> OpenLoopback(int frequency = 44100);
    ~OpenAlDevice() override;

    const char* name() const override;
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
    void SetSpatial(VoiceId voice, bool is3d, float rolloff, float minDistance,
                    float maxDistance) override;
    void SetPosition(VoiceId voice, Vector3 worldPosition) override;
    VoiceState State(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetListener(Vector3 position, Vector3 forward, Vector3 up) override;
    void Advance(double realSeconds) override;

    struct Impl;

private:
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cs
