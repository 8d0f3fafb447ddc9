#pragma once
// The reversing camera's picture on the HUD: the rear camera draws the world
// into this element's rectangle (see ReversingCamera), and this element lays
// a thin frame round it and the guide lines over it: the car's path in
// yellow, bands across it at 0.5 m (red), 1 m (yellow) and 2 m (green).
// No background, so the picture shows through. Redraws its canvas only when
// the lines move by a visible amount.
#include <array>

#include "platform/ui/Graphic.h"
#include "platform/vehicle/RearGuide.h"

namespace cs {

class RearCameraInset final : public Graphic {
public:
    CS_COMPONENT(RearCameraInset)

    RearCameraInset() { raycastTarget_ = false; }

    Color frameColor{0.08f, 0.1f, 0.16f, 0.9f};
    Color pathColor{1.f, 0.84f, 0.15f, 1.f};
    std::array<Color, 3> bandColors{Color(0.96f, 0.2f, 0.15f, 1.f), Color(1.f, 0.84f, 0.15f, 1.f),
                                    Color(0.25f, 0.9f, 0.35f, 1.f)};
    float lineWidth = 3.f;  // canvas units

    // A point of the lines in the picture: 0 … 1 across from the left and up
    // from the bottom; `seen` false where it is behind the camera.
    struct Spot {
        Vector2 at{0};
        bool seen = false;
    };
    using Line = std::array<Spot, RearGuideLines::kPoints>;
    using Band = std::array<Spot, 2>;
    void Show(const Line& left, const Line& right,
              const std::array<Band, RearGuideLines::kBands.size()>& bands);
    const Line& left() const { return left_; }
    const Line& right() const { return right_; }
    const std::array<Band, RearGuideLines::kBands.size()>& bands() const { return bands_; }

    void Fill(UiPainter& painter, const Rect& pixels) override;

private:
    Line left_{}, right_{};
    std::array<Band, RearGuideLines::kBands.size()> bands_{};
};

}  // namespace cs
