#pragma once
// Tells the player, on screen, while their progress cannot be saved (the save
// file opened read-only, could not be opened, or the last save failed): a line
// on a dark plate along the bottom of the screen. It goes away by itself once
// a save succeeds again. The store says the same once in the log. Where the
// plate would sit over the controls (a level), `showSeconds` lets it say so
// for a while and then step aside; it comes back when saving fails anew.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class SaveWarning : public Component {
public:
    CS_COMPONENT(SaveWarning)

    Ref<GameObject> plate;  // shown while saving fails, hidden otherwise
    float showSeconds = 0;  // 0: stays while saving fails; else hides after this long

    void Start() override;
    void Update() override;

private:
    void Show(bool on);
    bool failing_ = false;
    float shownAt_ = 0;
};

}  // namespace cs
