#pragma once
// The sound subsystem of the frame. It owns the audio backend: OpenAL's
// default device, or the silent backend when none opens or the run asks for
// silence (headless runs, tests). After LateUpdate each frame it moves the
// ear to the active AudioListener, pushes the settings that changed on
// playing sources, lets the backend's clock run, and removes the temporary
// sources of PlayClipAtPoint whose clip has ended.
//
//   SoundSystem sound({.silent = args.headless});
//   engine.AddSubsystem(&sound);
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/OneShotVoices.h"

namespace cs {

class AudioSource;

struct SoundOptions {
    bool silent = false;  // never open a device
};

// OpenAL's default device, else (logged) the silent backend. Any thread may
// open it (the game opens it while its window opens); the frames use it on
// the main thread.
std::unique_ptr<AudioDevice> OpenAudioDevice(const SoundOptions& options);

class SoundSystem final : public EngineSubsystem {
public:
    // Sources reach the running engine's sound system (FindSubsystem<SoundSystem>());
    // without one they stay silent and stopped.
    explicit SoundSystem(SoundOptions options = {});
    explicit SoundSystem(std::unique_ptr<AudioDevice> device);
    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    AudioDevice& device() { return *device_; }
    bool silent() const { return silent_; }

    SubsystemPhase phase() const override { return SubsystemPhase::Sound; }
    void Render() override;
    // One frame of sound work for `realSeconds` of real time.
    void Update(double realSeconds);

private:
    friend class AudioSource;

    void Attach(AudioSource& source);
    void Detach(AudioSource& source);
    OneShotVoices& oneShots() { return *oneShots_; }
    void SyncListener();

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<OneShotVoices> oneShots_;
    std::vector<AudioSource*> sources_;  // sources holding voices
    bool silent_ = false;
    const void* listener_ = nullptr;
    uint64_t listenerVersion_ = ~0ull;
};

}  // namespace cs
