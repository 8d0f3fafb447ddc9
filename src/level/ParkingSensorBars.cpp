#include "level/ParkingSensorBars.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiChanges.h"
#include "platform/ui/UiPainter.h"

namespace cs {

int ParkingSensorBars::Lit(float gap, float range) {
    if (!(gap < range) || range <= 0) return 0;
    // Row k covers gaps from k to k + 1 bands; it and every row beyond light.
    const int band = std::clamp(static_cast<int>(gap / range * kRows), 0, kRows - 1);
    return kRows - band;
}

void ParkingSensorBars::Show(float front, float rear, float range) {
    const int f = Lit(front, range), r = Lit(rear, range);
    if (f == lit_[0] && r == lit_[1] && range == range_) return;
    lit_[0] = f;
    lit_[1] = r;
    range_ = range;
    UiChanges::Repaint(*this);
}

Color ParkingSensorBars::RowColor(int k) const {
    // The row's near edge decides its colour.
    const float near = range_ * static_cast<float>(k) / kRows;
    if (near < redGap) return redColor;
    if (near < yellowGap) return yellowColor;
    return greenColor;
}

void ParkingSensorBars::Fill(UiPainter& painter, const Rect& pixels) {
    const Rect uv{0, 0, 1, 1};
    painter.Quad(pixels, uv, background, nullptr);
    const float pad = std::max(3.f, pixels.width * 0.05f);
    const float carW = pixels.width * 0.3f, carH = pixels.height * 0.26f;
    const float midX = pixels.x + pixels.width * 0.5f, midY = pixels.y + pixels.height * 0.5f;
    painter.Quad({midX - carW * 0.5f, midY - carH * 0.5f, carW, carH}, uv, carColor, nullptr);
    // Its nose, darker, at the top: ahead is up.
    const Color nose(carColor.r * 0.45f, carColor.g * 0.45f, carColor.b * 0.45f, carColor.a);
    painter.Quad({midX - carW * 0.5f, midY + carH * 0.25f, carW, carH * 0.25f}, uv, nose, nullptr);

    // Pixels: y up, so the front rows rise from the nose and the rear ones
    // fall from the tail, each wider than the one before, like the arcs the
    // sensors sweep.
    const float space = (pixels.height - carH) * 0.5f - pad;
    const float step = space / kRows, gapPx = std::max(1.f, step * 0.25f);
    const float widest = pixels.width - 2 * pad;
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < kRows; ++k) {
            const float w = carW + (widest - carW) * static_cast<float>(k) / (kRows - 1);
            const float off = carH * 0.5f + step * static_cast<float>(k) + gapPx;
            const float y = side == 0 ? midY + off : midY - off - (step - gapPx);
            const bool on = k >= kRows - lit_[side];
            painter.Quad({midX - w * 0.5f, y, w, step - gapPx}, uv, on ? RowColor(k) : unlitColor,
                         nullptr);
        }
    }
}

}  // namespace cs
