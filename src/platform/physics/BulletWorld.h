#pragma once
// Private to the physics module: the Bullet side of PhysicsWorld. One
// BodyRecord per Rigidbody (a compound of its solid colliders, plus a second
// compound for its trigger colliders) and one per static collider.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"

namespace cs {

class Collider;
class Rigidbody;
class Transform;

struct BodyRecord {
    Rigidbody* rb = nullptr;  // nullptr: a single static collider
    std::vector<Collider*> solids;
    std::vector<Collider*> triggers;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::vector<float>> meshVertices;
    std::vector<std::vector<int>> meshIndices;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    std::unique_ptr<btRigidBody> body;          // Rigidbody records
    std::unique_ptr<btCollisionObject> object;  // the static collider, or a body's triggers
    size_t index = 0;                           // in BulletWorld::bodies_ or statics_
    bool dirty = false;
    bool dead = false;
    uint64_t seenVersion = ~0ull;  // transform version the body last matched
    // Poses of the object (not the centre of mass) after the last two steps.
    Vector3 prevPos{0}, curPos{0};
    Quaternion prevRot{1, 0, 0, 0}, curRot{1, 0, 0, 0};
    bool displayDirty = false;
    Vector3 preStepVelocity{0};
};

class BulletWorld final : public ContactSource {
public:
    BulletWorld();
    ~BulletWorld() override;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void ShapeChanged(Collider& c);

    void Step(double dt);
    void WriteInterpolatedPoses(float alpha);
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 const Rigidbody* ignore, bool hitTriggers);
    // Rays of one length along one direction from several origins (a car's
    // wheels), each as Raycast casts it (triggers skipped), after one look-up
    // of what lies near them all; found[i] says whether ray i hit.
    void RaycastMany(std::span<const Vector3> origins, Vector3 direction, float maxDistance,
                     std::span<RaycastHit> hits, std::span<bool> found, const Rigidbody* ignore);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                    RaycastHit& hit, const Rigidbody* ignore);
    // Applies pending structure changes (not while events are delivered).
    void Flush();
    // Forgets every component (the world is going away first).
    void DetachAll();

    void FillCollision(const ContactPair& pair, const Collider& receiver, Collision& out) override;

    btDiscreteDynamicsWorld& world() { return *world_; }
    int bodyCount() const { return int(bodies_.size() + statics_.size()); }
    // The solid colliders with no body above them (triggers skipped).
    void CollectStaticSolids(std::vector<const Collider*>& out) const;
    int pairCount() const { return tracker_.pairCount(); }

    // Pose of the object that carries `rb`, from the body's centre-of-mass frame.
    static void ObjectPose(const Rigidbody& rb, const btTransform& bodyFrame, Vector3& pos,
                           Quaternion& rot);
    static btTransform BodyFrame(const Rigidbody& rb, Vector3 pos, Quaternion rot);

    // The collider behind a Bullet object and compound child index (or nullptr).
    Collider* ColliderOf(const btCollisionObject* obj, int childIndex) const;

private:
    Rigidbody* OwnerOf(const Collider& c) const;
    BodyRecord& NewRecord(Rigidbody* rb);
    void Detach(Collider& c);
    void Kill(BodyRecord& rec);
    // Makes the Bullet side of a record again from its colliders, in phases.
    void Rebuild(BodyRecord& rec);
    void ClearRecord(BodyRecord& rec);
    void BuildStatic(BodyRecord& rec);
    void SortColliders(BodyRecord& rec);  // solids and triggers, as their fields say now
    void BuildBody(BodyRecord& rec, const btTransform& frame, const btVector3& lin,
                   const btVector3& ang);
    void BuildTriggers(BodyRecord& rec, const btTransform& frame);
    // A collider's shape with its centre and scale baked in, added to `compound` (when given)
    // relative to frameInv; returns the shape (nullptr when broken) and its world pose.
    std::pair<btCollisionShape*, btTransform> PlaceShape(BodyRecord& rec, const Collider& c,
                                                         const btTransform& frameInv,
                                                         btCompoundShape* compound);
    void RemoveFromWorld(BodyRecord& rec);
    btCollisionShape* MakeShape(BodyRecord& rec, const Collider& c, Vector3 scale, Vector3 offset);
    void MarkDirty(BodyRecord& rec);
    void SyncBeforeStep();
    void SyncAfterStep();
    void GatherContacts();
    // Every object whose bounds overlap the box lo ... hi into near_, without
    // Bullet's per-query set-up (kept for the next query: no allocation).
    void CollectNear(const btVector3& lo, const btVector3& hi);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<BodyRecord>> statics_;
    std::vector<BodyRecord*> dirty_;
    std::vector<std::unique_ptr<BodyRecord>> graveyard_;  // dead, still in Bullet until Flush
    ContactTracker tracker_;
    bool delivering_ = false;
    std::vector<btCollisionObject*> near_;
    std::vector<const btDbvtNode*> nodes_;  // the walk's own stack
};

// Conversions (Bullet is handedness-agnostic; axes map one to one).
inline btVector3 ToBt(Vector3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(float(v.x()), float(v.y()), float(v.z()));
}
inline btQuaternion ToBt(Quaternion q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}

}  // namespace cs
