// A headless level frame: the real level scene with level 1 started the way
// the game starts it, every subsystem a level runs with (no adverts), and the
// car driven by a steady axis: straight to the bay, then a slow full-lock
// circle over it, so its trigger and corner sensors report all the time.
// Measured side by side with the raw physics step of the same loaded world
// (PhysicsWorld::FixedStep alone: no game code, UI, routines or engine
// bookkeeping). Run by hand:
//   bench_level [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "AllocationCounter.h"
#include "GameRig.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kDt = 1.0 / 60;
constexpr float kThrottle = 0.2f;
constexpr float kBayZ = 6.f;          // level 1's bay, straight ahead of the start (metres)
constexpr int kLeadInLimit = 900;     // frames to reach the bay, at most
constexpr int kPlayFrames = 40 * 60;  // played before a restart: well inside the level's 60 s
constexpr int kBlock = 60;            // frames (or raw steps) per timed block

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// What the car's body is told; proof that the level really reports contacts.
class ContactCounter final : public Component {
public:
    long long* triggers = nullptr;
    long long* collisions = nullptr;
    void OnTriggerEnter(Collider&) override { ++*triggers; }
    void OnTriggerStay(Collider&) override { ++*triggers; }
    void OnTriggerExit(Collider&) override { ++*triggers; }
    void OnCollisionEnter(const Collision&) override { ++*collisions; }
    void OnCollisionExit(const Collision&) override { ++*collisions; }
};

// Times the physics subsystem's fixed steps inside real frames: a start and a
// stop mark of the physics phase, added before and after the physics world
// (one phase runs in the order added), so the world itself stays in the
// engine, found by the colliders and bodies that join it.
class PhysicsTimer {
public:
    PhysicsTimer(Engine& engine, PhysicsWorld& physics) : engine_(engine) {
        engine_.RemoveSubsystem(&physics);
        engine_.AddSubsystem(&start_);
        engine_.AddSubsystem(&physics);
        engine_.AddSubsystem(&stop_);
    }
    ~PhysicsTimer() {
        engine_.RemoveSubsystem(&start_);
        engine_.RemoveSubsystem(&stop_);
    }
    double seconds() const { return seconds_; }

private:
    struct Mark final : EngineSubsystem {
        Mark(PhysicsTimer* t, bool isStart) : timer(t), start(isStart) {}
        PhysicsTimer* timer;
        bool start;
        SubsystemPhase phase() const override { return SubsystemPhase::Physics; }
        void FixedStep(double) override {
            if (start)
                timer->t0_ = Clock::now();
            else
                timer->seconds_ += Seconds(timer->t0_);
        }
    };
    Engine& engine_;
    Mark start_{this, true};
    Mark stop_{this, false};
    Clock::time_point t0_{};
    double seconds_ = 0;
};

class Level {
public:
    long long triggers = 0, collisions = 0;
    bool ready = false;

    Level() {
        Screen::SetSize(1280, 720);  // the UI lays out for the game's default window
        Restart();
    }

    // Level 1 from its start, driven to the bay; the allocations of a
    // restart are not the steady frame's.
    void Restart() {
        const long long before = AllocationCount();
        ready = rig.StartLevel(1);
        rig.engine.Step(kDt);  // the level places the car in its first frame
        auto* car = ready ? rig.engine.scene().FindObjectOfType<VehicleController>() : nullptr;
        ready = car != nullptr;
        if (ready) {
            auto* counter = car->gameObject().AddComponent<ContactCounter>();
            counter->triggers = &triggers;
            counter->collisions = &collisions;
            Input::SetAxis("Vertical", kThrottle);
            Input::SetAxis("Horizontal", 0);
            for (int i = 0; i < kLeadInLimit && car->transform().position().z < kBayZ; ++i)
                rig.engine.Step(kDt);
            Input::SetAxis("Horizontal", 1);
        }
        played_ = 0;
        restartAllocations_ += AllocationCount() - before;
    }
    bool due() const { return played_ >= kPlayFrames; }
    // Kept out of line so a profiler can collect just these two: valgrind
    // --tool=callgrind --toggle-collect='*Level::Frame*'
    // --toggle-collect='*Level::RawStep*' bench_level --benchmark_filter=OverRaw
    [[gnu::noinline]] void Frame() {
        rig.engine.Step(kDt);
        ++played_;
    }
    [[gnu::noinline]] void RawStep() {
        rig.systems->physics.FixedStep(kDt);
    }  // the physics subsystem alone

    long long steadyAllocations() const { return AllocationCount() - restartAllocations_; }
    double framePhysicsSeconds() const { return timer_.seconds(); }

    void Report(benchmark::State& state) {
        state.counters["trigger_events"] = static_cast<double>(triggers);
        state.counters["collision_events"] = static_cast<double>(collisions);
        state.counters["time_scale"] = rig.engine.time().timeScale;  // 0 would mean no physics ran
    }

    GameRig rig;

private:
    PhysicsTimer timer_{rig.engine, rig.systems->physics};
    int played_ = 0;
    long long restartAllocations_ = 0;
};

bool Ready(benchmark::State& state, const Level& level) {
    if (!level.ready) state.SkipWithError("level 1 did not start with a car");
    return level.ready;
}

void BM_LevelFrame(benchmark::State& state) {
    Level level;
    if (!Ready(state, level)) return;
    const long long before = level.steadyAllocations();
    const double physicsBefore = level.framePhysicsSeconds();
    const uint64_t buildsBefore = level.rig.systems->ui.rebuildCount();
    for (auto _ : state) {
        if (level.due()) {
            state.PauseTiming();
            level.Restart();
            state.ResumeTiming();
        }
        level.Frame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["physics_us"] = (level.framePhysicsSeconds() - physicsBefore) / frames * 1e6;
    state.counters["allocs_per_frame"] =
        static_cast<double>(level.steadyAllocations() - before) / frames;
    // Whole canvas layouts (a restart's included): the HUD's moving parts
    // are refilled in place, so this stays far below one a frame.
    state.counters["ui_builds_per_frame"] =
        static_cast<double>(level.rig.systems->ui.rebuildCount() - buildsBefore) / frames;
    level.Report(state);
}

// Blocks of frames and of raw steps alternate on the one world, so both are
// timed on the same scene and machine state. The blocks are short because a
// raw step has no driver: the car coasts and its suspension rays are not
// cast, so it settles on its body (the collision events counted), and left
// alone for a few seconds it would fall asleep and cost nothing.
void BM_FrameOverRawStep(benchmark::State& state) {
    Level level;
    if (!Ready(state, level)) return;
    double frameSeconds = 0, rawSeconds = 0;
    const double physicsBefore = level.framePhysicsSeconds();
    for (auto _ : state) {
        if (level.due()) level.Restart();
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) level.Frame();
        frameSeconds += Seconds(t0);
        t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) level.RawStep();
        rawSeconds += Seconds(t0);
    }
    const double n = static_cast<double>(state.iterations()) * kBlock;
    const double physics = level.framePhysicsSeconds() - physicsBefore;
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["raw_step_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = frameSeconds / rawSeconds;
    state.counters["frame_physics_us"] = physics / n * 1e6;
    state.counters["ratio_in_frame"] = frameSeconds / physics;
    state.counters["fps"] = n / frameSeconds;
    level.Report(state);
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_FrameOverRawStep)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
