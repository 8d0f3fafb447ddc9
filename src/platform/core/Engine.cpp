#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"

namespace cs {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>()), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Objects go while the engine is still current: their OnDestroy may use it.
    scene_->DestroyAll();
    scene_.reset();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) {
        Log::Error("ENGINE: no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

void Engine::AddSubsystem(EngineSubsystem* s) {
    if (s && std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end())
        subsystems_.push_back(s);
}

void Engine::RemoveSubsystem(EngineSubsystem* s) { std::erase(subsystems_, s); }

void Engine::Step(double realFrameSeconds) {
    TimeState& t = time_;
    Scene& scene = *scene_;
    double frame = std::clamp(realFrameSeconds, 0.0, TimeState::kMaxFrame);
    t.unscaledDeltaTime = frame;
    t.deltaTime = frame * t.timeScale;
    t.unscaledTime += frame;
    t.time += t.deltaTime;
    ++t.frameCount;

    // Indexed loops: a subsystem may add another while the frame runs.
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PollInput();

    if (t.timeScale > 0) {
        t.fixedAccumulator += t.deltaTime;
        const double frameDelta = t.deltaTime;
        // A hair of slack so 1/60 s frames give exactly one step each.
        while (t.fixedAccumulator >= TimeState::kFixedStep - 1e-9) {
            t.fixedAccumulator = std::max(0.0, t.fixedAccumulator - TimeState::kFixedStep);
            t.inFixedStep = true;
            t.deltaTime = TimeState::kFixedStep;
            scene.RunPendingStarts();
            scene.RunFixedUpdate();
            for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(TimeState::kFixedStep);
            t.inFixedStep = false;
            t.deltaTime = frameDelta;
        }
    }

    scene.RunPendingStarts();
    scene.RunUpdate();
    scene.RunRoutines(t.deltaTime, t.unscaledDeltaTime);
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->AnimationPass();
    scene.RunLateUpdate();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();

    scene.FlushDestroyed();
    if (scenes_.hasPendingLoad()) scenes_.PerformPendingLoad(scene);
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndOfFrame();
}

void Destroy(GameObject* go) { Engine::current().scene().Destroy(go); }
void Destroy(Component* c) { Engine::current().scene().Destroy(c); }
void DontDestroyOnLoad(GameObject* go) {
    if (go) go->DontDestroyOnLoad();
}
GameObject* FindGameObject(const std::string& name) { return Engine::current().scene().Find(name); }
GameObject* FindWithTag(const std::string& tag) { return Engine::current().scene().FindWithTag(tag); }
GameObject* CreateGameObject(const std::string& name, Transform* parent) {
    return Engine::current().scene().CreateGameObject(name, parent);
}

}  // namespace cs
