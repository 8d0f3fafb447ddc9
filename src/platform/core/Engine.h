#pragma once
// The frame loop. One frame, in order:
//   1. subsystems poll input;
//   2. fixed steps of 1/60 s from accumulated scaled time (none while the time
//      scale is 0). Each fixed step runs, in order: the Starts still pending
//      (a component enabled by the previous step's FixedUpdate or contact
//      events starts before its first FixedUpdate), FixedUpdate, then each
//      subsystem's FixedStep (physics step and its contact events);
//   3. pending Starts; Update; timed routines; subsystems' AnimationPass; LateUpdate;
//   4. subsystems render;
//   5. end of frame: destroy queue, then a requested scene load; subsystems' EndOfFrame.
// With fixed frames on (TimeState::fixedFrames), steps 1-3 and 5 run in whole
// frames of exactly one fixed step, as many as the real time holds (none in a
// short real frame, several after a long one), and step 4 once, after the last
// of them, its deltaTimes the game time run since the last picture (0 after a
// short real frame): input, script times, timers and physics advance alike in any
// window on any load, and a recorded drive ends on the same frame as headless
// (the game runs so; tests that give frame lengths of their own run without).
// In every step the subsystems run in the order of their SubsystemPhase below.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateSlots.h"
#include "platform/core/Time.h"

namespace cs {

class Engine;

// Where a subsystem sits in the frame. In each of the hooks below (PollInput,
// FixedStep, AnimationPass, Render, EndOfFrame) the engine calls its subsystems
// in this order, whatever order they were added in; subsystems of one phase
// run in the order they were added.
enum class SubsystemPhase {
    Device,     // window and device events into Input (SdlWindow, tests' input feeds)
    Script,     // scripted input over the devices' (InputScriptPlayer, levelcheck's Autopilot)
    Overlay,    // a full-screen layer over the game takes the input while it is up
    Physics,    // fixed steps and contacts; interpolated poses in AnimationPass (PhysicsWorld)
    Animation,  // animators apply their poses and hand IK (AnimationSystem)
    Ui,         // routes pointers after the input is final; lays out canvases and
                // runs the overlay pass in Render, before the renderer draws them (UiSystem)
    Sound,      // ear, sources and the device clock, after LateUpdate (SoundSystem)
    Render,     // draws the 3D scene, then the 2D layers, and shows the frame (GlRenderer)
};

// A backend that takes part in the frame. The engine holds it from
// AddSubsystem until it is removed or destroyed (whichever of the two goes
// first lets go of the other), and reaches it with Find<T>().
class EngineSubsystem {
public:
    EngineSubsystem() = default;
    EngineSubsystem(const EngineSubsystem&) = delete;
    EngineSubsystem& operator=(const EngineSubsystem&) = delete;
    virtual ~EngineSubsystem();
    virtual SubsystemPhase phase() const = 0;
    virtual void PollInput() {}
    virtual void FixedStep(double /*fixedDelta*/) {}
    virtual void AnimationPass() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}

private:
    friend class Engine;
    Engine* engine_ = nullptr;  // the engine that holds it
};

class Engine {
public:
    Engine();  // becomes the current engine
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the newest one alive); nullptr when none runs.
    static Engine* current();

    Scene& scene() { return *scene_; }
    SceneManager& scenes() { return scenes_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    // The engine's own state of type T (its input): made on first use, gone
    // with the engine, seen by no other engine.
    template <class T>
    T& State() {
        return states_.Get<T>();
    }

    // Adds a subsystem at the place of its phase (once; adding again does nothing).
    void AddSubsystem(EngineSubsystem* s);
    void RemoveSubsystem(EngineSubsystem* s);
    // The added subsystem of type T (or derived); nullptr when there is none.
    template <class T>
    T* Find() const {
        for (EngineSubsystem* s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Runs one frame whose real length was `realFrameSeconds` (headless: 1/60).
    void Step(double realFrameSeconds);

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Called once when the game ends (stores save, devices close).
    Event<>& quitting() { return quitting_; }

private:
    void RunLogic(double frame);  // steps 1-3 of a frame of this length
    void Render();
    void EndFrame();

    StateSlots states_;  // first member: outlives the scene's objects
    std::unique_ptr<Scene> scene_;
    SceneManager scenes_;
    TimeState time_;
    std::vector<EngineSubsystem*> subsystems_;
    Event<> quitting_;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

// The running engine's subsystem of type T; nullptr when no engine runs or it
// has none. The one way code without an engine at hand reaches a subsystem.
template <class T>
T* FindSubsystem() {
    Engine* e = Engine::current();
    return e ? e->Find<T>() : nullptr;
}

// Shortcuts on the running engine, named as the game's code uses them.
// Without a running engine the finds give nullptr and the rest do nothing.
void Destroy(GameObject* go);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);
GameObject* FindGameObject(const std::string& name);
GameObject* FindWithTag(const std::string& tag);
GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
template <class T>
T* FindObjectOfType() {
    Engine* e = Engine::current();
    return e ? e->scene().FindObjectOfType<T>() : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    Engine* e = Engine::current();
    return e ? e->scene().FindObjectsOfType<T>() : std::vector<T*>{};
}

}  // namespace cs
