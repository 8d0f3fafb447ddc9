#include "platform/core/Engine.h"

#include <algorithm>

namespace cs {
namespace {
Engine* gCurrent = nullptr;
}  // namespace

// Remembers the engine that was current, so that the destructor can hand the role back to it.
Engine::Engine() : scene_(std::make_unique<Scene>()), previous_(gCurrent) {
    gCurrent = this;
}

EngineSubsystem::~EngineSubsystem() {
    if (engine_) engine_->RemoveSubsystem(this);
}

Engine::~Engine() {
    // Objects go while the engine is still current: their OnDestroy may use it
    // and its subsystems.
    scene_->DestroyAll();
    scene_.reset();
    // Subsystems may outlive the engine. With the back pointer cleared, their destructors don't
    // call into an engine that is gone.
    for (EngineSubsystem* s : subsystems_) s->engine_ = nullptr;
    gCurrent = previous_;
}

Engine* Engine::current() {
    return gCurrent;
}

void Engine::AddSubsystem(EngineSubsystem* s) {
    if (!s || std::find(subsystems_.begin(), subsystems_.end(), s) != subsystems_.end()) return;
    if (s->engine_) s->engine_->RemoveSubsystem(s);  // one engine at a time
    s->engine_ = this;
    const SubsystemPhase phase = s->phase();
    // Inserting before the first later phase keeps the list sorted and leaves equal phases in the
    // order they were added. With Physics and Sound held, a Ui subsystem goes between them.
    auto at =
        std::find_if(subsystems_.begin(), subsystems_.end(),
                     [phase](const EngineSubsystem* other) { return other->phase() > phase; });
    subsystems_.insert(at, s);
}

void Engine::RemoveSubsystem(EngineSubsystem* s) {
    if (!s || s->engine_ != this) return;
    std::erase(subsystems_, s);
    s->engine_ = nullptr;
}

void Engine::Step(double realFrameSeconds) {
    TimeState& t = time_;
    const double frame = std::clamp(realFrameSeconds, 0.0, TimeState::kMaxFrame);
    if (!t.fixedFrames) {
        RunLogic(frame);
        Render();
        EndFrame();
        return;
    }
    // Whole frames of one fixed step each, as many as the real time holds; the
    // picture once, after the last. Nothing the game decides then depends on
    // how long the real frames were.
    // A frame a little short of a step still runs one, borrowing the rest
    // from the next: a display's frames wander around 1/60 s, and without the
    // slack they would give now none, now two steps.
    t.realAccumulator += frame;
    int frames = 0;
    while (t.realAccumulator >= TimeState::kFixedStep - TimeState::kFrameSlack && !quit_) {
        t.realAccumulator -= TimeState::kFixedStep;
        if (frames++ > 0) EndFrame();
        RunLogic(TimeState::kFixedStep);
    }
    // The picture's subsystems (sound's clock among them) see the time the
    // game advanced since the last picture: none, one step or several.
    t.unscaledDeltaTime = frames * TimeState::kFixedStep;
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    Render();
    if (frames > 0) EndFrame();
}

void Engine::RunLogic(double frame) {
    TimeState& t = time_;
    Scene& scene = *scene_;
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
            for (size_t i = 0; i < subsystems_.size(); ++i)
                subsystems_[i]->FixedStep(TimeState::kFixedStep);
            t.inFixedStep = false;
            t.deltaTime = frameDelta;
        }
    }

    scene.RunPendingStarts();
    scene.RunUpdate();
    scene.RunRoutines(t.deltaTime, t.unscaledDeltaTime);
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->AnimationPass();
    scene.RunLateUpdate();
}

void Engine::Render() {
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();
}

void Engine::EndFrame() {
    Scene& scene = *scene_;
    scene.FlushDestroyed();
    if (scenes_.hasPendingLoad()) scenes_.PerformPendingLoad(scene);
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndOfFrame();
}

// An object is destroyed by the scene it lives in.
void Destroy(GameObject* go) {
    if (go) go->scene().Destroy(go);
}
void Destroy(Component* c) {
    if (c) c->gameObject().scene().Destroy(c);
}
void DontDestroyOnLoad(GameObject* go) {
    if (go) go->DontDestroyOnLoad();
}
GameObject* FindGameObject(const std::string& name) {
    Engine* e = Engine::current();
    return e ? e->scene().Find(name) : nullptr;
}
GameObject* FindWithTag(const std::string& tag) {
    Engine* e = Engine::current();
    return e ? e->scene().FindWithTag(tag) : nullptr;
}
GameObject* CreateGameObject(const std::string& name, Transform* parent) {
    Engine* e = Engine::current();
    return e ? e->scene().CreateGameObject(name, parent) : nullptr;
}

}  // namespace cs
