#pragma once
// A bar whose fill sprite is cut to a value between 0 and 1 as the pointer
// drags across it: over the slider's centre the value is 0.5, half the fill's
// width to the left 0, to the right 1.
#include <functional>

#include "platform/core/Object.h"
#include "screen2d/MUIComponent.h"

namespace cs {

class SpriteRenderer;

class MSlider : public MUIComponent {
public:
    CS_COMPONENT(MSlider)
    using Func = std::function<void(MSlider&)>;

    Func onUpdate;
    float DefaultValue = -1;  // applied on init when above 0
    Ref<SpriteRenderer> fill;

    float value() const { return _value; }
    // Shows v (not clamped) without calling onUpdate.
    void setValue(float v);
    // One drag step with the pointer at this screen x.
    void Drag(float pointerX);

    void Update() override;

protected:
    void OnInit() override;

private:
    void Cut(float shownWidth, Vector2 pivot);

    float fillWidth = 0;  // texture pixels of the full fill
    float fillHeight = 0;
    float _value = 0;
    bool dragging = false;
    int dragFinger = -1;  // -1: the mouse
};

}  // namespace cs
