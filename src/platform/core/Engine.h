#pragma once
// The frame loop. One frame, in order:
//   1. subsystems poll input;
//   2. fixed steps of 1/60 s from accumulated scaled time (none while the time
//      scale is 0): pending Starts, FixedUpdate, then each subsystem's
//      FixedStep (physics step and its contact events);
//   3. pending Starts; Update; timed routines; subsystems' AnimationPass; LateUpdate;
//   4. subsystems render;
//   5. end of frame: destroy queue, then a requested scene load.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace cs {

// A backend that takes part in the frame (input, physics, animation,
// rendering, sound). Not owned by the engine.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    virtual void PollInput() {}
    virtual void FixedStep(double /*fixedDelta*/) {}
    virtual void AnimationPass() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

class Engine {
public:
    Engine();  // becomes the current engine
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return scenes_; }
    TimeState& time() { return time_; }

    void AddSubsystem(EngineSubsystem* s);
    void RemoveSubsystem(EngineSubsystem* s);

    // Runs one frame whose real length was `realFrameSeconds` (headless: 1/60).
    void Step(double realFrameSeconds);

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Called once when the game ends (stores save, devices close).
    Event<>& quitting() { return quitting_; }

private:
    std::unique_ptr<Scene> scene_;
    SceneManager scenes_;
    TimeState time_;
    std::vector<EngineSubsystem*> subsystems_;
    Event<> quitting_;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

// Shortcuts on the running engine, named as the game's code uses them.
void Destroy(GameObject* go);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);
GameObject* FindGameObject(const std::string& name);
GameObject* FindWithTag(const std::string& tag);
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
template <class T> T* FindObjectOfType() { return Engine::current().scene().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() {
    return Engine::current().scene().FindObjectsOfType<T>();
}

}  // namespace cs
