/*
 * Gives the signed-distance canvas colour helpers, stamps that wrap round the edges, and PNG
 * output. Pixels stay floats with straight alpha until WritePng, which has BledColours fill in the
 * colour of clear pixels on a copy and then clamps and rounds that copy to bytes. The picture
 * itself is not changed by writing.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PngFile.h"

namespace cs {

Rgba Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}

// t is not clamped: outside 0 ... 1 the result runs on past a or b.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

void Image::Stamp(const Field& shape, Rgba colour, Vec2 boxMin, Vec2 boxMax) {
    const int x0 = static_cast<int>(std::floor(boxMin.x)),
              x1 = static_cast<int>(std::ceil(boxMax.x));
    const int y0 = static_cast<int>(std::floor(boxMin.y)),
              y1 = static_cast<int>(std::ceil(boxMax.y));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside,
            // measured at the pixel's centre.
            const float coverage = Clamp01(0.5f - shape({x + 0.5f, y + 0.5f}));
            if (coverage <= 0.f) continue;
            // The remainder of a negative number is negative in C++, hence the added width: at a
            // width of 256, x = -3 gives -3, then 253. A box larger than the picture would blend
            // some pixels twice.
            Blend(((x % width_) + width_) % width_, ((y % height_) + height_) % height_, colour,
                  coverage);
        }
    }
}

// Straight alpha is filtered by the GPU before blending, so a clear pixel's
// colour shows as a fringe around every edge. Clear pixels near a shape take
// the colour of their painted neighbours; those far away stay black, which
// also packs smaller.
std::vector<Rgba> Image::BledColours() const {
    // Half of an 8-bit step: alpha below this rounds to 0 in the file, so the pixel counts as
    // clear.
    constexpr float kClear = 0.5f / 255.f;
    constexpr int kPasses = 3;
    std::vector<Rgba> out = pixels_;
    std::vector<char> known(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        known[i] = out[i].a > kClear;
        if (!known[i]) out[i] = Rgba{};
    }
    for (int pass = 0; pass < kPasses; ++pass) {
        // Pixels filled in this pass are marked in next, not in known, so they cannot feed their
        // neighbours until the following pass. Colour thus spreads one pixel a pass, three in all,
        // whatever the scan order.
        std::vector<char> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const size_t i = static_cast<size_t>(y) * width_ + x;
                if (known[i]) continue;
                float r = 0, g = 0, b = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // Neighbours stop at the picture's border here; they do not wrap as in
                        // Stamp.
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const size_t j = static_cast<size_t>(ny) * width_ + nx;
                        if (!known[j]) continue;
                        r += out[j].r, g += out[j].g, b += out[j].b, ++n;
                    }
                }
                if (n == 0) continue;
                // Alpha is 0, so the pixel gains a colour but stays invisible.
                out[i] = Rgba{r / n, g / n, b / n, 0.f};
                next[i] = 1;
            }
        }
        known = std::move(next);
    }
    return out;
}

bool Image::WritePng(const std::string& fileName) const {
    constexpr int channels = 4;
    std::vector<uint8_t> bytes(pixels_.size() * channels);
    auto quantise = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); };
    const std::vector<Rgba> bled = BledColours();
    for (size_t i = 0; i < bled.size(); ++i) {
        const Rgba& p = bled[i];
        uint8_t* out = &bytes[i * channels];
        out[0] = quantise(p.r);
        out[1] = quantise(p.g);
        out[2] = quantise(p.b);
        out[3] = quantise(p.a);
    }
    return WritePngRgba(fileName, width_, height_, bytes.data());
}

}  // namespace cs
