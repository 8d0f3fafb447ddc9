/*
 * Points the process at its content folders and reads two facts from the scene files: the build
 * list and the level count. UseGameContent changes process-wide state, while the two readers only
 * open files and report failure through their return value, never by letting a JSON exception out.
 */
#include "app/GameContent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/ComponentSet.h"
#include "data/Localization.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/serialize/SceneLoader.h"

namespace cs {

void UseGameContent(const std::string& assetDir, const std::string& generatedDir) {
    Resources::SetRoots({assetDir + "/resources", generatedDir + "/resources"});
    SetAssetRoot(assetDir);
    // A static local is initialised once, so later calls may change the folders without
    // registering the component types again.
    static const bool registered = [] {
        RegisterGameComponents();
        return true;
    }();
    (void)registered;
    // Every screen's texts come from the translation table (the main menu
    // loads it again when it opens).
    Localization::setDictionary("xml/localisation");
    Localization::setLanguage("language");
}

std::optional<std::vector<std::string>> ReadBuildList(const std::string& assetDir) {
    const std::string file = assetDir + "/scenes/build.json";
    std::ifstream in(file);
    if (!in) {
        Log::Error("SCENE: cannot read " + file);
        return std::nullopt;
    }
    try {
        // A missing "scenes" key or an entry that is not a string throws, and ends in the same
        // catch as the empty list below.
        std::vector<std::string> names =
            nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
        if (names.empty()) throw std::runtime_error("the list is empty");
        return names;
    } catch (const std::exception& e) {
        Log::Error("SCENE: " + file + ": " + e.what());
        return std::nullopt;
    }
}

namespace {

// The levelsCount of the first LevelsInfo among the objects and their children.
int LevelsCountIn(const nlohmann::json& objects) {
    // The search goes depth first. A LevelsInfo found directly on an object ends the search of
    // this list even if its count is 0, whereas a 0 from the children lets the next object be
    // tried.
    if (!objects.is_array()) return 0;
    for (const nlohmann::json& object : objects) {
        for (const nlohmann::json& c : object.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "LevelsInfo") return c.value("levelsCount", 0);
        if (object.contains("children"))
            if (int n = LevelsCountIn(object["children"]); n > 0) return n;
    }
    return 0;
}

}  // namespace

int ReadLevelCount(const std::string& assetDir, const std::string& menuScene) {
    const std::string file = assetDir + "/scenes/" + menuScene + ".json";
    std::ifstream in(file);
    // Unlike the build list, a scene that cannot be opened gives 0 without an error line.
    if (!in) return 0;
    try {
        // Scene files carry // comments.
        const nlohmann::json scene = nlohmann::json::parse(in, nullptr, true, true);
        return LevelsCountIn(scene.value("objects", nlohmann::json::array()));
    } catch (const std::exception& e) {
        Log::Error("SCENE: " + file + ": " + e.what());
        return 0;
    }
}

}  // namespace cs
