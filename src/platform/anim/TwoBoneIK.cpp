/*
 * Poses a two-bone chain by finding where the middle joint must sit, then turning each bone onto
 * its new direction. The upper bone has to turn first, because the lower bone's rotation is
 * computed from joint positions read after that turn.
 */
#include "platform/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"

namespace cs {
namespace {
constexpr float kEpsilon = 1e-6f;

Vector3 AnyPerpendicular(Vector3 v) {
    // For a unit vector, x below 0.9 keeps the X axis far enough from parallel that the cross
    // product cannot vanish.
    const Vector3 axis = std::abs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    return glm::normalize(glm::cross(v, axis));
}
}  // namespace

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < kEpsilon || lt < kEpsilon) return Quaternion(1, 0, 0, 0);
    from /= lf;
    to /= lt;
    const float c = glm::dot(from, to);
    // For opposite directions the cross product and 1 + c both approach zero, leaving nothing to
    // normalize below, so this makes a half turn about some perpendicular.
    if (c < -1.f + 1e-6f) return glm::angleAxis(std::numbers::pi_v<float>, AnyPerpendicular(from));
    const Vector3 axis = glm::cross(from, to);
    return glm::normalize(Quaternion(1.f + c, axis.x, axis.y, axis.z));
}

void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, Vector3 goal,
                    Vector3 bendHint, float weight) {
    weight = math::Clamp01(weight);
    if (weight <= 0.f) return;
    const Vector3 a = upper.position();
    const float upperLength = glm::length(lower.position() - a);
    const float lowerLength = glm::length(end.position() - lower.position());
    const Vector3 target = glm::mix(end.position(), goal, weight);
    const Vector3 toTarget = target - a;
    const float reach = glm::length(toTarget);
    if (reach < kEpsilon || upperLength < kEpsilon || lowerLength < kEpsilon) return;

    const Vector3 dir = toTarget / reach;
    // Keep a sliver of bend so the elbow's side stays defined when stretched.
    const float d = std::clamp(reach, std::abs(upperLength - lowerLength) + 1e-4f,
                               (upperLength + lowerLength) * 0.9999f);
    // Law of cosines for the angle at the upper joint: lengths 3 and 4 with d = 5 give 0.6,
    // putting the elbow 1.8 along dir and 2.4 to the side.
    const float cosA = std::clamp(
        (upperLength * upperLength + d * d - lowerLength * lowerLength) / (2 * upperLength * d),
        -1.f, 1.f);
    const float sinA = std::sqrt(1.f - cosA * cosA);
    // Only the hint's part across dir can choose a side; a hint along dir leaves none.
    Vector3 side = bendHint - glm::dot(bendHint, dir) * dir;
    side = glm::length(side) < kEpsilon ? AnyPerpendicular(dir) : glm::normalize(side);
    const Vector3 elbow = a + dir * (upperLength * cosA) + side * (upperLength * sinA);

    upper.setRotation(FromToRotation(lower.position() - a, elbow - a) * upper.rotation());
    const Vector3 e = lower.position();
    lower.setRotation(FromToRotation(end.position() - e, a + dir * d - e) * lower.rotation());
}

}  // namespace cs
