#pragma once
// Helpers on axis-aligned boxes for culling and renderer bounds.
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace cs {

// The world box around a local box carried through a transform (scale and
// rotation grow it to stay axis-aligned).
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);
// The smallest box holding both.
Bounds Encapsulate(const Bounds& a, const Bounds& b);

}  // namespace cs
