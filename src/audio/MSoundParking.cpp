#include "audio/MSoundParking.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/sound/AudioSource.h"
#include "platform/vehicle/VehicleAudio.h"

namespace cs {
namespace {

void Forget(std::vector<Ref<MSoundParking>>& list, const MSoundParking* channel) {
    std::erase_if(list,
                  [channel](const Ref<MSoundParking>& r) { return !r || r.get() == channel; });
}

}  // namespace

AudioSource* MSoundParking::source() const {
    return GetComponent<AudioSource>();
}

void MSoundParking::setVolume(float v) {
    _volume = v;
    // The car's engine and impact sounds follow the sound-effect volume too.
    VehicleAudio::volumeScale = v;
    for (const Ref<MSoundParking>& channel : sounds_)
        if (AudioSource* s = channel ? channel->source() : nullptr) s->volume = v;
}

void MSoundParking::Awake() {
    if (AudioSource* s = source()) s->volume = _volume;
    if (std::find(sounds_.begin(), sounds_.end(), this) == sounds_.end())
        sounds_.emplace_back(this);
}

void MSoundParking::OnDestroy() {
    Forget(sounds_, this);
    Forget(soundsResume_, this);
}

void MSoundParking::play() {
    if (AudioSource* s = source()) s->Play();
}

void MSoundParking::stop() {
    if (AudioSource* s = source()) s->Stop();
}

MSoundParking* MSoundParking::Find(const std::string& name) {
    for (const Ref<MSoundParking>& channel : sounds_)
        if (channel && channel->gameObject().name() == name) return channel.get();
    return nullptr;
}

void MSoundParking::stop(const std::string& name) {
    if (MSoundParking* channel = Find(name)) channel->stop();
}

void MSoundParking::stopAll() {
    for (const Ref<MSoundParking>& channel : sounds_)
        if (channel) channel->stop();
}

void MSoundParking::pauseAll() {
    for (const Ref<MSoundParking>& channel : sounds_) {
        AudioSource* s = channel ? channel->source() : nullptr;
        if (!s || !s->isPlaying()) continue;
        s->Pause();
        soundsResume_.push_back(channel);
    }
}

// Continues each paused channel where it stopped rather than from the start.
void MSoundParking::resumeAll() {
    for (const Ref<MSoundParking>& channel : soundsResume_)
        if (AudioSource* s = channel ? channel->source() : nullptr) s->UnPause();
    soundsResume_.clear();
}

}  // namespace cs
