#include "GameRig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/ComponentSet.h"
#include "data/Localization.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

std::vector<std::string> BuildList() {
    const std::string file = std::string(CURBSIDE_ASSET_DIR) + "/scenes/build.json";
    std::ifstream in(file);
    try {
        return nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        Log::Error("BENCH: " + file + ": " + e.what());
        return {};
    }
}

// Component types and translations are process-wide: set up once.
void SetUpGameOnce() {
    static const bool done = [] {
        Resources::SetRoots({std::string(CURBSIDE_ASSET_DIR) + "/resources",
                             std::string(CURBSIDE_GENERATED_DIR) + "/resources"});
        SetAssetRoot(CURBSIDE_ASSET_DIR);
        RegisterGameComponents();
        Localization::setDictionary("xml/localisation");
        Localization::setLanguage("language");
        return true;
    }();
    (void)done;
}

}  // namespace

GameRig::GameRig(EngineSubsystem* window) {
    SetUpGameOnce();
    Input::ResetAll();
    LevelsInfo::ResetStatics();
    engine.scenes().SetBuildList(BuildList());
    engine.scenes().SetSource(JsonSceneSource());
    if (window) engine.AddSubsystem(window);
    systems = std::make_unique<GameSystems>(engine, true);
}

GameRig::~GameRig() {
    engine.scene().DestroyAll();
    systems.reset();
    Input::ResetAll();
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
