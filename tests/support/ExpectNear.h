#pragma once
// Compares two vectors component by component, each within the tolerance.
#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace cs::test {

inline void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace cs::test
