/*
 * Sets up an engine for the game's scenes and takes it down again. The constructor wires in
 * content, progress, scene source and window before the game systems join; the two loaders then
 * fill the engine's scene.
 */
#include "GameRig.h"

#include "app/GameContent.h"
#include "platform/input/Input.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"

namespace cs {

GameRig::GameRig(EngineSubsystem* window) {
    UseGameContent(CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
    LevelsInfo::ResetStatics();
    // A build list that can't be read becomes an empty one.
    engine.scenes().SetBuildList(
        ReadBuildList(CURBSIDE_ASSET_DIR).value_or(std::vector<std::string>{}));
    engine.scenes().SetSource(JsonSceneSource());
    if (window) engine.AddSubsystem(window);
    systems = std::make_unique<GameSystems>(engine, true);
}

GameRig::~GameRig() {
    engine.scene().DestroyAll();
    systems.reset();
}

bool GameRig::LoadScene(const std::string& name) {
    return engine.scenes().LoadNow(name, engine.scene());
}

bool GameRig::StartLevel(int level) {
    LevelsInfo::SetSingleSceneMode(true);
    LevelsInfo::LoadLevel(level);
    return engine.scenes().PerformPendingLoad(engine.scene());
}

}  // namespace cs
