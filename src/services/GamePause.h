#pragma once
// Whether the game is paused (the level's pause menu is up). The flat
// screens' application singleton shows it as its `pause` (MApplication.h);
// the advert control, below the flat screens, reads it here.
namespace cs {

struct GamePause {
    static inline bool paused = false;
};

}  // namespace cs
