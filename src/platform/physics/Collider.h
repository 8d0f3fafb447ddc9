#pragma once
// Base of the 3D colliders. A collider belongs to the nearest enabled
// Rigidbody on its own object or an ancestor; several colliders under one
// body form one compound body. A collider with no body above it is static.
// Shape fields are read when the collider is enabled; after changing one at
// run time call ShapeChanged(). A static collider stays where it was when it
// was enabled: the world does not poll every static transform each step (a
// level has hundreds). To move one, call ShapeChanged() after moving it, or
// give it a kinematic Rigidbody if it moves all the time.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

namespace cs {

class Rigidbody;
struct BodyRecord;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    Collider();

    bool isTrigger = false;   // reports overlaps, pushes nothing
    Vector3 center{0, 0, 0};  // metres, in the object's own axes (scaled with it)

    // The body this collider moves with, or nullptr when it is static (or not
    // in a physics world).
    Rigidbody* attachedRigidbody() const { return attached_; }
    // World-space box around the shape (from the transform; no world needed).
    Bounds bounds() const;
    // Rebuilds the Bullet shape after a field changed in code.
    void ShapeChanged();

    virtual ColliderShape shape() const = 0;
    // Box around the shape in the object's own axes, before the object's scale.
    virtual Bounds localBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Engine bookkeeping.
    uint32_t id() const { return id_; }

private:
    friend class BulletWorld;
    uint32_t id_;
    Rigidbody* attached_ = nullptr;
    BodyRecord* record_ = nullptr;
    int childIndex_ = -1;
};

}  // namespace cs
