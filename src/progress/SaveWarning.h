#pragma once
// Tells the player, on screen, while their progress cannot be saved (the save
// file opened read-only, could not be opened, stays locked by another
// program, or the last save failed): a line on a dark plate along the bottom
// of the screen. It goes away by itself once a save succeeds again. When
// another copy of the game owns the data folder, the line says that instead.
// The store says the same once in the log. Where the plate would sit over the
// controls (a level), `showSeconds` lets it say so for a while and then step
// aside; it comes back when saving fails anew.
//
// Once a run, when the store found its file unreadable and moved it aside,
// the child "Notice" says so for `noticeSeconds`, with where the old file is
// kept: the player's progress has started afresh and they should know why.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace cs {

class SaveWarning : public Component {
public:
    CS_COMPONENT(SaveWarning)

    Ref<GameObject> plate;  // shown while saving fails, hidden otherwise
    float showSeconds = 0;  // 0: stays while saving fails; else hides after this long
    float noticeSeconds = 12;

    void Start() override;
    void Update() override;

private:
    void Show(bool on);
    bool failing_ = false;
    float shownAt_ = 0;
    GameObject* notice_ = nullptr;  // shown while noticeUntil_ lies ahead
    float noticeUntil_ = 0;
};

}  // namespace cs
