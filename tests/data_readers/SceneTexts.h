#pragma once
// The text labels of the game's scene and template files, with the size of
// their rectangles worked out from the files' anchors and size deltas at the
// canvas's reference resolution (1280x720, scale 1).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LocaKeyCheck.h"
#include "platform/core/Math.h"

namespace cs::test {

struct SceneLabel {
    std::string where;  // "scenes/Level1.json: /HUD/GamePanel/HealthBox/HealthCaption"
    std::string text;   // the text the file gives
    std::string key;    // its LocaLabel's textKey; "" when it has none
    int fontSize = 14;
    int minFontSize = 10;
    bool bold = false;
    bool wrap = true;
    Vector2 box{0, 0};  // canvas units; not above 0 when the files do not fix it
};

std::vector<SceneLabel> CollectLabels(const std::vector<SceneFile>& files);

// Reading a scene file's objects: the first component of a type (null when
// none), a two-number field (fallback when absent or malformed), and a
// rectangle's size from its parent's (canvas units at 1280x720).
const nlohmann::json* ComponentOf(const nlohmann::json& object, const char* type);
Vector2 Vec(const nlohmann::json& component, const char* field, Vector2 fallback);
Vector2 SizeIn(const nlohmann::json& object, Vector2 parent);

// One line for each label that shows words but has no LocaLabel: a text the
// player would read in English whatever the language.
std::vector<std::string> CheckUntranslatedTexts(const std::vector<SceneFile>& files);

}  // namespace cs::test
