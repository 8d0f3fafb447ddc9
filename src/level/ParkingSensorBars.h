#pragma once
// The parking sensors on the HUD: the car seen from above in the middle,
// rows of segments ahead of its nose and behind its tail, one row for each
// band of distance. Rows light from the edge of the range in to the band of
// the nearest thing: green far off, yellow from yellowGap, red from redGap,
// so a closing gap fills the display towards the car. Redraws its canvas
// only when a row lights or goes out.
#include "platform/ui/Graphic.h"

namespace cs {

class ParkingSensorBars final : public Graphic {
public:
    CS_COMPONENT(ParkingSensorBars)

    ParkingSensorBars() { raycastTarget_ = false; }

    static constexpr int kRows = 8;  // per bumper

    Color background{0.08f, 0.1f, 0.16f, 0.72f};
    Color carColor{1.f, 0.78f, 0.15f, 0.9f};
    Color greenColor{0.25f, 0.9f, 0.35f, 1.f};
    Color yellowColor{1.f, 0.84f, 0.15f, 1.f};
    Color redColor{0.96f, 0.2f, 0.15f, 1.f};
    Color unlitColor{1.f, 1.f, 1.f, 0.12f};
    float yellowGap = 1.0f;  // metres: rows nearer than this are yellow
    float redGap = 0.5f;     // metres: rows nearer than this are red

    // The gaps (metres) ahead and behind, out of `range`.
    void Show(float front, float rear, float range);
    // Rows lit ahead and behind, 0 … kRows.
    int frontLit() const { return lit_[0]; }
    int rearLit() const { return lit_[1]; }
    // The colour of row k (0 next to the car).
    Color RowColor(int k) const;

    void Fill(UiPainter& painter, const Rect& pixels) override;

private:
    static int Lit(float gap, float range);
    int lit_[2] = {0, 0};
    float range_ = 2.0f;
};

}  // namespace cs
