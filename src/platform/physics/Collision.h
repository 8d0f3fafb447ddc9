#pragma once
// What a contact callback and a ray cast are told.
#include <vector>

#include "platform/core/Math.h"

namespace cs {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};   // world, metres
    Vector3 normal{0, 1, 0};  // world, from the other collider towards the receiver
    float separation = 0;     // metres; negative while the shapes overlap
};

// Given to OnCollisionEnter/Exit of one side; every field describes the other side.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // nullptr when the other side is static
    // Receiver's velocity minus the other's, just before the step that made the
    // contact (m/s), so it measures the impact rather than the bounce.
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;  // empty on exit
};

struct RaycastHit {
    Vector3 point{0, 0, 0};   // world, metres
    Vector3 normal{0, 1, 0};  // surface normal at the hit
    float distance = 0;       // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace cs
