#pragma once
// The physics subsystem: one Bullet world for the engine's scene. Add it to
// the engine before (or after) the scene's objects exist:
//   PhysicsWorld physics(engine);   // registers itself with the engine
// Components join the world of the running engine (FindSubsystem<PhysicsWorld>()).
// Each fixed step (1/60 s) it steps the world once, then delivers the contact
// events of that step (see ContactTracker.h). Gravity is -9.81 m/s² along y.
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

namespace cs {

class BulletWorld;
class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineSubsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    SubsystemPhase phase() const override { return SubsystemPhase::Physics; }
    void FixedStep(double fixedDelta) override;
    void AnimationPass() override;

    // Closest hit of a ray (direction need not be unit). Triggers are skipped
    // unless hitTriggers; colliders of `ignore` are skipped (a car's own body).
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 const Rigidbody* ignore = nullptr, bool hitTriggers = false);
    // Rays of one length (metres) along one direction from several origins,
    // each as Raycast casts it with triggers skipped, for less than as many
    // Raycast calls (a car's four wheels, every step). found[i]: ray i hit.
    void RaycastMany(std::span<const Vector3> origins, Vector3 direction, float maxDistance,
                     std::span<RaycastHit> hits, std::span<bool> found,
                     const Rigidbody* ignore = nullptr);
    // First solid collider a sphere of `radius` (metres) touches when swept
    // from origin along direction; hit.distance is how far its centre got.
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    RaycastHit& hit, const Rigidbody* ignore = nullptr);

    // Every solid static collider of the scene (walls, floors, parked props),
    // for builders that need the scene's fixed geometry (navigation meshes).
    std::vector<const Collider*> StaticSolidColliders() const;

    Vector3 gravity() const;
    void setGravity(Vector3 g);  // m/s²

    // Counts for tests and benchmarks.
    int bodyCount() const;
    int contactPairCount() const;

    BulletWorld& backend() { return *world_; }

private:
    Engine& engine_;
    std::unique_ptr<BulletWorld> world_;
    uint64_t destroyedSub_ = 0;
};

}  // namespace cs
