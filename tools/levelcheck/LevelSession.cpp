/*
 * Starts a GameRun for one level and car, then answers questions about it from two sources: the
 * live GameActivity instance for the car and the run, and the stored progress for the win and the
 * stars. Stepping the session moves the first, so the car is waited for before use.
 */
#include "LevelSession.h"

#include <cstdio>

#include "level/GameActivity.h"
#include "level/LevelSettings.h"
#include "platform/io/Store.h"
#include "progress/LevelsInfo.h"

namespace cs::levelcheck {

namespace {

RunOptions SessionOptions(int level, int car, const std::string& assetDir,
                          const std::string& generatedDir, InputScriptPlayer* script,
                          EngineSubsystem* pilot) {
    RunOptions o;
    o.assetDir = assetDir;
    o.generatedDir = generatedDir;
    o.buildList = {"Level1"};
    o.level = level;
    o.car = car;
    o.script = script;
    if (pilot) o.subsystems.push_back(pilot);
    return o;
}

}  // namespace

LevelSession::LevelSession(int level, int car, const std::string& assetDir,
                           const std::string& generatedDir, InputScriptPlayer* script,
                           EngineSubsystem* pilot)
    : level_(level), run_(SessionOptions(level, car, assetDir, generatedDir, script, pilot)) {
    if (!started()) std::fprintf(stderr, "levelcheck: the level scene could not be started\n");
}

GameObject* LevelSession::WaitForCar(int maxFrames) {
    // The car is looked for before each step, so one already placed costs no frame; after
    // maxFrames steps without one the result is null.
    for (int f = 0; f < maxFrames && !car(); ++f) Step();
    return car();
}

GameActivity* LevelSession::run() const {
    return GameActivity::Instance.get();
}

GameObject* LevelSession::car() const {
    const GameActivity* r = run();
    return r ? r->car() : nullptr;
}

bool LevelSession::won() const {
    // Level 3 counts as won when levelStatus4 reads "true"; the last level has no successor to
    // unlock, so money above zero stands for its win.
    return Prefs::GetString("levelStatus" + std::to_string(level_ + 1), "") == "true" ||
           (level_ == LevelsInfo::LevelsCount && Prefs::GetInt("money", 0) > 0);
}

int LevelSession::stars() const {
    return LevelsInfo::GetProgress(level_);
}

int TimeLimitOf(const GameActivity& run, int level) {
    // Levels count from 1 and records from 0, so level 0 gives index -1 and returns 0.
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(run.levels.size()) || !run.levels[index]) return 0;
    return run.levels[index]->timeToComplete;
}

}  // namespace cs::levelcheck
