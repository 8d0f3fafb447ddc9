/*
 * Show keeps a copy of the guide lines and asks for a repaint when a point has moved visibly; Fill
 * draws the frame and then the lines from that copy. Points are shares of the picture, so Stroke
 * needs the pixel rectangle Fill receives to place them.
 */
#include "level/RearCameraInset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/UiChanges.h"
#include "platform/ui/UiPainter.h"

namespace cs {

namespace {
constexpr float kVisible = 0.002f;  // share of the picture: a smaller move is not redrawn

bool Moved(const RearCameraInset::Spot& a, const RearCameraInset::Spot& b) {
    return a.seen != b.seen || std::fabs(a.at.x - b.at.x) > kVisible ||
           std::fabs(a.at.y - b.at.y) > kVisible;
}

// A straight stroke `width` pixels wide from a to b, cut to the picture.
void Stroke(UiPainter& painter, const Rect& px, Vector2 a, Vector2 b, float width, Color c) {
    auto place = [&](Vector2 p) {
        return Vector2(px.x + std::clamp(p.x, 0.f, 1.f) * px.width,
                       px.y + std::clamp(p.y, 0.f, 1.f) * px.height);
    };
    // Both ends out past the same edge: nothing of it is in the picture.
    if ((a.x < 0 && b.x < 0) || (a.x > 1 && b.x > 1) || (a.y < 0 && b.y < 0) ||
        (a.y > 1 && b.y > 1))
        return;
    const Vector2 p = place(a), q = place(b);
    Vector2 d = q - p;
    const float len = glm::length(d);
    // Also keeps the division by len below away from zero.
    if (len < 0.5f) return;
    // Half the width, at right angles to the stroke: for d = (10, 0) and width 4 it is (0, 2), so
    // the corners lie 2 pixels either side.
    const Vector2 side = Vector2(-d.y, d.x) / len * (width * 0.5f);
    Vertex2D v[4] = {
        {p - side, {0, 0}, c}, {p + side, {0, 0}, c}, {q + side, {0, 0}, c}, {q - side, {0, 0}, c}};
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    painter.Triangles(v, 4, kQuad, 6, nullptr);
}
}  // namespace

void RearCameraInset::Show(const Line& left, const Line& right,
                           const std::array<Band, RearGuideLines::kBands.size()>& bands) {
    bool moved = false;
    for (size_t i = 0; i < left.size() && !moved; ++i)
        moved = Moved(left[i], left_[i]) || Moved(right[i], right_[i]);
    for (size_t b = 0; b < bands.size() && !moved; ++b)
        moved = Moved(bands[b][0], bands_[b][0]) || Moved(bands[b][1], bands_[b][1]);
    // The kept lines stay as they were on a small move, so slow drift adds up against them: steps
    // of 0.0015 repaint on the second.
    if (!moved) return;
    left_ = left;
    right_ = right;
    bands_ = bands;
    UiChanges::Repaint(*this);
}

// The frame lies wholly outside the picture. The first two bars run past both sides to fill the
// corners and the side bars stop short of them, so the translucent colour is not laid down twice.
void RearCameraInset::Fill(UiPainter& painter, const Rect& pixels) {
    const Rect uv{0, 0, 1, 1};
    const float frame = std::max(2.f, 3.f * painter.scale());
    painter.Quad({pixels.x - frame, pixels.y - frame, pixels.width + 2 * frame, frame}, uv,
                 frameColor, nullptr);
    painter.Quad({pixels.x - frame, pixels.y + pixels.height, pixels.width + 2 * frame, frame}, uv,
                 frameColor, nullptr);
    painter.Quad({pixels.x - frame, pixels.y, frame, pixels.height}, uv, frameColor, nullptr);
    painter.Quad({pixels.x + pixels.width, pixels.y, frame, pixels.height}, uv, frameColor,
                 nullptr);

    const float width = std::max(2.f, lineWidth * painter.scale());
    for (const Line* line : {&left_, &right_})
        for (size_t i = 1; i < line->size(); ++i) {
            const Spot& a = (*line)[i - 1];
            const Spot& b = (*line)[i];
            // An unseen spot has no usable position, so a segment needs both its ends.
            if (a.seen && b.seen) Stroke(painter, pixels, a.at, b.at, width, pathColor);
        }
    for (size_t b = 0; b < bands_.size(); ++b)
        if (bands_[b][0].seen && bands_[b][1].seen)
            Stroke(painter, pixels, bands_[b][0].at, bands_[b][1].at, width * 1.5f, bandColors[b]);
}

}  // namespace cs
