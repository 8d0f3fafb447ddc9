#include "platform/ui/AxisTouchButton.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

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
    ++holds_;
    auto& held = Held(*this);  // the newest press goes last, even on a pedal already held
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
    held.push_back(this);
    Follow(position);
}

void AxisTouchButton::OnDrag(Vector2 position, bool overThis) {
    Selectable::OnDrag(position, overThis);
    if (holds_ > 0 && byPosition) Follow(position);
}

void AxisTouchButton::Follow(Vector2 position) {
    held_ = value;
    if (byPosition) {
        const RectTransform* rt = GetComponent<RectTransform>();
        const Rect box = rt ? rt->screenRect() : Rect{};
        const float up =
            box.height > 0 ? std::clamp((position.y - box.y) / box.height, 0.f, 1.f) : 1.f;
        held_ = value * (crawl + (1.f - crawl) * up);
    }
    // The latest press of the axis drives it: a finger resting on the other pedal waits.
    const auto& held = Held(*this);
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if ((*it)->axis == axis) {
            if (*it == this) Input::SetVirtualAxis(axis, held_, AxisSource::OnScreen);
            return;
        }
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
    held_ = 0;
    auto& held = Held(*this);
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        if ((*it)->axis == axis) {
            Input::SetVirtualAxis(axis, (*it)->held_, AxisSource::OnScreen);
            return;
        }
    }
    Input::ClearVirtualAxis(axis);
}

}  // namespace cs
