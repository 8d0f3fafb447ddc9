/*
 * Draws a white car on a rounded green tile, once for each icon size, and hands each picture to
 * the output. Lengths are multiples of u, a 128th of the side, so the proportions hold at each
 * size.
 */
#include "AppIcons.h"

#include <string>

#include "Image.h"
#include "Output.h"
#include "UiPictures.h"
#include "platform/paint/Sdf.h"

namespace cs {

using namespace sdf;

namespace {

// A shape drawn on a 128-pixel grid, scaled to `size` pixels.
Field Scaled(const Field& shape, float size) {
    const float s = size / 128.f;
    // Dividing the point scales the shape, and multiplying the result by s turns the distance back
    // into output pixels, which edges and soft rims are measured in. At size 32, s is 0.25, so 4
    // grid units become 1 pixel.
    return [shape, s](Vec2 p) { return shape(Vec2{p.x / s, p.y / s}) * s; };
}

Image AppIcon(int size) {
    const float S = static_cast<float>(size), u = S / 128.f;
    Image img(size, size);
    const Field tile = RoundBox({S / 2, S / 2}, {S / 2 - 4 * u, S / 2 - 4 * u}, 26 * u);
    img.Fill(tile, [=](Vec2 p) { return Mix(Hex(0x7ee05a), Hex(0x2f9a2a), p.y / S); });
    img.Fill(Outline(Grow(tile, -1.5f * u), 1.2f * u), Hex(0x1d6b1a));
    const Field car = Scaled(Translate(CarShape(), {0, -4}), S);
    // The shadow goes down first, so the car covers all but the part that sticks out below it.
    img.Fill(Translate(car, {0, 3 * u}), Hex(0x000000, 0.3f), 5 * u);
    img.Fill(car, Hex(0xffffff));
    return img;
}

}  // namespace

void WriteAppIcons(Output& out) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        out.Png("hicolor/" + dir + "/apps/curbside", AppIcon(size));
    }
}

}  // namespace cs
