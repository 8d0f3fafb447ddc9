#pragma once
// Deterministic random numbers and tileable value noise, so the generated
// files come out the same on every machine and textures repeat seamlessly.
#include <cstdint>

namespace cs {

// Small, fast, and the same everywhere (unlike std's distributions).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}
    uint32_t Next();
    float Uniform();                  // 0 ... 1
    float Range(float lo, float hi);  // lo ... hi
    float Signed() { return Range(-1.f, 1.f); }

private:
    uint64_t state_;
};

// Value noise over a square that repeats every `period` lattice cells.
class TileNoise {
public:
    TileNoise(int period, uint32_t seed) : period_(period), seed_(seed) {}
    // u, v in 0 ... 1 across one tile; result -1 ... 1.
    float At(float u, float v) const;
    // Sum of octaves, each twice the frequency and `gain` times the amplitude.
    float Fractal(float u, float v, int octaves, float gain = 0.5f) const;

private:
    float Lattice(int x, int y, int period, uint32_t seed) const;
    float AtPeriod(float u, float v, int period, uint32_t seed) const;

    int period_;
    uint32_t seed_;
};

// -1 ... 1 from integer coordinates; the per-pixel grain of a texture.
float Hash(int x, int y, uint32_t seed);

}  // namespace cs
