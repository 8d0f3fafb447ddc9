/*
 * Passes a collider's enabling, disabling and shape changes on to the physics backend, doing
 * nothing when no PhysicsWorld is found, and computes its boxes from fields and transform alone.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cs {
namespace {
// Starts at 1 because ContactTracker builds its pair keys from these ids and uses key 0 for an
// empty slot.
uint32_t gNextColliderId = 1;
}

Collider::Collider() : id_(gNextColliderId++) {}

void Collider::OnEnable() {
    if (auto* w = FindSubsystem<PhysicsWorld>()) w->backend().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* w = FindSubsystem<PhysicsWorld>()) w->backend().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (auto* w = FindSubsystem<PhysicsWorld>()) w->backend().ShapeChanged(*this);
}

Bounds Collider::bounds() const {
    Bounds local = localBounds();
    const Matrix4& m = transform().localToWorldMatrix();
    Vector3 c = Vector3(m * Vector4(local.center, 1.f));
    // Extents of a transformed box: |M| applied to the local extents.
    Vector3 e(0);
    // The matrix is indexed column first. Absolute values stop terms cancelling: extents (1, 1, 0)
    // turned 45 degrees about z give 0.71 + 0.71 = 1.41 in x.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * local.extents[col];
    return {c, e};
}

Bounds MeshCollider::localBounds() const {
    // Without vertices the box is a point at center; the code below needs vertices[0].
    if (vertices.empty()) return {center, Vector3(0)};
    Vector3 lo = vertices[0], hi = vertices[0];
    for (Vector3 v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo + center, hi + center);
}

}  // namespace cs
