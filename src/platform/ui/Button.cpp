/*
 * Adds the click to Selectable's press handling; the click is decided before the base class
 * handles the release and fires after it.
 */
#include "platform/ui/Button.h"

namespace cs {

void Button::Click() {
    InvokeAll(sceneListeners_, *this);
    onClick_.Invoke();
}

void Button::OnPointerUp(Vector2 position, bool overThis) {
    const bool click = pressed_ && overThis && interactable_ && isActiveAndEnabled();
    Selectable::OnPointerUp(position, overThis);
    if (click) Click();
}

}  // namespace cs
