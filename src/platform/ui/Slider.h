#pragma once
// A UI slider: a value between minValue and maxValue (whole numbers only
// when wholeNumbers is set). Pressing the slider moves the value to the
// pointer and dragging follows it, along the rectangle the handle moves in
// (the handle's parent; else the fill's parent; else the slider's own).
// The fill rectangle stretches from the start to the value and the handle
// sits at the value (through their anchors). onValueChanged fires on every
// change, with the new value; scene files may bind actions to it as to a
// button's onClick ("onValueChanged": [ ... ]).
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiAction.h"
#include "platform/ui/UiFields.h"

namespace cs {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    CS_COMPONENT(Slider)

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); fires onValueChanged when it changed.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    void setMinValue(float v);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    float normalizedValue() const;
    void setNormalizedValue(float t);
    SliderDirection direction() const { return direction_; }

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);

    Event<float>& onValueChanged() { return onValueChanged_; }

    void Awake() override;
    void OnPointerDown(Vector2 position) override;
    void OnDrag(Vector2 position, bool overThis) override;

private:
    friend void RegisterUiComponents();
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void FollowPointer(Vector2 position);
    void UpdateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    std::vector<UiActionBinding> sceneListeners_;
    Event<float> onValueChanged_;
};

CS_UI_ENUM_FIELD(SliderDirection)

}  // namespace cs
