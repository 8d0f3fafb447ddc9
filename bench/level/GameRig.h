#pragma once
// The game's start-up as a bench needs it: the asset roots, every component
// type, the translations, the build list and the JSON scene source, and the
// game's subsystems with silent sound. No adverts and no stored settings
// file: the built-in memory store keeps the progress. A window, when given,
// polls first; a renderer is added by the caller after everything else.
#include <memory>
#include <string>

#include "app/GameSystems.h"
#include "platform/core/Engine.h"

namespace cs {

class GameRig {
public:
    explicit GameRig(EngineSubsystem* window = nullptr);
    ~GameRig();  // the scene goes while its subsystems still exist
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // A scene of the build list, as the game opens its first scene.
    bool LoadScene(const std::string& name);
    // Level `level` in the shared level scene, as the game's --level start.
    bool StartLevel(int level);

    Engine engine;
    std::unique_ptr<GameSystems> systems;  // made after the window joins the engine
};

}  // namespace cs
