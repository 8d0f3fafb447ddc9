#pragma once
// Checks that every key a LocaLabel names in the game's scene and template
// files has a row in a translation table with a text in every language.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/CsvTable.h"

namespace cs::test {

// A scene or template file of the game, parsed (discarded when not valid JSON).
struct SceneFile {
    std::string name;  // relative to the asset folder ("scenes/Level1.json")
    nlohmann::json json;
};
// Every file of scenes/ and, at any depth, templates/, in name order.
std::vector<SceneFile> ReadSceneFiles(const std::string& assetDir);

// One line per problem, naming the file (relative to assetDir) and the key.
std::vector<std::string> CheckLocaKeys(const std::string& assetDir, const CsvTable& table);

}  // namespace cs::test
