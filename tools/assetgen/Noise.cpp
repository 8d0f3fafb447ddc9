/*
 * Makes repeatable random values in two ways. Random advances a state, so each draw depends on
 * those before it; Hash and TileNoise depend only on coordinates and seed, in whatever order they
 * are asked.
 */
#include "Noise.h"

#include <cmath>

namespace cs {

uint32_t Random::Next() {
    // xorshift64* by Vigna.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545f4914f6cdd1dull) >> 32);
}

float Random::Uniform() {
    // The upper 24 bits fit a float exactly and 16777216 is 2 to the 24th, so the result can be 0
    // but never 1.
    return (Next() >> 8) * (1.f / 16777216.f);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Uniform();
}

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffff) * (2.f / 16777215.f) - 1.f;
}

float TileNoise::Lattice(int x, int y, int period, uint32_t seed) const {
    // Wrapping makes opposite edges share values: with a period of 4, cell 4 reads cell 0 and -1
    // reads 3.
    const int wx = ((x % period) + period) % period, wy = ((y % period) + period) % period;
    return Hash(wx, wy, seed);
}

float TileNoise::AtPeriod(float u, float v, int period, uint32_t seed) const {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // Quintic fade: no visible lattice creases.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const float sx = fade(fx), sy = fade(fy);
    const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float TileNoise::At(float u, float v) const {
    return AtPeriod(u, v, period_, seed_);
}

float TileNoise::Fractal(float u, float v, int octaves, float gain) const {
    float sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Doubling keeps a whole number of cells per tile, such as 4, 8, 16, so each octave
        // repeats too.
        sum += amplitude * AtPeriod(u, v, period_ << i, seed_ + 101u * i);
        norm += amplitude;
        amplitude *= gain;
    }
    // Three octaves at gain 0.5 divide by 1.75, which keeps the range. octaves must be at least 1.
    return sum / norm;
}

}  // namespace cs
