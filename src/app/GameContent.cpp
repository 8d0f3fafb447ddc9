/*
 * Installs the game's roots and tables for the life of a scope, and reads two facts about the
 * content straight from its scene JSON. ReadBuildList yields the scene names, and callers pass the
 * first of them to ReadLevelCount, which searches that scene's object tree. Both readers share
 * ReadText and turn bad JSON into a logged line and an empty result, so they need no installed
 * scope.
 */
#include "app/GameContent.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/ComponentSet.h"
#include "data/Localization.h"
#include "platform/core/Log.h"
#include "platform/serialize/JsonText.h"
#include "platform/serialize/SceneLoader.h"

namespace cs {

GameContentScope::GameContentScope(const std::string& assetDir, const std::string& generatedDir)
    : roots_{{assetDir + "/resources", generatedDir + "/resources"}, assetDir},
      previousRoots_(ResourceRoots::Installed()),
      previousRegistry_(ComponentRegistry::Installed()),
      previousActions_(UiActionTable::Installed()) {
    // The initializer list has already saved the earlier pointers; saving them after these calls
    // would record this scope's own.
    GameTables& tables = TheGameTables();
    ResourceRoots::Use(&roots_);
    ComponentRegistry::Use(&tables.components);
    UiActionTable::Use(&tables.actions);
    // Every screen's texts come from the translation table (the main menu
    // loads it again when it opens).
    Localization::setDictionary("xml/localisation");
    Localization::setLanguage("language");
}

// Scopes must end in reverse order of creation: an inner scope's previousRoots_ points at the
// outer one's roots_ member.
GameContentScope::~GameContentScope() {
    UiActionTable::Use(previousActions_);
    ComponentRegistry::Use(previousRegistry_);
    ResourceRoots::Use(previousRoots_);
}

namespace {

// Only a file that won't open gives nullopt; an empty one gives an empty string, left to the JSON
// parser to judge.
std::optional<std::string> ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::vector<std::string>> ReadBuildList(const std::string& assetDir) {
    const std::string file = assetDir + "/scenes/build.json";
    const std::optional<std::string> text = ReadText(file);
    if (!text) {
        Log::Error("SCENE: cannot read " + file);
        return std::nullopt;
    }
    try {
        std::vector<std::string> names =
            ParseJsonText(*text).at("scenes").get<std::vector<std::string>>();
        // Thrown so the handler below logs it like a missing "scenes" key; callers use front()
        // unchecked.
        if (names.empty()) throw std::runtime_error("the list is empty");
        return names;
    } catch (const JsonTextError& e) {
        Log::Error("SCENE: " + file + ": " + e.what());
        return std::nullopt;
    } catch (const std::exception& e) {
        Log::Error("SCENE: " + file + ": " + JsonReason(e));
        return std::nullopt;
    }
}

namespace {

// The levelsCount of the first LevelsInfo among the objects and their
// children (read in place: the tree is not copied).
int LevelsCountIn(const nlohmann::json& objects) {
    if (!objects.is_array()) return 0;
    for (const nlohmann::json& object : objects) {
        if (!object.is_object()) continue;
        if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
            for (const nlohmann::json& c : *comps)
                if (c.is_object() && c.value("type", "") == "LevelsInfo")
                    return c.value("levelsCount", 0);
        // A child result of 0 lets the search go on: if the first object's subtree gives 0 and the
        // next object holds a LevelsInfo with 12, the answer is 12. A LevelsInfo directly on an
        // object ends this loop even with 0.
        if (auto kids = object.find("children"); kids != object.end())
            if (int n = LevelsCountIn(*kids); n > 0) return n;
    }
    return 0;
}

}  // namespace

int ReadLevelCount(const std::string& assetDir, const std::string& menuScene) {
    const std::string file = assetDir + "/scenes/" + menuScene + ".json";
    const std::optional<std::string> text = ReadText(file);
    // Unlike malformed JSON, an unreadable file gives 0 without a log line.
    if (!text) return 0;
    try {
        const nlohmann::json scene = ParseJsonText(*text);
        if (!scene.is_object()) return 0;
        auto objects = scene.find("objects");
        return objects == scene.end() ? 0 : LevelsCountIn(*objects);
    } catch (const JsonTextError& e) {
        Log::Error("SCENE: " + file + ": " + e.what());
        return 0;
    } catch (const std::exception& e) {
        Log::Error("SCENE: " + file + ": " + JsonReason(e));
        return 0;
    }
}

}  // namespace cs
