#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace cs::math {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0) d += 360.f;
    // fmod of a value just under 0 can round up to exactly 360.
    if (d >= 360.f || std::fabs(d) < 1e-5f) d = 0.f;
    return d;
}

}  // namespace

Quaternion Euler(Vector3 degrees) {
    // z first, then x, then y: q = y * x * z.
    Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // For M = Ry * Rx * Rz: M12 = -sin x, M02 = sin y cos x, M22 = cos y cos x,
    // M10 = cos x sin z, M11 = cos x cos z (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&m](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all in y.
        z = 0;
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return Vector3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward along up: any roll will do; take the shortest turn from +z.
        if (f.z > 0.9999f) return Quaternion(1, 0, 0, 0);
        if (f.z < -0.9999f) return glm::angleAxis(glm::pi<float>(), Vector3(0, 1, 0));
        Vector3 axis = glm::normalize(glm::cross(Vector3(0, 0, 1), f));
        return glm::angleAxis(std::acos(std::clamp(f.z, -1.f, 1.f)), axis);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    float len = glm::length(axis);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace cs::math
