/*
 * Keeps a class-wide map from object name to music channel, through which volume changes and stops
 * reach the registered channels. Awake adds an entry and OnDestroy removes it. The map holds Refs,
 * so lookups allow for a channel that is already gone.
 */
#include "audio/MMusic.h"

#include "platform/core/Engine.h"
#include "platform/core/FirstCopy.h"
#include "platform/core/GameObject.h"
#include "platform/sound/AudioSource.h"

namespace cs {

AudioSource* MMusic::source() const {
    return GetComponent<AudioSource>();
}

void MMusic::setVolume(float v) {
    _volume = v;
    for (auto& [name, channel] : musics_)
        if (AudioSource* s = channel ? channel->source() : nullptr) s->volume = v;
}

void MMusic::Awake() {
    if (!KeepFirstCopy(Instance, *this, KeptCopy::GoesWithScene))
        Destroy(&gameObject());  // at the end of the frame; it still registers until then
    if (AudioSource* s = source()) s->volume = _volume;
    const std::string& name = gameObject().name();
    auto it = musics_.find(name);
    // An entry whose channel is gone counts as free and is taken over below.
    if (it != musics_.end() && it->second) return;  // the name is taken: stays unregistered
    musics_[name] = this;
    registeredAs_ = name;
    registered_ = true;
}

void MMusic::OnDestroy() {
    if (!registered_) return;
    // Uses the name kept at registration, and leaves the entry alone if another live channel holds
    // it by now.
    auto it = musics_.find(registeredAs_);
    if (it != musics_.end() && (it->second.Raw() == this || !it->second)) musics_.erase(it);
    registered_ = false;
}

void MMusic::play() {
    if (AudioSource* s = source()) s->Play();
}

MMusic* MMusic::Find(const std::string& name) {
    auto it = musics_.find(name);
    return it == musics_.end() ? nullptr : it->second.get();
}

void MMusic::stop(const std::string& name) {
    if (MMusic* channel = Find(name))
        if (AudioSource* s = channel->source()) s->Stop();
}

void MMusic::stopAll() {
    for (auto& [name, channel] : musics_)
        if (AudioSource* s = channel ? channel->source() : nullptr) s->Stop();
}

}  // namespace cs
