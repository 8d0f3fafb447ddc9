/*
 * Builds a run with no scene open, then loads scenes into its one engine on request.
 */
#include "GameRig.h"

#include "progress/LevelsInfo.h"

namespace cs {
namespace {

RunOptions RigOptions(EngineSubsystem* window) {
    RunOptions o;
    o.openScene = false;
    if (window) o.subsystems.push_back(window);
    return o;
}

}  // namespace

// `engine` and `systems` point into `run`, so `run` must stay declared first.
GameRig::GameRig(EngineSubsystem* window)
    : run(RigOptions(window)), engine(run.engine()), systems(&run.systems()) {}

bool GameRig::LoadScene(const std::string& name) {
    return engine.scenes().LoadNow(name, engine.scene());
}

bool GameRig::StartLevel(int level) {
    LevelsInfo::SetSingleSceneMode(true);
    LevelsInfo::LoadLevel(level);
    // Carries out the load requested above at once, without stepping a frame.
    return engine.scenes().PerformPendingLoad(engine.scene());
}

}  // namespace cs
