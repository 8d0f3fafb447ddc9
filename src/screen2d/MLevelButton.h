#pragma once
// A button with a row of stars: each star shows its full picture when earned.
// The row shows only where the game uses stars (MApplication::useStars).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "screen2d/MButton.h"

namespace cs {

class MStarParking : public Component {
public:
    CS_COMPONENT(MStarParking)
    bool enabled = false;  // earned: the full-star picture shows
    Ref<GameObject> fullstar;

    void Start() override;
    void Update() override;
};

class MLevelButton : public MButton {
public:
    CS_COMPONENT(MLevelButton)
    std::vector<Ref<MStarParking>> stars{3};

    // Earns the first max stars (as far as there are stars); the others keep theirs.
    void SetStars(int max);

    void Start() override;
};

}  // namespace cs
