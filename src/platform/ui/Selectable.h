#pragma once
// Base of the UI controls that take pointers (Button, Slider). The UI system
// sends a control the press of a pointer that hit it (or a graphic below it
// in the hierarchy), every move of that pointer while held, and its release.
// While pressed, focused (UiFocus: keyboard and gamepad) or disabled the
// control tints its target graphic.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace cs {

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }
    bool isFocused() const { return focused_; }
    void setFocused(bool on);
    // The graphic tinted by state; the first Graphic on this object when not set.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);

    // From the UI system; positions in screen pixels.
    virtual void OnPointerDown(Vector2 position);
    virtual void OnDrag(Vector2 position, bool overThis);
    // `overThis`: released over this control (false when the touch was cancelled).
    virtual void OnPointerUp(Vector2 position, bool overThis);

    void Awake() override;
    void OnDisable() override;

    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color focusedColor{1, 0.9f, 0.55f, 1};  // a warm glow that reads on every button colour
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

protected:
    friend void RegisterUiComponents();
    void UpdateTint();
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;
    bool focused_ = false;
    Ref<Graphic> target_;
};

}  // namespace cs
