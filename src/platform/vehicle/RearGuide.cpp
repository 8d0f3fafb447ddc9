#include "platform/vehicle/RearGuide.h"

#include <cmath>

namespace cs {

Vector3 RearGuide::AxleAfter(float wheelbase, float steerAngle, float distance) {
    // Curvature (1/m), positive turning right; reversing runs the arc backwards.
    const float k = std::tan(glm::radians(steerAngle)) / wheelbase;
    const float turn = -k * distance;
    if (std::fabs(k) < 1e-6f) return {k * distance * distance * 0.5f, -distance, turn};
    const float half = std::sin(turn * 0.5f);
    return {2.f * half * half / k, std::sin(turn) / k, turn};
}

RearGuideLines RearGuide::Build(const RearGuideLayout& g) {
    RearGuideLines out;
    const float overhang = g.rearAxleZ - g.bumperZ;  // m from the axle back to the bumper
    // A point `side` metres right of the path, `along` metres behind the bumper.
    auto at = [&](float along, float side) {
        const Vector3 a = AxleAfter(g.wheelbase, g.steerAngle, overhang + along);
        const Vector2 right(std::cos(a.z), -std::sin(a.z));
        return Vector3(a.x + right.x * side, 0.f, g.rearAxleZ + a.y + right.y * side);
    };
    for (int i = 0; i < RearGuideLines::kPoints; ++i) {
        const float along = g.length * static_cast<float>(i) / (RearGuideLines::kPoints - 1);
        out.left[i] = at(along, -g.halfWidth);
        out.right[i] = at(along, g.halfWidth);
    }
    for (size_t b = 0; b < RearGuideLines::kBands.size(); ++b)
        out.bands[b] = {at(RearGuideLines::kBands[b], -g.halfWidth),
                        at(RearGuideLines::kBands[b], g.halfWidth)};
    return out;
}

}  // namespace cs
