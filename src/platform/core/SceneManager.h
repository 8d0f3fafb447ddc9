#pragma once
// Scene loading by build index or name. A load is requested and happens at
// the end of the frame: objects not kept across loads are destroyed, the new
// scene's objects are created with their references resolved (Awake/OnEnable
// run), then the scene-loaded event fires. A scene whose file has errors is
// logged and not started: the current scene stays.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace cs {

class Scene;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// Turns a scene name into a ready-to-run builder. Returns nullopt (after
// logging why) when the scene cannot be read or has errors; the builder then
// creates the scene's objects into the live scene.
using SceneBuilder = std::function<void(Scene&)>;
using SceneSource = std::function<std::optional<SceneBuilder>(const std::string& sceneName)>;

class SceneManager {
public:
    // All of these act on the running engine (Engine::current()); without one
    // loads do nothing, the active scene is empty and there is no event.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
    static Event<const SceneInfo&>* sceneLoaded();

    // Set-up and the end-of-frame step (engine use).
    void SetBuildList(std::vector<std::string> sceneNames);
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;  // -1 when not in the list
    void SetSource(SceneSource source) { source_ = std::move(source); }
    void Request(int buildIndex);
    void Request(const std::string& name);
    bool hasPendingLoad() const { return pending_.has_value(); }
    // Performs a pending load into `scene`; returns false when it failed.
    bool PerformPendingLoad(Scene& scene);
    // Loads at once (start-up); false when the scene has errors.
    bool LoadNow(const std::string& name, Scene& scene);
    const SceneInfo& active() const { return active_; }
    Event<const SceneInfo&>& loadedEvent() { return loaded_; }

private:
    std::vector<std::string> buildList_;
    SceneSource source_;
    std::optional<std::string> pending_;
    SceneInfo active_;
    Event<const SceneInfo&> loaded_;
};

}  // namespace cs
