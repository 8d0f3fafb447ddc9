#pragma once
// A picture being painted from signed distance fields: straight-alpha RGBA
// floats (0 ... 1, sRGB values), rows top to bottom. Every edge is
// anti-aliased by its pixel coverage.
#include <functional>
#include <vector>

#include "platform/paint/Sdf.h"

namespace cs {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// Colour of a shape at a point.
using Paint = std::function<Rgba(Vec2)>;

// How the coverage falls off across an edge `softness` pixels wide.
enum class Edge {
    Smooth,  // linear over one pixel; wider, a smooth step (soft shadows, glows)
    Linear,  // linear over the whole width
};

class SdfCanvas {
public:
    SdfCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // Paints a shape over the picture, visiting only the pixels near its
    // bounds. softness is the width of the edge in pixels: 1 gives a crisp
    // anti-aliased edge, more a soft one.
    void Fill(const Field& shape, const Paint& paint, float softness = 1.f,
              Edge edge = Edge::Smooth);
    void Fill(const Field& shape, Rgba colour, float softness = 1.f, Edge edge = Edge::Smooth);
    // Lays a colour over one pixel with a coverage of 0 ... 1.
    void Blend(int x, int y, Rgba src, float coverage);

protected:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace cs
