#pragma once
// A HUD piece's place on an upright (portrait) screen: the rectangle its
// RectTransform takes while the screen is at least as tall as it is wide,
// and the scene's own rectangle back on a landscape screen. A value left
// out keeps the scene's own. The screen may turn at any time (a phone, a
// resized window): the check is one comparison a frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace cs {

class UprightRect : public Component {
public:
    CS_COMPONENT(UprightRect)

    // Not a number: the scene's own value.
    Vector2 anchorMin{kUnset, kUnset};
    Vector2 anchorMax{kUnset, kUnset};
    Vector2 pivot{kUnset, kUnset};
    Vector2 anchoredPosition{kUnset, kUnset};
    Vector2 sizeDelta{kUnset, kUnset};

    // On showing too, so a piece shown this frame is drawn in its place.
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    // The screen layouts go upright for square screens too.
    static bool Upright(int width, int height) { return width <= height; }

private:
    static constexpr float kUnset = __builtin_nanf("");
    struct Place {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    static Place Read(const RectTransform& r);
    static void Write(RectTransform& r, const Place& p);

    void Apply();

    Ref<RectTransform> rect_;
    Place landscape_{};
    Place upright_{};
    bool captured_ = false;
    int applied_ = -1;  // -1: none yet, 0: landscape, 1: upright
};

}  // namespace cs
