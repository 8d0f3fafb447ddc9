#pragma once
// Where the game's content comes from, and the process-wide set-up every run
// of it needs (the game, its tools, benchmarks and tests alike).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ResourceRoots.h"

namespace cs {

class ComponentRegistry;
class UiActionTable;

// The game's content installed while it lives, and what was installed before
// put back as it goes: resource roots of its own (assetDir/resources, then
// generatedDir/resources, scenes and templates in assetDir), the game's fixed
// component and action tables, and the translation table in the device's
// language. A GameRun holds one; a tool that reads content outside a run too.
class GameContentScope {
public:
    GameContentScope(const std::string& assetDir, const std::string& generatedDir);
    ~GameContentScope();
    GameContentScope(const GameContentScope&) = delete;
    GameContentScope& operator=(const GameContentScope&) = delete;

private:
    ResourceRoots roots_;
    ResourceRoots* previousRoots_;
    ComponentRegistry* previousRegistry_;
    UiActionTable* previousActions_;
};

// The build list: assetDir/scenes/build.json, {"scenes": ["Demo", "Level1", ...]};
// nullopt after an error line when it cannot be read or is empty.
std::optional<std::vector<std::string>> ReadBuildList(const std::string& assetDir);

// The number of levels the game offers: levelsCount of the LevelsInfo in the
// scene `menuScene` (the build list's first); 0 when it has none or cannot be read.
int ReadLevelCount(const std::string& assetDir, const std::string& menuScene);

}  // namespace cs
