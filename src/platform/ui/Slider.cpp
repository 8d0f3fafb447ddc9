/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and handle. Value
 * changes from code and from pointers both go through Set, which constrains, stores, updates the
 * visuals and then notifies. Pointer positions take the reverse path: pixels become a fraction of
 * the track, then a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Affine2D.h"

namespace cs {

float Slider::Constrain(float v) const {
    // The limits may be given in either order, but std::clamp requires the lower one first.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    // Compared after constraining, so pushing past a limit already reached notifies nobody.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (!notify) return;
    // Listeners run last and see the new value and visuals. Those from the scene go first; value_
    // is read again afterwards, so a change they make is what the second group receives.
    InvokeAll(sceneListeners_, *this);
    onValueChanged_.Invoke(value_);
}

void Slider::setValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early: value 5 is halfway in 0 to 10 but a quarter of the way
    // in 0 to 20.
    UpdateVisuals();
}
void Slider::setMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}
void Slider::setNormalizedValue(float t) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.f, 1.f));
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}
void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly, not through Set, so loading notifies no listeners.
    value_ = Constrain(value_);  // as read from the scene file
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const bool horizontal =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Only the sliding axis is changed. At t 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        lo[axis] = reversed ? 1 - t : 0;
        hi[axis] = reversed ? 1 : t;
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Equal anchors make a point on this axis, so the handle moves without stretching.
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

void Slider::FollowPointer(Vector2 position) {
    const RectTransform* area = GetComponent<RectTransform>();
    // Anchors are fractions of the parent, so the parent is the track to measure against: the
    // handle's first, then the fill's, and this control's own rectangle if neither is found.
    for (const Ref<RectTransform>* r : {&handleRect_, &fillRect_}) {
        if (!*r) continue;
        if (Transform* p = (*r)->transform().parent())
            if (auto* pr = p->gameObject().GetComponent<RectTransform>()) {
                area = pr;
                break;
            }
    }
    if (!area) return;
    const Rect box = area->screenRect();
    const bool horizontal =
        direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed =
        direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const float length = horizontal ? box.width : box.height;
    if (length <= 0) return;
    float t = horizontal ? (position.x - box.x) / length : (position.y - box.y) / length;
    t = std::clamp(t, 0.f, 1.f);
    // Undoes the mirroring in UpdateVisuals: 30 pixels along a track of 100 is 0.3, or 0.7 when
    // reversed.
    setNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(Vector2 position) {
    Selectable::OnPointerDown(position);
    FollowPointer(position);
}

void Slider::OnDrag(Vector2 position, bool overThis) {
    Selectable::OnDrag(position, overThis);
    // Follows the pointer even off the control. Disabling the control or making it
    // non-interactable clears pressed_, which stops the drag from changing the value.
    if (pressed_) FollowPointer(position);
}

void FieldCodec<SliderDirection, void>::Read(const nlohmann::json& j, SliderDirection& out,
                                             ReadContext&) {
    // Listed in the enumerators' order, which the cast below relies on.
    static constexpr const char* kNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                             "TopToBottom"};
    out = static_cast<SliderDirection>(ui_fields::ReadEnum(j, kNames, 4));
}

}  // namespace cs
