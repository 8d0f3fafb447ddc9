#pragma once
// The game's own component on the player's car: hard hits on obstacles cost
// health, the guidance arrow follows the active target, the driver figure
// steers, and the car removes itself once the end screen is up.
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

    float minVelocityToBreak = 0;  // m/s the car must exceed for a hit to count
    Ref<Transform> driverPoint;    // the cockpit camera's viewpoint

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Ref<Pointer> pointer;
    Ref<TriggersSystem> system;
    Ref<Rigidbody> rbody;
    Ref<Transform> tform;
    Ref<Animator> driver;
    // The car's speed going into the current physics step (m/s): contacts
    // arrive after the step has already stopped the car against the wall.
    float stepSpeed_ = 0;
};

}  // namespace cs
