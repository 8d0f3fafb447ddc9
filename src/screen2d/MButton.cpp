/*
 * Turns touches and mouse presses into button callbacks, with a shrink while pressed. Each
 * button's Update looks at the current touches, or at the mouse when there are none, and HitAt
 * finds the object under the point. Touch presses sit in one map shared by the buttons, from
 * finger to pressed object, so a release is handled once, by whichever button updates first. A
 * press that is dragged away ends without a click and AnimateCancel brings the size back.
 */
#include "screen2d/MButton.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace cs {
namespace {

MButton* ButtonOf(const Ref<GameObject>& go) {
    return go ? go->GetComponent<MButton>() : nullptr;
}

}  // namespace

std::map<int, Ref<GameObject>>& MButton::mapForTouch() {
    static std::map<int, Ref<GameObject>> map;
    return map;
}

GameObject* MButton::HitAt(Vector2 screenPoint) {
    // There is no fallback to the main camera: without a "UICamera" no press is found.
    const Camera* cam = Camera::FindByName("UICamera");
    if (!cam) return nullptr;
    const Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const RaycastHit2D hit =
        Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    return hit ? &hit.collider->gameObject() : nullptr;
}

void MButton::setEnable(bool on) {
    _enable = on;
    setAlpha(on ? 1.f : 0.5f);
    // HitAt finds buttons through their colliders, so the collider is switched along with the
    // flag.
    if (Collider2D* c = GetComponent<Collider2D>()) c->setEnabled(on);
}

void MButton::OnTouchBegan() {
    // Each axis shrinks by its own base, so an oblong button keeps its shape.
    transform().setLocalScale({baseScale.x * 0.8f, baseScale.y * 0.8f, transform().localScale().z});
    if (onDown) onDown(*this);
}

void MButton::OnTouchEnded() {
    transform().setLocalScale({baseScale.x, baseScale.y, transform().localScale().z});
    if (onClick) onClick(*this);
}

void MButton::Start() {
    const Vector3 s = transform().localScale();
    // The resting size that presses shrink from and return to; a scale set after Start is lost at
    // the next press.
    baseScale = {s.x, s.y};
    if (flagNoResizeCollider) return;
    // Collider sizes are before the object's scale; width and height are drawn (scaled) sizes.
    const float sx = s.x != 0 ? s.x : 1.f, sy = s.y != 0 ? s.y : 1.f;
    // Dividing undoes the object's scale: a drawn width of 3 at scale 2 gives a box 1.5 wide.
    if (auto* box = GetComponent<BoxCollider2D>())
        box->size = {width() / sx, height() / sy};
    else if (auto* circle = GetComponent<CircleCollider2D>())
        circle->radius = width() * 0.5f / std::max(sx, sy);
}

void MButton::Update() {
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches())
            if (!HandleTouch(t)) return;
    } else {
        HandleMouse();
    }
    AnimateCancel();
}

bool MButton::HandleTouch(const Touch& touch) {
    auto& map = mapForTouch();
    GameObject* hit = HitAt(touch.position);
    if (touch.phase == TouchPhase::Began && hit == &gameObject()) {
        // A finger that already holds a press ends this update at once, skipping the remaining
        // touches and AnimateCancel.
        if (map.count(touch.fingerId)) return false;
        Log::Info("touch");
        map[touch.fingerId] = &gameObject();
        OnTouchBegan();
    }
    if (touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended) {
        auto it = map.find(touch.fingerId);
        if (it != map.end()) {
            // The pressed button may be another than this one, so the callbacks go to it. Its
            // entry is erased first, so nothing a callback does can meet a stale iterator.
            MButton* pressed = ButtonOf(it->second);
            map.erase(it);
            if (pressed && touch.phase == TouchPhase::Ended)
                pressed->OnTouchEnded();
            else if (pressed)
                pressed->OnTouchCanceled();
        }
    }
    if (touch.phase == TouchPhase::Moved) {
        auto it = map.find(touch.fingerId);
        // Off its button, onto another one or onto nothing: the press is abandoned.
        if (it != map.end() && it->second.get() != hit) {
            MButton* pressed = ButtonOf(it->second);
            map.erase(it);
            if (pressed) pressed->flagCancel = true;
        }
    }
    return true;
}

void MButton::HandleMouse() {
    const Vector2 p = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && HitAt(p) == &gameObject()) {
        OnTouchBegan();
        button = &gameObject();
    }
    if (Input::GetMouseButton(0)) {
        GameObject* hit = HitAt(p);
        // Dragging off drops the press, and coming back does not restore it: only a new
        // button-down sets it again.
        if (!hit || hit != button.get()) {
            button = nullptr;
            flagCancel = true;
        }
    }
    if (Input::GetMouseButtonUp(0) && button) {
        MButton* pressed = ButtonOf(button);
        button = nullptr;
        if (pressed) pressed->OnTouchEnded();
    }
}

void MButton::AnimateCancel() {
    if (!flagCancel) return;
    const Vector3 s = transform().localScale();
    if (s.x < baseScale.x) {
        // Grows 3% an update from 0.8 of the base: eight updates reach about 1.013, and the ninth
        // sets the exact base size and clears the flag.
        transform().setLocalScale({s.x * 1.03f, s.y * 1.03f, s.z});
    } else {
        if (s.x != baseScale.x || s.y != baseScale.y)
            transform().setLocalScale({baseScale.x, baseScale.y, s.z});
        flagCancel = false;
    }
}

}  // namespace cs
