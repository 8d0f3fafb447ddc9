/*
 * Sets up one level with a chosen car on a private engine and preference store, then steps it
 * until a caller has its answer. Outcomes are read back from the saved progress.
 */
#include "LevelSession.h"

#include <cstdio>

#include "app/GameContent.h"
#include "frontend/GarageParking.h"
#include "level/GameActivity.h"
#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/io/Store.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"

namespace cs::levelcheck {

LevelSession::LevelSession(int level, int car, const std::string& assetDir,
                           const std::string& generatedDir, InputScriptPlayer* script,
                           EngineSubsystem* pilot)
    : level_(level) {
    UseGameContent(assetDir, generatedDir);
    Screen::SetSize(1280, 720);
    Prefs::Use(&store_);
    LevelsInfo::ResetStatics();
    engine_.scenes().SetBuildList({"Level1"});
    engine_.scenes().SetSource(JsonSceneSource());
    // The optional script and pilot join the engine before the game's own systems are created.
    if (script) engine_.AddSubsystem(script);
    if (pilot) engine_.AddSubsystem(pilot);
    systems_ = std::make_unique<GameSystems>(engine_, /*silentSound=*/true);
    if (script) systems_->AimClicks(*script);
    GarageParking::CarID = car;
    LevelsInfo::SetSingleSceneMode(true);
    LevelsInfo::LoadLevel(level);
    // Carries out the load requested above at once, so `started_` is settled when the constructor
    // ends.
    started_ = engine_.scenes().PerformPendingLoad(engine_.scene());
    if (!started_) std::fprintf(stderr, "levelcheck: the level scene could not be started\n");
}

LevelSession::~LevelSession() {
    // The scene goes while its subsystems still exist.
    engine_.scene().DestroyAll();
    systems_.reset();
    // The store is a member of this session, so Prefs must let go of it before it is destroyed.
    Prefs::Use(nullptr);
}

// Looks before each step, so a car already present costs no frame; null after `maxFrames` steps
// without one.
GameObject* LevelSession::WaitForCar(int maxFrames) {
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

// Winning level 3 shows as "levelStatus4" being "true". The last level has no next one to unlock,
// so money above 0 counts instead.
bool LevelSession::won() const {
    return Prefs::GetString("levelStatus" + std::to_string(level_ + 1), "") == "true" ||
           (level_ == LevelsInfo::LevelsCount && Prefs::GetInt("money", 0) > 0);
}

int LevelSession::stars() const {
    return LevelsInfo::GetProgress(level_);
}

}  // namespace cs::levelcheck
