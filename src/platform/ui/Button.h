#pragma once
// A UI button. A click fires when a pointer pressed on the button is
// released over the same button (released elsewhere: no click). Listeners
// come from code (onClick()) and from the scene file:
//   { "type": "Button", "onClick": [ { "target": "/Menu", "component": "GameMenuParking",
//                                      "method": "OnPause" } ] }
// (see UiAction.h). Scene listeners run first, then code listeners.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiAction.h"

namespace cs {

class Button final : public Selectable {
public:
    CS_COMPONENT(Button)

    Event<>& onClick() { return onClick_; }
    // Runs every listener, as a click does (also when not interactable: for game code and tests).
    void Click();

    void OnPointerUp(Vector2 position, bool overThis) override;

private:
    friend void RegisterUiComponents();
    std::vector<UiActionBinding> sceneListeners_;
    Event<> onClick_;
};

}  // namespace cs
