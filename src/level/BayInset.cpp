#include "level/BayInset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/UiChanges.h"
#include "platform/ui/UiPainter.h"

namespace cs {

namespace {
// Metres shown beside and beyond the bay: enough for a car halfway out.
constexpr float kMarginAcross = 0.7f, kMarginAlong = 2.2f;
constexpr float kVisible = 0.02f;  // metres: a smaller move is not redrawn
}  // namespace

void BayInset::Show(const BayFit& fit, Vector2 baySize) {
    std::array<Vector2, 4> corners;
    std::array<bool, 4> green;
    const Vector2 edge = baySize * 0.5f;
    // A car backing in is drawn turned round with the bay, nose still up.
    const float flip = fit.facingIn ? 1.f : -1.f;
    bool moved = baySize != bay_;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 p = fit.corners[i];
        corners[i] = p * flip;
        green[i] = std::fabs(p.x) <= edge.x && std::fabs(p.y) <= edge.y;
        moved = moved || green[i] != green_[i] ||
                std::fabs(corners[i].x - corners_[i].x) > kVisible ||
                std::fabs(corners[i].y - corners_[i].y) > kVisible;
    }
    if (!moved) return;
    corners_ = corners;
    green_ = green;
    bay_ = baySize;
    UiChanges::Repaint(*this);
}

void BayInset::Fill(UiPainter& painter, const Rect& pixels) {
    const Rect uv{0, 0, 1, 1};
    painter.Quad(pixels, uv, background, nullptr);
    const float scale = std::min(pixels.width / (bay_.x + 2 * kMarginAcross),
                                 pixels.height / (bay_.y + 2 * kMarginAlong));
    const Vector2 mid(pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f);
    // Bay metres to pixels, held inside the inset (a car far out is drawn at its edge).
    auto at = [&](Vector2 p) {
        return Vector2(std::clamp(mid.x + p.x * scale, pixels.x, pixels.x + pixels.width),
                       std::clamp(mid.y + p.y * scale, pixels.y, pixels.y + pixels.height));
    };

    const Vector2 lo = at(-bay_ * 0.5f), hi = at(bay_ * 0.5f);
    const float line = std::max(2.f, lineWidth_ * scale);
    painter.Quad({lo.x, lo.y, line, hi.y - lo.y}, uv, lineColor, nullptr);
    painter.Quad({hi.x - line, lo.y, line, hi.y - lo.y}, uv, lineColor, nullptr);
    painter.Quad({lo.x, hi.y - line, hi.x - lo.x, line}, uv, lineColor, nullptr);
    // The open end: a thin line only, as painted.
    painter.Quad({lo.x, lo.y, hi.x - lo.x, line * 0.5f}, uv, lineColor, nullptr);

    // The footprint, then a darker wedge over its front quarter for the nose.
    const Vector2 fl = at(corners_[0]), fr = at(corners_[1]), rl = at(corners_[2]),
                  rr = at(corners_[3]);
    Vertex2D body[4] = {{fl, {0, 0}, carColor},
                        {fr, {0, 0}, carColor},
                        {rl, {0, 0}, carColor},
                        {rr, {0, 0}, carColor}};
    static constexpr uint16_t kBody[6] = {0, 1, 3, 0, 3, 2};
    painter.Triangles(body, 4, kBody, 6, nullptr);
    const Color nose(carColor.r * 0.45f, carColor.g * 0.45f, carColor.b * 0.45f, carColor.a);
    Vertex2D wedge[3] = {{(fl + fr) * 0.5f, {0, 0}, nose},
                         {fl + (rl - fl) * 0.3f, {0, 0}, nose},
                         {fr + (rr - fr) * 0.3f, {0, 0}, nose}};
    static constexpr uint16_t kWedge[3] = {0, 1, 2};
    painter.Triangles(wedge, 3, kWedge, 3, nullptr);

    const float dot = std::max(8.f, 10.f * painter.scale());
    const Vector2 dots[4] = {fl, fr, rl, rr};
    for (size_t i = 0; i < 4; ++i)
        painter.Quad({dots[i].x - dot * 0.5f, dots[i].y - dot * 0.5f, dot, dot}, uv,
                     green_[i] ? insideColor : outsideColor, nullptr);
}

}  // namespace cs
