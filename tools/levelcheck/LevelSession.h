#pragma once
// One level of the shared level scene, played headless in this process the
// way the game does with --level N: a GameRun with the game's content,
// silent sound, a memory store (nothing is written to disk) and frames of
// exactly 1/60 s. The trace, drive and prove modes and the autopilot's
// tests play levels through it.
#include <string>

#include "app/GameRun.h"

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
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The level scene loaded and started its run.
    bool started() const { return run_.started(); }
    void Step() { run_.Step(); }
    // Frames until the car is on the lot (the run places it on its first frame).
    GameObject* WaitForCar(int maxFrames = 10);

    Engine& engine() { return run_.engine(); }
    GameActivity* run() const;
    GameObject* car() const;
    int level() const { return level_; }
    // The level counts as won in the store: the next one unlocked, or on the
    // last level its reward paid.
    bool won() const;
    int stars() const;

private:
    int level_;
    GameRun run_;
};

// Level `level`'s countdown in whole seconds, from the level run's records; 0
// when the run has no record for it.
int TimeLimitOf(const GameActivity& run, int level);

}  // namespace cs::levelcheck
