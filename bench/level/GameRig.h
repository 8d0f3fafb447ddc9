#pragma once
// The game's run as a bench needs it: a GameRun with the game's content,
// silent sound, no adverts and a memory store, that opens no scene until
// asked, so a bench can add its renderer first and load a scene again and
// again. A window, when given, polls first.
#include <string>

#include "app/GameRun.h"

namespace cs {

class GameRig {
public:
    explicit GameRig(EngineSubsystem* window = nullptr);
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // A scene of the build list, as the game opens its first scene.
    bool LoadScene(const std::string& name);
    // Level `level` in the shared level scene, as the game's --level start.
    bool StartLevel(int level);

    GameRun run;
    Engine& engine;
    GameSystems* systems;
};

}  // namespace cs
