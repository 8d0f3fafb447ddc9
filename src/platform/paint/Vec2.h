#pragma once
// The 2D vector the signed-distance painter draws with (pixels, y down); the
// asset generator also synthesises its sounds with it.
#include <cmath>
#include <numbers>

namespace cs {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // Turned by an angle in degrees (clockwise on screen, where y points down).
    Vec2 Rotated(float degrees) const {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Smoothstep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

}  // namespace cs
