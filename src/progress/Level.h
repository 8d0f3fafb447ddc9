#pragma once
// A button of the level grid: the level's number, a locked or unlocked look
// and (when stars are used) the stars earned on it. Clicking an unlocked
// button spends one energy, when energy is in use, and starts the level
// through the main menu; a locked button does nothing, and one pressed with
// no energy left starts nothing but has the counter say when the next unit
// comes. What it shows is read once, at start.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cs {

class Level : public Component {
public:
    CS_COMPONENT(Level)

    int levelID = 1;        // the level this button opens (1-based)
    bool unlocked = false;  // worked out at start
    SpriteRef unlockImage;
    SpriteRef lockImage;
    bool useStars = false;
    std::vector<Ref<Image>> stars;  // three are used
    SpriteRef empty;                // a star not earned
    SpriteRef fill;                 // an earned star
    // The tile's small Replay, shown once the level has a best drive: it
    // watches that drive (no energy: nothing is played). May be absent.
    Ref<GameObject> replayButton;

    void Start() override;
    void OnClick();
    void OnReplay();

    const Ref<Text>& label() const { return levelLabel; }

private:
    void ApplyLevelInfo();

    Ref<Text> levelLabel;
};

}  // namespace cs
