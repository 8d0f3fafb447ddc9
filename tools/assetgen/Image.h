#pragma once
// A picture of the generator: the signed-distance painter's canvas (rows top
// to bottom as PNG stores them), with tileable stamps and PNG output.
#include <string>
#include <vector>

#include "platform/paint/Canvas.h"

namespace cs {

// sRGB colour from 0xRRGGBB and an alpha.
Rgba Hex(unsigned rgb, float alpha = 1.f);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, float alpha);

class Image : public SdfCanvas {
public:
    using SdfCanvas::SdfCanvas;

    // Paints a shape only within a box of pixels, repeating it across the
    // picture's edges, so a tileable texture gets no seam: small stamps such as
    // stones and grass blades.
    void Stamp(const Field& shape, Rgba colour, Vec2 boxMin, Vec2 boxMax);

    // Writes an 8-bit RGBA PNG; false when the file cannot be written.
    bool WritePng(const std::string& fileName) const;

private:
    std::vector<Rgba> BledColours() const;
};

}  // namespace cs
