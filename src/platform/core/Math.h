#pragma once
// Vectors, rotations and colours as the game sees them (glm underneath).
// World axes: x right, y up, z forward (left-handed). Angles in degrees.
#include <climits>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cs {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

namespace math {
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = 1.f / 57.29578f;

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
// Euler angles in degrees of a rotation, each in 0 ... 360 (inverse of Euler()).
Vector3 EulerAngles(const Quaternion& q);
// Rotation that turns +z to `forward` with +y as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3(0, 1, 0));
Quaternion AngleAxis(float degrees, Vector3 axis);
// Spherical interpolation, t clamped to 0 ... 1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
// a + b held to the range of int, for counts read from the store (money,
// energy), whose sum must never overflow.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}
}  // namespace math

}  // namespace cs
