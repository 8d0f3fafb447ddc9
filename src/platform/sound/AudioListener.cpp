#include "platform/sound/AudioListener.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace cs {
namespace {
// The enabled listeners of a component's scene, in the order they were enabled.
std::vector<AudioListener*>& Enabled(Scene& scene) {
    return scene.Registry<ComponentList<AudioListener>>().items;
}
}  // namespace

AudioListener* AudioListener::active() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    const auto& list = Enabled(engine->scene());
    return list.empty() ? nullptr : list.front();
}

void AudioListener::OnEnable() {
    auto& list = Enabled(gameObject().scene());
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(gameObject().scene()), this);
}

// A dead listener left at its OnDisable; its object may be gone by now.
AudioListener::~AudioListener() {
    if (attached() && IsAlive()) std::erase(Enabled(gameObject().scene()), this);
}

}  // namespace cs
