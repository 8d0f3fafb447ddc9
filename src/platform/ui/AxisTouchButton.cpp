#include "platform/ui/AxisTouchButton.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace cs {
namespace {
// The buttons of a scene held now, oldest first: when one lets go, the latest
// other holder of the same axis takes over.
std::vector<AxisTouchButton*>& Held(const Component& c) {
    return c.gameObject().scene().Registry<ComponentList<AxisTouchButton>>().items;
}
}  // namespace

void AxisTouchButton::OnPointerDown(Vector2 position) {
    Selectable::OnPointerDown(position);
    if (holds_++ == 0) Held(*this).push_back(this);
    Input::SetVirtualAxis(axis, value);
}

void AxisTouchButton::OnPointerUp(Vector2 position, bool overThis) {
    if (holds_ > 1) {
        --holds_;
        return;  // another finger still holds it
    }
    Selectable::OnPointerUp(position, overThis);
    LetGo();
}

void AxisTouchButton::OnDisable() {
    Selectable::OnDisable();
    LetGo();  // a panel hidden under the finger must not leave the pedal pressed
}

void AxisTouchButton::OnDestroy() {
    LetGo();
}

void AxisTouchButton::LetGo() {
    if (holds_ == 0) return;
    holds_ = 0;
    auto& held = Held(*this);
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        if ((*it)->axis == axis) {
            Input::SetVirtualAxis(axis, (*it)->value);
            return;
        }
    }
    Input::ClearVirtualAxis(axis);
}

}  // namespace cs
