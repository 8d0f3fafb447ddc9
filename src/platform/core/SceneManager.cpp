/*
 * Turns load requests into one scene change that is carried out later. The static functions
 * forward to the running engine's manager, where Request only records a name and
 * PerformPendingLoad hands it to LoadNow. LoadNow gets a builder from the source before it touches
 * the live scene, so a failed load leaves that scene as it was.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace cs {

void SceneManager::LoadScene(int buildIndex) {
    if (Engine* e = Engine::current()) e->scenes().Request(buildIndex);
}
void SceneManager::LoadScene(const std::string& name) {
    if (Engine* e = Engine::current()) e->scenes().Request(name);
}
SceneInfo SceneManager::GetActiveScene() {
    Engine* e = Engine::current();
    return e ? e->scenes().active() : SceneInfo{};
}
int SceneManager::sceneCountInBuildSettings() {
    Engine* e = Engine::current();
    return e ? static_cast<int>(e->scenes().buildList().size()) : 0;
}
Event<const SceneInfo&>* SceneManager::sceneLoaded() {
    Engine* e = Engine::current();
    return e ? &e->scenes().loadedEvent() : nullptr;
}

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) {
    // The active scene keeps the build index it was loaded with, even if the new list orders the
    // names differently.
    buildList_ = std::move(sceneNames);
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::Request(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        // A bad index leaves an earlier pending request in place.
        Log::Error("SCENE: no scene at build index " + std::to_string(buildIndex) +
                   " (the build list has " + std::to_string(buildList_.size()) + ")");
        return;
    }
    pending_ = buildList_[static_cast<size_t>(buildIndex)];
}

// A name outside the build list is allowed (tools and tests load loose scenes);
// its build index reads -1. The last request of a frame wins.
void SceneManager::Request(const std::string& name) {
    pending_ = name;
}

bool SceneManager::PerformPendingLoad(Scene& scene) {
    // False also means that nothing was pending.
    if (!pending_) return false;
    std::string name = std::move(*pending_);
    // Cleared before the load, so a request made while the scene is built or by a loaded-event
    // listener stays pending for the next call.
    pending_.reset();
    return LoadNow(name, scene);
}

bool SceneManager::LoadNow(const std::string& name, Scene& scene) {
    if (!source_) {
        Log::Error("SCENE: cannot load '" + name + "': no scene source is set");
        return false;
    }
    std::optional<SceneBuilder> builder = source_(name);
    if (!builder) {
        Log::Error("SCENE: scene '" + name + "' was not started; the current scene stays");
        return false;
    }
    scene.DestroyAllExceptKept();
    // Set before the builder runs, so code that runs during the build already reads the new scene
    // as active.
    active_ = SceneInfo{name, BuildIndexOf(name)};
    (*builder)(scene);
    loaded_.Invoke(active_);
    return true;
}

}  // namespace cs
