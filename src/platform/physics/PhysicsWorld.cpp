/*
 * Connects the engine to the Bullet backend: it joins the engine as a subsystem, steps the
 * simulation at the fixed rate and writes blended poses for drawing in between. Most calls are
 * handed straight to BulletWorld, which holds the bodies and shapes. The static Physics queries
 * find the running engine's PhysicsWorld and go through the same Raycast. The engine is held by
 * reference and is used again in the destructor, so it must outlive this object.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody.h"

namespace cs {
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<BulletWorld>()) {
    engine_.AddSubsystem(this);
    Scene& scene = engine_.scene();
    // Components enabled before the world existed join now (bodies first, so
    // their colliders attach to them).
    for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>()) world_->AddRigidbody(*rb);
    for (Collider* c : scene.FindObjectsOfType<Collider>()) world_->AddCollider(*c);
    // Disabling comes first on destruction; this catches anything left over.
    destroyedSub_ = scene.objectDestroyed().Subscribe([this](GameObject& go) {
        for (auto& comp : go.components()) {
            // The cast to the base class matches every kind of 3D collider, so a new shape needs
            // no case of its own here.
            if (auto* c = dynamic_cast<Collider*>(comp.get()))
                world_->RemoveCollider(*c);
            else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                world_->RemoveRigidbody(*rb);
        }
    });
}

PhysicsWorld::~PhysicsWorld() {
    // The handler captures this, so it is unsubscribed before anything is torn down. DetachAll
    // runs while world_ still exists; the member itself is destroyed only after this body ends.
    engine_.scene().objectDestroyed().Unsubscribe(destroyedSub_);
    engine_.RemoveSubsystem(this);
    world_->DetachAll();
}

void PhysicsWorld::FixedStep(double fixedDelta) {
    world_->Step(fixedDelta);
    // The 2D bodies move after the 3D step, by the same time step.
    Physics2D::Step(engine_.scene(), float(fixedDelta));
}

void PhysicsWorld::AnimationPass() {
    // The time left over since the last fixed step, as a share of one step: with steps of 1/60 s,
    // 0.005 s left gives 0.3. The clamp keeps the pose between the two known ones when more than a
    // whole step is waiting.
    double alpha = engine_.time().fixedAccumulator / TimeState::kFixedStep;
    world_->WriteInterpolatedPoses(float(std::clamp(alpha, 0.0, 1.0)));
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           const Rigidbody* ignore, bool hitTriggers) {
    return world_->Raycast(origin, direction, maxDistance, hit, ignore, hitTriggers);
}

void PhysicsWorld::RaycastMany(std::span<const Vector3> origins, Vector3 direction,
                               float maxDistance, std::span<RaycastHit> hits, std::span<bool> found,
                               const Rigidbody* ignore) {
    world_->RaycastMany(origins, direction, maxDistance, hits, found, ignore);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                              RaycastHit& hit, const Rigidbody* ignore) {
    return world_->SphereCast(origin, radius, direction, maxDistance, hit, ignore);
}

std::vector<const Collider*> PhysicsWorld::StaticSolidColliders() const {
    std::vector<const Collider*> out;
    world_->CollectStaticSolids(out);
    return out;
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(world_->world().getGravity());
}
void PhysicsWorld::setGravity(Vector3 g) {
    world_->world().setGravity(ToBt(g));
}
int PhysicsWorld::bodyCount() const {
    return world_->bodyCount();
}
int PhysicsWorld::contactPairCount() const {
    return world_->pairCount();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) {
    auto* w = FindSubsystem<PhysicsWorld>();
    // Without a world the && stops here and hit is left as the caller passed it. The defaults
    // ignore no body and skip triggers.
    return w && w->Raycast(origin, direction, maxDistance, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      bool hitTriggers) {
    auto* w = FindSubsystem<PhysicsWorld>();
    return w && w->Raycast(origin, direction, maxDistance, hit, nullptr, hitTriggers);
}

}  // namespace cs
