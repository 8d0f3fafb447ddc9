/*
 * Keeps the pressed, over, focused and interactable flags of a control and turns them into one
 * tint. Each handler updates the flags first and then calls UpdateTint, which reads them all.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"

namespace cs {

void Selectable::Awake() {
    if (!target_) target_ = Ref<Graphic>(GetComponent<Graphic>());
    UpdateTint();
}

void Selectable::OnDisable() {
    // Ends a press in progress, so the control doesn't come back looking pressed; focus is kept.
    pressed_ = over_ = false;
    UpdateTint();
}

Graphic* Selectable::targetGraphic() const {
    if (target_) return target_.get();
    return gameObject().GetComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* g) {
    target_ = Ref<Graphic>(g);
    UpdateTint();
}

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    UpdateTint();
}

void Selectable::setFocused(bool on) {
    if (on == focused_) return;
    focused_ = on;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    // The first match wins: disabled beats pressed, which beats focused. A press dragged off the
    // control loses the pressed colour but regains it on return, since pressed_ stays set.
    g->setStateTint(!interactable_        ? disabledColor
                    : (pressed_ && over_) ? pressedColor
                    : focused_            ? focusedColor
                                          : normalColor);
}

void Selectable::OnPointerDown(Vector2) {
    pressed_ = over_ = true;
    UpdateTint();
}

void Selectable::OnDrag(Vector2, bool overThis) {
    if (over_ == overThis) return;
    over_ = overThis;
    UpdateTint();
}

void Selectable::OnPointerUp(Vector2, bool) {
    pressed_ = over_ = false;
    UpdateTint();
}

}  // namespace cs
