#pragma once
// Queries on the running engine's physics world (FindSubsystem<PhysicsWorld>());
// without one nothing is hit.
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace cs {

class Physics {
public:
    // Closest solid collider along the ray within maxDistance (metres); false
    // when nothing is hit or there is no physics world. Triggers are skipped.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                        bool hitTriggers);
};

}  // namespace cs
