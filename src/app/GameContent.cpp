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
        std::vector<std::string> names =
            nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
        if (names.empty()) throw std::runtime_error("the list is empty");
        return names;
    } catch (const std::exception& e) {
        Log::Error("SCENE: " + file + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace cs
