#pragma once
// Queries over the enabled 2D colliders.
//
// Depth: the colliders lie at their objects' world z, and a camera looks
// along +z, so a lower z is nearer the camera. When several colliders are hit
// at the same distance along the ray (a ray straight into the screen, or a
// point), the one with the lowest z wins (the top-most on screen), then the
// one enabled first.
#include <limits>

#include "platform/core/Math.h"

namespace cs {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0;  // world units from the origin
    explicit operator bool() const { return collider != nullptr; }
};

class Scene;

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kGravity = -9.81f;  // units/s² along y

    // The first collider along a 2D ray within `distance`. A zero direction
    // tests the origin itself (what a ray straight into the screen becomes).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity);
    // The top-most collider containing the point, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point);
    // A world-space ray (from a camera) against each collider's own plane: the
    // collider met first along the ray, i.e. nearest the camera.
    static RaycastHit2D GetRayIntersection(Vector3 origin, Vector3 direction,
                                           float distance = kInfinity);

    // Bookkeeping, called by the components and the physics subsystem. The
    // enabled 2D colliders and bodies are kept in their scene; the queries
    // above look at the running engine's scene (nothing is hit without one).
    static void Add(Collider2D& c);
    static void Remove(Collider2D& c);
    static void Add(Rigidbody2D& rb);
    static void Remove(Rigidbody2D& rb);
    static void Step(Scene& scene, float dt);  // moves the scene's 2D bodies by their velocity
};

}  // namespace cs
