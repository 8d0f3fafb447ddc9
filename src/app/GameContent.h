#pragma once
// Where the game's content comes from, and the process-wide set-up every run
// of it needs (the game, its tools, benchmarks and tests alike).
#include <optional>
#include <string>
#include <vector>

namespace cs {

// Resource roots (assetDir/resources, then generatedDir/resources), the
// scene and template folder, every component type (registered once) and the
// translation table in the device's language.
void UseGameContent(const std::string& assetDir, const std::string& generatedDir);

// The build list: assetDir/scenes/build.json, {"scenes": ["Demo", "Level1", ...]};
// nullopt after an error line when it cannot be read or is empty.
std::optional<std::vector<std::string>> ReadBuildList(const std::string& assetDir);

// The number of levels the game offers: levelsCount of the LevelsInfo in the
// scene `menuScene` (the build list's first); 0 when it has none or cannot be read.
int ReadLevelCount(const std::string& assetDir, const std::string& menuScene);

}  // namespace cs
