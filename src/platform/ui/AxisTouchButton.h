#pragma once
// An on-screen pedal or steering arrow: while a finger or the mouse holds it,
// the input axis `axis` reads `value` (gas +1 and brake/reverse -1 on
// "Vertical", left -1 and right +1 on "Horizontal"). A pedal `byPosition`
// gives less the lower the finger is on it: `crawl` × value at its bottom edge
// (or below), the whole value at its top, following the finger as it slides.
// Letting go clears the axis, unless another held button drives the same
// axis: then that one's value holds. Put it next to an Image, which catches
// the pointer.
#include <string>

#include "platform/ui/Selectable.h"

namespace cs {

class AxisTouchButton final : public Selectable {
public:
    CS_COMPONENT(AxisTouchButton)

    std::string axis = "Vertical";
    float value = 1.f;        // -1 ... 1, the axis value while held (at the top when byPosition)
    bool byPosition = false;  // a pedal pressed harder the higher the finger
    float crawl = 0.15f;      // share of value at the bottom edge when byPosition

    bool isHeld() const { return holds_ > 0; }
    float heldValue() const { return held_; }  // what the axis reads from this button now

    void OnPointerDown(Vector2 position) override;
    void OnDrag(Vector2 position, bool overThis) override;
    void OnPointerUp(Vector2 position, bool overThis) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow(Vector2 position);
    void LetGo();
    int holds_ = 0;  // pointers pressing it now (two fingers may share a pedal)
    float held_ = 0;
};

}  // namespace cs
