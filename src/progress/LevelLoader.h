#pragma once
// The screen that starts a level for the level buttons (the main menu). The
// buttons belong to the level grid and know nothing of the menu's code; the
// menu registers itself here while it lives.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class LevelLoader : public Component {
public:
    static inline Ref<LevelLoader> Instance;

    // Starts level id (0: the main menu).
    virtual void LoadLevel(int id) = 0;
};

}  // namespace cs
