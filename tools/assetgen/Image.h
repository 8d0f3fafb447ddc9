#pragma once
// A picture being painted: straight-alpha RGBA floats (0 ... 1, sRGB values),
// rows top to bottom as PNG stores them. Shapes are painted through signed
// distance fields, so every edge is anti-aliased by its exact pixel coverage.
#include <functional>
#include <string>
#include <vector>

#include "Vec2.h"

namespace cs {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// sRGB colour from 0xRRGGBB and an alpha.
Rgba Hex(unsigned rgb, float alpha = 1.f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, float alpha);

// Signed distance in pixels from a point to a shape (negative inside).
using Field = std::function<float(Vec2)>;
// Colour of a shape at a point.
using Paint = std::function<Rgba(Vec2)>;

class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[y * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[y * width_ + x]; }

    // Paints a shape over the picture. softness is the width of the edge in
    // pixels: 1 gives a crisp anti-aliased edge, more gives a soft shadow.
    void Fill(const Field& shape, const Paint& paint, float softness = 1.f);
    void Fill(const Field& shape, Rgba colour, float softness = 1.f);

    // Paints a shape only within a box of pixels, repeating it across the
    // picture's edges, so a tileable texture gets no seam: small stamps such as
    // stones and grass blades.
    void Stamp(const Field& shape, Rgba colour, Vec2 boxMin, Vec2 boxMax);
    // Lays a colour over one pixel with a coverage of 0 ... 1.
    void Blend(int x, int y, Rgba src, float coverage);

    // Writes an 8-bit RGBA PNG; false when the file cannot be written.
    bool WritePng(const std::string& fileName) const;

private:
    std::vector<Rgba> BledColours() const;

    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace cs
