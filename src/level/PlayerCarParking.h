#pragma once
// The game's own component on the player's car: hard hits on obstacles cost
// health, the guidance arrow follows the active target, the driver figure
// steers, and the car removes itself once the end screen is up.
//
// One collision costs one health, however many pieces of obstacle and of the
// car's own colliders touch in it. A contact with a fixed "Break" obstacle
// counts only when the car has been clear of every fixed one for kApart
// before it (a scrape along a wall and over the joint to the next piece is
// one collision); a movable one (a cone) is a thing of its own each time.
// No contact counts within kHitGrace of the last counted hit: a bounce, or
// the second wall of a corner met a moment later, is part of the same crash.
#include <cstdint>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

class Pointer;
class TriggersSystem;

class PlayerCarParking : public Component {
public:
    CS_COMPONENT(PlayerCarParking)

    static constexpr float kHitGrace =
        1.0f;  // s after a counted hit in which contacts cost nothing
    static constexpr float kApart =
        0.1f;  // s clear of all obstacles before a contact is a new collision

    float minVelocityToBreak = 0;  // m/s the car must exceed for a hit to count
    Ref<Transform> driverPoint;    // the cockpit camera's viewpoint

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    Ref<Pointer> pointer;
    Ref<TriggersSystem> system;
    Ref<Rigidbody> rbody;
    Ref<Transform> tform;
    Ref<Animator> driver;
    // The car's speed going into the current physics step (m/s): contacts
    // arrive after the step has already stopped the car against the wall.
    float stepSpeed_ = 0;
    // The fixed "Break" colliders the car touches now, one entry per touching
    // pair (two of the car's boxes on one wall are two entries).
    std::vector<uint32_t> touching_;
    float apartFor_ = kApart;     // s the car has touched no obstacle
    float sinceHit_ = kHitGrace;  // s since the last counted hit
};

}  // namespace cs
