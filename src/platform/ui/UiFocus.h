#pragma once
// Menus without a pointer: put one on each panel. While its panel is the
// newest shown panel with a UiFocus, Up/Left and Down/Right (arrow keys, a
// pad's d-pad or left stick) move the focus through the panel's active,
// interactable buttons in hierarchy order, wrapping round, and Return (a
// pad's A) clicks the focused button. The first key only shows the focus on
// the first button, so mouse and touch players never see it. Back (Escape,
// a pad's B) stays with the menus, which handle Escape themselves.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class Button;

class UiFocus final : public Component {
public:
    CS_COMPONENT(UiFocus)

    Button* focused() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsCurrent();
    // -1 up or left, +1 down or right, 0 none: from keys, or from the stick
    // when it crosses half way (once per push).
    int Step();
    void Move(int step);
    void Focus(Button* button);
    std::vector<Button*> Buttons() const;

    Ref<Button> focused_;
    int stickHeld_ = 0;
};

}  // namespace cs
