#include "platform/sound/AudioListener.h"

#include <algorithm>

namespace cs {

std::vector<AudioListener*>& AudioListener::Enabled() {
    static std::vector<AudioListener*> enabled;
    return enabled;
}

void AudioListener::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

AudioListener::~AudioListener() {
    std::erase(Enabled(), this);
}

}  // namespace cs
