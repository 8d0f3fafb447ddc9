/*
 * Runs the sound work of a frame and keeps the list of sources that hold voices. Sources enter
 * through Attach and leave through Detach, which also gives back their voices. Update places the
 * ear, syncs the sources, advances the device and then clears away finished temporary sources.
 */
#include "platform/sound/SoundSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/sound/AudioListener.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/OpenAlDevice.h"
#include "platform/sound/SilentDevice.h"

namespace cs {

std::unique_ptr<AudioDevice> OpenAudioDevice(const SoundOptions& options) {
    if (!options.silent) {
        if (auto device = OpenAlDevice::Open()) return device;
        Log::Info("SOUND: no audio device opened, sound is silent");
    }
    return std::make_unique<SilentDevice>();
}

SoundSystem::SoundSystem(SoundOptions options) : SoundSystem(OpenAudioDevice(options)) {}

// A null device becomes the silent one. device_ is declared before oneShots_, so it exists when
// the pool takes its voices and outlives the pool on destruction.
SoundSystem::SoundSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<SilentDevice>()),
      oneShots_(std::make_unique<OneShotVoices>(*device_)),
      silent_(dynamic_cast<SilentDevice*>(device_.get()) != nullptr) {}

SoundSystem::~SoundSystem() {
    // Sources that outlive us forget their voices; they bind again on their next play.
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->voice_ = 0;
        s->voiceClip_ = nullptr;
    }
    sources_.clear();
}

void SoundSystem::Render() {
    if (const Engine* engine = Engine::current()) Update(engine->time().unscaledDeltaTime);
}

void SoundSystem::Attach(AudioSource& source) {
    source.system_ = this;
    source.systemIndex_ = sources_.size();
    sources_.push_back(&source);
}

void SoundSystem::Detach(AudioSource& source) {
    size_t i = source.systemIndex_;
    // Checked because a source that was never attached has index 0 too. Removal moves the last
    // entry into the gap: detaching A from A, B, C leaves C, B, with C's index set to 0.
    if (i < sources_.size() && sources_[i] == &source) {
        sources_[i] = sources_.back();
        sources_[i]->systemIndex_ = i;
        sources_.pop_back();
    }
    oneShots_->Release(source);
    if (source.voice_) device_->DestroyVoice(source.voice_);
    source.system_ = nullptr;
    source.voice_ = 0;
    source.voiceClip_ = nullptr;
}

void SoundSystem::SyncListener() {
    AudioListener* l = AudioListener::active();
    // Without a listener the ear stays where it last was.
    if (!l) return;
    Transform& t = l->transform();
    // Both are compared, since another listener's transform may have the same version number.
    // listener_ is never dereferenced, so it may outlive its object.
    if (l == listener_ && t.version() == listenerVersion_) return;
    listener_ = l;
    listenerVersion_ = t.version();
    device_->SetListener(t.position(), t.forward(), t.up());
}

void SoundSystem::Update(double realSeconds) {
    SyncListener();
    for (AudioSource* s : sources_) s->Sync();
    device_->Advance(realSeconds);
    for (AudioSource* s : sources_) {
        // Tested after Advance, so a clip that ends in this frame is seen now; a paused source is
        // kept.
        if (s->removeWhenDone_ && !s->isPlaying() && !s->isPaused()) {
            s->removeWhenDone_ = false;  // Destroy is deferred; ask once
            Destroy(&s->gameObject());
        }
    }
}

}  // namespace cs
