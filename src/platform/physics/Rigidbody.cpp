/*
 * Gives game code one interface to a body whether or not Bullet currently simulates it. Getters
 * read the Bullet body when there is one and otherwise fall back to the stored values or the
 * transform. Velocity setters act on the Bullet body at once, while forces and move targets only
 * collect in members that BulletWorld, a friend, can reach.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace cs {

btRigidBody* Rigidbody::body() const {
    return record_ ? record_->body.get() : nullptr;
}

void Rigidbody::Awake() {
    // Read once, at Awake: changing startAsleep or isKinematic later does not revisit this choice.
    if (startAsleep && !isKinematic) wantsSleep_ = true;
}

void Rigidbody::OnEnable() {
    transform().MarkMovesAtRunTime();  // the renderer draws it apart from the still scenery
    if (auto* w = FindSubsystem<PhysicsWorld>()) w->backend().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* w = FindSubsystem<PhysicsWorld>()) w->backend().RemoveRigidbody(*this);
}

Vector3 Rigidbody::velocity() const {
    if (auto* b = body()) return FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = v;
    if (auto* b = body()) {
        b->setLinearVelocity(ToBt(v));
        // Bullet does not integrate a sleeping body, so without this the new velocity would have
        // no effect until something else woke it.
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (auto* b = body()) return FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (auto* b = body()) {
        b->setAngularVelocity(ToBt(w));
        b->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    if (auto* b = body()) {
        Vector3 p;
        Quaternion q;
        // Bullet's transform sits at the centre of mass, so it has to be converted back to the
        // object's origin; worldCenterOfMass can read it directly.
        BulletWorld::ObjectPose(*this, b->getWorldTransform(), p, q);
        return p;
    }
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (auto* b = body()) return FromBt(b->getWorldTransform().getRotation());
    return transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (auto* b = body()) return FromBt(b->getWorldTransform().getOrigin());
    // The offset is rotated but not scaled: at position (0, 2, 0), unrotated, a centerOfMass of
    // (0, -0.5, 0) gives (0, 1.5, 0).
    return transform().position() + transform().rotation() * centerOfMass;
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (auto* b = body())
        return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint - worldCenterOfMass())));
    return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

// Reduces each mode to a constant force over one fixed step, so a single sum can hold them all.
// With a step of 1/60 s, an impulse of 10 N·s becomes 600 N, and a velocity change of 3 m/s on 2
// kg becomes 360 N.
Vector3 Rigidbody::ToWorldForce(Vector3 f, ForceMode mode) const {
    float dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            return f;
        case ForceMode::Impulse:
            return f / dt;  // spread over the next step
        case ForceMode::Acceleration:
            return f * mass;
        case ForceMode::VelocityChange:
            return f * mass / dt;
    }
    return f;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    pendingForce_ += ToWorldForce(force, mode);
}

void Rigidbody::AddTorque(Vector3 torque) {
    pendingTorque_ += torque;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    Vector3 f = ToWorldForce(force, mode);
    pendingForce_ += f;
    // Uses the converted force, so the torque follows the mode too. A force of (0, 0, 10) applied
    // 1 m along +x from the centre of mass adds a torque of (0, -10, 0).
    pendingTorque_ += glm::cross(worldPoint - worldCenterOfMass(), f);
}

void Rigidbody::MovePosition(Vector3 p) {
    // One flag covers both halves of the target. The first call fills the other half with the
    // current pose, and a following MoveRotation keeps the position set here.
    if (!hasMoveTarget_) moveRotation_ = rotation();
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!hasMoveTarget_) movePosition_ = position();
    moveRotation_ = q;
    hasMoveTarget_ = true;
}

void Rigidbody::Sleep() {
    wantsSleep_ = true;
    if (auto* b = body(); b && !isKinematic) {
        // Cleared first, so the body does not resume its old motion when it is woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    wantsSleep_ = false;
    if (auto* b = body()) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (auto* b = body()) return !b->isActive();
    return wantsSleep_;
}

}  // namespace cs
