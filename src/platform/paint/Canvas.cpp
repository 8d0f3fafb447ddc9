/*
 * Paints distance fields into a float picture. The field's bounds select a rectangle of pixels,
 * the distance at each pixel's centre becomes a coverage, and the paint's colour is blended over
 * what is already there, so the order of fills is the order of layers.
 */
#include "platform/paint/Canvas.h"

#include <algorithm>

namespace cs {
namespace {

int Clip(float v, int n) {
    return std::clamp(static_cast<int>(v), 0, n);
}

}  // namespace

SdfCanvas::SdfCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void SdfCanvas::Fill(const Field& shape, const Paint& paint, float softness, Edge edge) {
    // The edge reaches at most a softness beyond the shape's bounds.
    const float m = softness + 1;
    const Bounds& b = shape.bounds;
    // The right and bottom ends are exclusive, hence the extra 1. Bounds of 10 ... 20 at softness
    // 1 give m = 2 and visit pixels 8 to 22.
    const int xa = Clip(b.x0 - m, width_), xb = Clip(b.x1 + m + 1, width_);
    const int ya = Clip(b.y0 - m, height_), yb = Clip(b.y1 + m + 1, height_);
    for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = shape(p);
            // Coverage of a pixel by an edge at distance d, spread over softness.
            const float coverage = edge == Edge::Linear ? std::clamp(0.5f - d / softness, 0.f, 1.f)
                                   : softness <= 1.f
                                       ? Clamp01(0.5f - d)
                                       : Smoothstep(softness * 0.5f, -softness * 0.5f, d);
            if (coverage <= 0.f) continue;
            Blend(x, y, paint(p), coverage);
        }
    }
}

void SdfCanvas::Fill(const Field& shape, Rgba colour, float softness, Edge edge) {
    Fill(
        shape, [colour](Vec2) { return colour; }, softness, edge);
}

void SdfCanvas::Blend(int x, int y, Rgba src, float coverage) {
    const float sa = src.a * coverage;
    if (sa <= 0.f) return;
    Rgba& dst = at(x, y);
    // An empty pixel has keep = 0 and takes the source colour undimmed. Opaque white at coverage
    // 0.5 over opaque black gives keep 0.5, outA 1 and grey 0.5.
    const float keep = dst.a * (1.f - sa);
    const float outA = sa + keep;
    dst.r = (src.r * sa + dst.r * keep) / outA;
    dst.g = (src.g * sa + dst.g * keep) / outA;
    dst.b = (src.b * sa + dst.b * keep) / outA;
    dst.a = outA;
}

}  // namespace cs
