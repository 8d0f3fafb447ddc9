#include "level/NoseInRule.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace cs {

bool NoseInRule::Admits(const Transform& car) const {
    const Vector3 bay = transform().forward();
    const Vector3 nose = car.forward();
    // Seen from above: a car pitched on a kerb still faces where it faces.
    const float bayLength = std::hypot(bay.x, bay.z);
    const float noseLength = std::hypot(nose.x, nose.z);
    if (bayLength <= 0 || noseLength <= 0) return false;
    const float cosine = (bay.x * nose.x + bay.z * nose.z) / (bayLength * noseLength);
    return cosine >= std::cos(tolerance * math::kDeg2Rad);
}

}  // namespace cs
