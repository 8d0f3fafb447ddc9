#pragma once
// One level of the shared level scene, played headless in this process the
// way the game does with --level N: the game's content and subsystems with
// silent sound, a memory store (nothing is written to disk) and frames of
// exactly 1/60 s. The trace, drive and prove modes and the autopilot's
// tests play levels through it.
#include <memory>
#include <string>

#include "app/GameSystems.h"
#include "platform/core/Engine.h"
#include "platform/io/MemoryStore.h"

namespace cs {
class GameActivity;
class GameObject;
class InputScriptPlayer;
}  // namespace cs

namespace cs::levelcheck {

class LevelSession {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `script` (may be null) plays into the run; `pilot` (may be null) is a
    // subsystem added before the game's own.
    LevelSession(int level, int car, const std::string& assetDir, const std::string& generatedDir,
                 InputScriptPlayer* script = nullptr, EngineSubsystem* pilot = nullptr);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The level scene loaded and started its run.
    bool started() const { return started_; }
    void Step() { engine_.Step(kFrame); }
    // Frames until the car is on the lot (the run places it on its first frame).
    GameObject* WaitForCar(int maxFrames = 10);

    Engine& engine() { return engine_; }
    GameActivity* run() const;
    GameObject* car() const;
    int level() const { return level_; }
    // The level counts as won in the store: the next one unlocked, or on the
    // last level its reward paid.
    bool won() const;
    int stars() const;

private:
    int level_;
    MemoryStore store_;
    Engine engine_;
    std::unique_ptr<GameSystems> systems_;
    bool started_ = false;
};

}  // namespace cs::levelcheck
