#pragma once
// An on-screen pedal or steering arrow: while a finger or the mouse holds it,
// the input axis `axis` reads `value` (gas +1 and brake/reverse -1 on
// "Vertical", left -1 and right +1 on "Horizontal"). Letting go clears the
// axis, unless another held button drives the same axis: then that one's
// value holds. Put it next to an Image, which catches the pointer.
#include <string>

#include "platform/ui/Selectable.h"

namespace cs {

class AxisTouchButton final : public Selectable {
public:
    CS_COMPONENT(AxisTouchButton)

    std::string axis = "Vertical";
    float value = 1.f;  // -1 ... 1, the axis value while held

    bool isHeld() const { return holds_ > 0; }

    void OnPointerDown(Vector2 position) override;
    void OnPointerUp(Vector2 position, bool overThis) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LetGo();
    int holds_ = 0;  // pointers pressing it now (two fingers may share a pedal)
};

}  // namespace cs
