#pragma once
// Scales a fixed-size window down (never up) so that it fits inside the
// screen with a margin: a landscape dialog stays whole on an upright phone.
// Follows changes of the screen size; costs one comparison a frame otherwise.
#include "platform/core/Component.h"

namespace cs {

class FitInside final : public Component {
public:
    CS_COMPONENT(FitInside)

    float margin = 16;  // canvas units kept free on each side

    void Start() override { Fit(); }
    void LateUpdate() override;
    // The scale that fits a window of `size` inside `room` (canvas units).
    static float ScaleFor(float width, float height, float roomWidth, float roomHeight,
                          float margin);

private:
    void Fit();
    int seenWidth_ = -1, seenHeight_ = -1;
};

}  // namespace cs
