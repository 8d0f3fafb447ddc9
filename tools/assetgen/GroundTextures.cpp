/*
 * Paints five ground textures from noise and writes each as a PNG. Shade sets a base colour from
 * tile coordinates, then stones, specks, blades or paint go on top, so the base has to come first.
 * The noise repeats over the tile and stamps wrap round its edges, which lets a picture join onto
 * itself. Seeds are fixed, and random draws come from one sequence per picture, so an added draw
 * changes every later stone or blade.
 */
#include "GroundTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Image.h"
#include "Noise.h"
#include "Output.h"
#include "platform/paint/Sdf.h"

namespace cs {

namespace {

// Leaves alpha alone and may push a channel past 1; the clamp comes only when WritePng quantises.
Rgba Scale(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Sets every pixel from a function of its tile coordinates (0 ... 1) and pixel.
void Shade(Image& img, const std::function<Rgba(float u, float v, int x, int y)>& f) {
    // The half-pixel offset samples pixel centres: at a width of 256, u runs from 0.002 to 0.998,
    // so the last column and the first of the next tile are one normal step apart.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.at(x, y) = f((x + 0.5f) / img.width(), (y + 0.5f) / img.height(), x, y);
}

// Small round stones, pits or specks scattered over the tile.
void Scatter(Image& img, Random& rnd, int count, float rMin, float rMax,
             const std::function<Rgba(Random&)>& colour) {
    for (int i = 0; i < count; ++i) {
        const Vec2 c{rnd.Range(0, img.width()), rnd.Range(0, img.height())};
        const float r = rnd.Range(rMin, rMax);
        const Rgba col = colour(rnd);
        // The second half-axis is at most r, so a box of r plus one pixel for the soft edge holds
        // the ellipse at any angle.
        img.Stamp(sdf::Ellipse(c, {r, r * rnd.Range(0.6f, 1.f)}, rnd.Range(0, 180)), col,
                  c - Vec2{r + 1, r + 1}, c + Vec2{r + 1, r + 1});
    }
}

Image Asphalt() {
    Image img(512, 512);
    const TileNoise broad(4, 11), patches(8, 12);
    const Rgba base = Hex(0x434548);
    Shade(img, [&](float u, float v, int x, int y) {
        const float mottle = 0.07f * broad.Fractal(u, v, 5);
        // Darker, smoother patches where the binder has bled up.
        const float tar = -0.06f * Smoothstep(0.2f, 0.75f, patches.Fractal(u, v, 3));
        const float grain = 0.045f * Hash(x, y, 13);
        Rgba c = Scale(base, 1.f + mottle + tar + grain);
        // Swapping u and v reuses the broad noise as a mirrored pattern, so the faint blue tint
        // does not simply follow the mottling.
        c.b += 0.006f * broad.At(v, u);
        return c;
    });
    Random rnd(15);
    // Each stone draws one lightness, and green and blue stray from it by at most 4 percent, so
    // the stones stay close to grey.
    Scatter(img, rnd, 9000, 0.5f, 1.6f, [](Random& r) {
        const float l = r.Range(0.16f, 0.46f);
        return Rgba{l, l * r.Range(0.97f, 1.02f), l * r.Range(0.96f, 1.04f), r.Range(0.35f, 0.8f)};
    });
    return img;
}

// Sets every pixel of the picture, so it has to run before any other painting, as Kerb does. Its
// layers take the seeds from seed to seed + 3, so their patterns differ from one another.
void ConcreteBase(Image& img, unsigned seed) {
    const TileNoise broad(4, seed), fine(16, seed + 1);
    const Rgba base = Hex(0xa9a7a1);
    Shade(img, [&](float u, float v, int x, int y) {
        const float k = 1.f + 0.05f * broad.Fractal(u, v, 4) + 0.025f * fine.At(u, v) +
                        0.03f * Hash(x, y, seed + 2);
        return Scale(base, k);
    });
    Random rnd(seed + 3);
    // One speck for every 40 pixels keeps the density equal across sizes: 1638 on the 256 by 256
    // concrete, 819 on the 256 by 128 kerb.
    Scatter(img, rnd, img.width() * img.height() / 40, 0.4f, 1.1f,
            [](Random& r) { return Hex(0x55524c, r.Range(0.25f, 0.55f)); });
}

Image Concrete() {
    Image img(256, 256);
    ConcreteBase(img, 21);
    return img;
}

// Kerb stones painted red and white, one square block of each per tile, with
// the paint chipped where the noise runs high.
Image Kerb() {
    Image img(256, 128);
    ConcreteBase(img, 31);
    const TileNoise chips(16, 32), wear(4, 33);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const float u = (x + 0.5f) / img.width(), v = (y + 0.5f) / img.height();
            // The blocks meet a quarter of the way in, so the tile's own edge
            // falls inside a block.
            const bool red = x >= img.width() / 4 && x < img.width() * 3 / 4;
            const Rgba paint = red ? Hex(0xc4302a) : Hex(0xebeae4);
            // Up to a noise sum of 0.5 the paint covers at 0.95; from 0.6 on it is gone and the
            // concrete below shows. The narrow step between gives the chips a crisp edge.
            const float chipped =
                Smoothstep(0.5f, 0.6f, chips.Fractal(u, v, 3) + 0.25f * wear.At(u, v));
            img.Blend(x, y, Scale(paint, 1.f + 0.04f * Hash(x, y, 34)), 0.95f * (1.f - chipped));
            // The joint between two blocks.
            const float block = img.width() / 2.f, along = std::fmod(x + 0.5f + block / 2, block);
            const float edge = std::min(along, block - along);
            img.Blend(x, y, Hex(0x2e2c29), Clamp01(2.f - edge) * 0.8f);
        }
    }
    return img;
}

Image Grass() {
    Image img(256, 256);
    const TileNoise patches(4, 41), dry(8, 42);
    Shade(img, [&](float u, float v, int x, int y) {
        const float p = patches.Fractal(u, v, 4);
        Rgba c = Mix(Hex(0x2f5420), Hex(0x46702c), 0.5f + 0.5f * p);
        c = Mix(c, Hex(0x7a8a3a), 0.35f * Smoothstep(0.2f, 0.7f, dry.Fractal(u, v, 3)));
        return Scale(c, 1.f + 0.08f * Hash(x, y, 43));
    });
    Random rnd(44);
    for (int i = 0; i < 6500; ++i) {
        const Vec2 a{rnd.Range(0, img.width()), rnd.Range(0, img.height())};
        const Vec2 dir = Vec2{0, -1}.Rotated(rnd.Range(-180, 180));
        const float len = rnd.Range(3.f, 8.f), w = rnd.Range(0.45f, 0.9f);
        const Vec2 b = a + dir * len;
        const float shade = rnd.Range(0.7f, 1.35f);
        // The product of two uniform draws leans low, averaging a quarter, so pale blades stay
        // rarer than dark ones.
        const Rgba colour =
            Scale(Mix(Hex(0x3a6626), Hex(0x7d9a46), rnd.Uniform() * rnd.Uniform()), shade);
        // A blade may point any way, so its two ends are sorted into corners; the 2 pixels leave
        // room for its width and soft edge. Parts beyond the picture are wrapped by Stamp.
        const Vec2 lo{std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2},
            hi{std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2};
        img.Stamp(sdf::Capsule(a, b, w), WithAlpha(colour, 0.85f), lo, hi);
    }
    return img;
}

// White road paint, mostly solid, thinner where tyres have worn it.
Image LinePaint() {
    Image img(128, 128);
    const TileNoise wear(4, 51), pits(32, 52);
    Shade(img, [&](float u, float v, int x, int y) {
        const float worn = Smoothstep(0.1f, 0.6f, wear.Fractal(u, v, 4));
        const float pit = Smoothstep(0.55f, 0.8f, pits.At(u, v));
        // The colour is constant and only alpha varies. Wear takes up to 0.3 and a pit up to 0.45,
        // so where both peak about 0.25 remains, give or take 0.04 of grain.
        const float alpha = Clamp01(1.f - 0.3f * worn - 0.45f * pit + 0.04f * Hash(x, y, 53));
        return Rgba{0.93f, 0.93f, 0.90f, alpha};
    });
    return img;
}

}  // namespace

void WriteGroundTextures(Output& out) {
    out.Png("textures/asphalt", Asphalt());
    out.Png("textures/concrete", Concrete());
    out.Png("textures/kerb", Kerb());
    out.Png("textures/grass", Grass());
    out.Png("textures/line_paint", LinePaint());
}

}  // namespace cs
