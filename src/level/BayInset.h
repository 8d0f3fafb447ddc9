#pragma once
// The HUD's top-down inset of the active bay: its outline (the outer edges of
// the painted lines), the car's footprint with its nose marked, and a dot on
// each corner of the car, green while that corner is inside the lines, red
// while it is out. It shows what the chase camera may hide (the far corners
// below the view). Drawn with the car's nose pointing up, so the car's left
// and right are the inset's.
#include <array>

#include "level/InsideLinesRule.h"
#include "platform/ui/Graphic.h"

namespace cs {

class BayInset final : public Graphic {
public:
    CS_COMPONENT(BayInset)

    BayInset() { raycastTarget_ = false; }

    Color background{0.08f, 0.1f, 0.16f, 0.72f};
    Color lineColor{1, 1, 1, 1};
    Color carColor{1.f, 0.78f, 0.15f, 0.9f};
    Color insideColor{0.2f, 0.9f, 0.3f, 1.f};
    Color outsideColor{0.95f, 0.18f, 0.14f, 1.f};

    // The pose to draw, in the bay of `baySize` (outer edges, metres). Filled
    // again (in place, the rest of the HUD as it was) only when the picture
    // moves by a visible amount.
    void Show(const BayFit& fit, Vector2 baySize);
    // What the last Show drew, by the car's corners (front left, front right,
    // rear left, rear right): the dot is green.
    const std::array<bool, 4>& dotsGreen() const { return green_; }

    void Fill(UiPainter& painter, const Rect& pixels) override;

private:
    std::array<Vector2, 4> corners_{};  // car corners, bay frame, nose up
    std::array<bool, 4> green_{};
    Vector2 bay_{3.34f, 6.54f};
    float lineWidth_ = 0.14f;  // metres of paint drawn inside the outline
};

}  // namespace cs
