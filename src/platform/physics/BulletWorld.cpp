/*
 * Keeps a Bullet world in step with the game's colliders and rigidbodies, and answers ray and
 * sphere queries against it. A record stands for one Rigidbody with its colliders or for a single
 * static collider; changes queue the record, and Flush rebuilds its Bullet objects before the next
 * step or query. Step copies poses and forces in, simulates, copies poses back, then gathers
 * contacts and hands them to the tracker. Rays solve boxes and spheres by formula and leave other
 * shapes to Bullet. Components and records point at each other, so both ends of a link must be cut
 * together.
 */
#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cs {
namespace {

// Given to static objects and bodies alike. Bullet multiplies the two values of a touching pair,
// so contacts between them work with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
// A new contact needs the shapes to meet (metres of separation at most).
constexpr float kTouchDistance = 0.001f;

// Climbs to the root, putting each name in front of the last, so a Wheel under a Car reads
// "/Car/Wheel".
std::string PathOf(const GameObject& go) {
    std::string path;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        path = "/" + t->gameObject().name() + path;
    return path;
}

// With d = 1 - e^-drag the factor becomes e^(-drag * dt), the same decay whatever the step length.
// Drag 1 gives d of about 0.63, leaving 37% of the speed after a second; negative drag counts as
// none.
btScalar DampingOf(float drag) {
    // Bullet scales velocity by (1 - d)^dt; drag is a decay rate.
    return btScalar(std::clamp(1.f - std::exp(-std::max(drag, 0.f)), 0.f, 1.f));
}

// Lets a mirrored object or a negative size still give a shape with positive dimensions.
Vector3 Abs(Vector3 v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// Removes in constant time by swapping with the last element, so the order of the list is not
// kept. Taking index 1 from A, B, C leaves A, C, with C's index field now 1. The index must be in
// range; the removed element moves to out, or is destroyed when out is null.
template <class T>
void EraseIndexed(std::vector<std::unique_ptr<T>>& v, size_t index, std::unique_ptr<T>* out) {
    std::swap(v[index], v.back());
    v[index]->index = index;
    if (out) *out = std::move(v.back());
    v.pop_back();
}

// Bullet's default pools hold 4096 contact manifolds and algorithms (about
// 4 MiB, all touched when the pool is built); a car park has a few dozen
// touching pairs at most. Beyond the pool Bullet allocates as it goes.
btDefaultCollisionConstructionInfo PoolSizes() {
    // Both pools are allocated when the configuration is built, so the sizes have to be passed to
    // its constructor.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// The Bullet world keeps plain pointers to the dispatcher, broadphase, solver and configuration,
// so these four must outlive it.
BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    // Bullet copies this to a body when the body is added, unless the body has opted out of world
    // gravity as BuildBody arranges.
    world_->setGravity(btVector3(0, btScalar(-9.81), 0));
    // Static colliders only move by being rebuilt (which recomputes their box),
    // so Bullet need not refresh their bounds every step.
    world_->setForceUpdateAllAabbs(false);
    dirty_.reserve(64);
}

// Components may outlive the world, so their links go first. The graveyard is walked too, because
// records killed since the last Flush still have their objects in Bullet.
BulletWorld::~BulletWorld() {
    DetachAll();
    for (auto* list : {&bodies_, &statics_, &graveyard_})
        for (auto& rec : *list) RemoveFromWorld(*rec);
}

// Cuts the links between components and records in both directions but leaves the Bullet objects
// where they are. Dead records need no visit: their colliders and rigidbody were unlinked before
// Kill.
void BulletWorld::DetachAll() {
    for (auto* list : {&bodies_, &statics_}) {
        for (auto& rec : *list) {
            for (auto* group : {&rec->solids, &rec->triggers})
                for (Collider* c : *group) {
                    c->record_ = nullptr;
                    c->attached_ = nullptr;
                }
            if (rec->rb) rec->rb->record_ = nullptr;
            rec->solids.clear();
            rec->triggers.clear();
            rec->rb = nullptr;
        }
    }
}

// Finds the nearest Rigidbody on the object itself or above it that has a record. A body without
// one is passed over, so the collider falls to the next body up or, with null, becomes static.
Rigidbody* BulletWorld::OwnerOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->record_) return rb;
    return nullptr;
}

// A null rb makes a static record. Records live on the heap, so the reference stays good when the
// list grows, and index must match the list position for Kill to work.
BodyRecord& BulletWorld::NewRecord(Rigidbody* rb) {
    auto& list = rb ? bodies_ : statics_;
    list.push_back(std::make_unique<BodyRecord>());
    BodyRecord& rec = *list.back();
    rec.rb = rb;
    rec.index = list.size() - 1;
    MarkDirty(rec);
    return rec;
}

void BulletWorld::MarkDirty(BodyRecord& rec) {
    // The flag keeps a record from being queued twice, so several changes between two flushes cost
    // one rebuild.
    if (rec.dirty) return;
    rec.dirty = true;
    dirty_.push_back(&rec);
}

// Appends to out without clearing it. The isTrigger test is needed because a static trigger is
// stored in solids as well.
void BulletWorld::CollectStaticSolids(std::vector<const Collider*>& out) const {
    for (const auto& rec : statics_) {
        if (rec->dead) continue;
        for (const Collider* c : rec->solids)
            if (!c->isTrigger) out.push_back(c);
    }
}

void BulletWorld::AddCollider(Collider& c) {
    if (c.record_) return;
    Rigidbody* rb = OwnerOf(c);
    // Refused before anything is linked, so the collider stays without a record, and later calls
    // to ShapeChanged or RemoveCollider pass over it.
    if (rb && c.shape() == ColliderShape::Mesh) {
        Log::Error("PHYSICS: " + PathOf(c.gameObject()) +
                   ": MeshCollider under a Rigidbody is ignored (static only)");
        return;
    }
    BodyRecord& rec = rb ? *rb->record_ : NewRecord(nullptr);
    // Without a body, triggers go into solids too: a static record holds one collider, and
    // BuildStatic and ColliderOf look for it there.
    auto& list = (rb && c.isTrigger) ? rec.triggers : rec.solids;
    list.push_back(&c);
    c.childIndex_ = int(list.size()) - 1;
    c.record_ = &rec;
    c.attached_ = rb;
    MarkDirty(rec);
}

// Unlinks a collider from its record, and does nothing if it has none. The Bullet objects are left
// as they are until the next Flush.
void BulletWorld::Detach(Collider& c) {
    BodyRecord* rec = c.record_;
    if (!rec) return;
    tracker_.RemovePairsOf(c);
    for (auto* list : {&rec->solids, &rec->triggers}) {
        auto it = std::find(list->begin(), list->end(), &c);
        if (it == list->end()) continue;
        list->erase(it);
        // Erasing moves the later colliders down one place, and childIndex_ must equal the
        // position in the list.
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->childIndex_ = int(i);
    }
    c.record_ = nullptr;
    c.attached_ = nullptr;
    c.childIndex_ = -1;
    // A body lives on with its remaining colliders and needs a rebuild; a static record stood for
    // this collider alone and goes with it.
    if (rec->rb)
        MarkDirty(*rec);
    else
        Kill(*rec);
}

void BulletWorld::RemoveCollider(Collider& c) {
    Detach(c);
}

// Queues the rebuild instead of doing it, so a caller may change several fields in a row cheaply.
void BulletWorld::ShapeChanged(Collider& c) {
    if (c.record_) MarkDirty(*c.record_);
}

void BulletWorld::AddRigidbody(Rigidbody& rb) {
    if (rb.record_) return;
    BodyRecord& rec = NewRecord(&rb);
    // Must be set before the loop below, as OwnerOf accepts only bodies that have a record.
    rb.record_ = &rec;
    // Colliders below that were static or on an outer body now move with this one.
    for (Collider* c : rb.GetComponentsInChildren<Collider>()) {
        if (c->record_ == &rec || !c->record_) continue;
        // A collider with a nearer body keeps it. If a car gets a body while the trailer below it
        // has its own, the trailer's colliders stay with the trailer.
        if (OwnerOf(*c) != &rb) continue;
        Detach(*c);
        AddCollider(*c);
    }
}

// Takes the body out and lets its colliders find a new home: the next body above, or a static
// record each.
void BulletWorld::RemoveRigidbody(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    // Saved on the component because the Bullet body is about to go. If the rigidbody is added
    // again, Rebuild starts the new body from these values.
    if (rec->body) {
        rb.velocity_ = FromBt(rec->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(rec->body->getAngularVelocity());
    }
    // A copy, because Detach erases from the record's own lists while the loop runs.
    std::vector<Collider*> colliders = rec->solids;
    colliders.insert(colliders.end(), rec->triggers.begin(), rec->triggers.end());
    for (Collider* c : colliders) Detach(*c);
    // Must come before the colliders are added again, or OwnerOf would hand them back to this
    // body.
    rb.record_ = nullptr;
    Kill(*rec);
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled()) AddCollider(*c);
}

// Moves the record to the graveyard instead of destroying it, since its objects are still in the
// Bullet world and dirty_ may still point at it. Flush finishes the job.
void BulletWorld::Kill(BodyRecord& rec) {
    if (rec.dead) return;
    rec.dead = true;
    // rb must still be what it was at creation: it picks the list that rec.index refers to.
    auto& list = rec.rb ? bodies_ : statics_;
    std::unique_ptr<BodyRecord> owned;
    EraseIndexed(list, rec.index, &owned);
    graveyard_.push_back(std::move(owned));
}

void BulletWorld::Flush() {
    // While contacts are delivered the tracker's pairs point at Bullet manifolds, which a rebuild
    // would free. A query made from a contact handler therefore sees the world as the step left
    // it, and changes wait for the next Flush.
    if (delivering_) return;
    // The dirty list goes first, because it may name records the graveyard owns; freeing those
    // earlier would leave it with dangling pointers.
    for (BodyRecord* rec : dirty_) {
        if (!rec->dead) Rebuild(*rec);
        rec->dirty = false;
    }
    dirty_.clear();
    for (auto& rec : graveyard_) RemoveFromWorld(*rec);
    graveyard_.clear();
}

// Must run while the objects still exist. Bullet drops their overlapping pairs and contact
// manifolds along with them.
void BulletWorld::RemoveFromWorld(BodyRecord& rec) {
    if (rec.body) world_->removeRigidBody(rec.body.get());
    if (rec.object) world_->removeCollisionObject(rec.object.get());
}

// Builds the Bullet shape for a collider at scale s, whose parts must not be negative. The record
// owns the shape and the caller gets a plain pointer, or null for a broken mesh. The offset is
// used by meshes alone, which have it worked into their vertices.
btCollisionShape* BulletWorld::MakeShape(BodyRecord& rec, const Collider& c, Vector3 s,
                                         Vector3 offset) {
    std::unique_ptr<btCollisionShape> shape;
    switch (c.shape()) {
        case ColliderShape::Box: {
            // Bullet takes half sizes: size (1, 2, 4) at scale (2, 1, 1) gives (1, 1, 2).
            Vector3 half = Abs(static_cast<const BoxCollider&>(c).size) * 0.5f * s;
            shape = std::make_unique<btBoxShape>(ToBt(half));
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest scale counts: radius 0.5 at scale (1,
            // 3, 2) becomes 1.5.
            float r =
                std::fabs(static_cast<const SphereCollider&>(c).radius) * std::max({s.x, s.y, s.z});
            shape = std::make_unique<btSphereShape>(btScalar(r));
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            // Directions 0, 1 and 2 are x, y and z; other values fall back to y.
            int axis = (cap.direction >= 0 && cap.direction <= 2) ? cap.direction : 1;
            // The radius grows with the larger of the two scales across the axis, the height with
            // the scale along it.
            float across = axis == 0   ? std::max(s.y, s.z)
                           : axis == 1 ? std::max(s.x, s.z)
                                       : std::max(s.x, s.y);
            float r = std::fabs(cap.radius) * across;
            // Bullet wants the length between the cap centres, not the full height. Height 2 and
            // radius 0.5 give 1; height 0.6 with the same radius would give -0.4 and is held at 0,
            // which leaves a sphere.
            float body = std::max(0.f, std::fabs(cap.height) * s[axis] - 2.f * r);
            if (axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(btScalar(r), btScalar(body));
            else if (axis == 1)
                shape = std::make_unique<btCapsuleShape>(btScalar(r), btScalar(body));
            else
                shape = std::make_unique<btCapsuleShapeZ>(btScalar(r), btScalar(body));
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(c);
            int nv = int(mesh.vertices.size());
            // Bullet follows the indices without checking them, so a single one out of range would
            // read past the vertex buffer.
            bool ok = nv >= 3 && mesh.triangles.size() >= 3 && mesh.triangles.size() % 3 == 0;
            for (int i : mesh.triangles) ok = ok && i >= 0 && i < nv;
            if (!ok) {
                Log::Error(
                    "PHYSICS: " + PathOf(c.gameObject()) +
                    ": MeshCollider needs at least one triangle and vertex indices in range");
                return nullptr;
            }
            std::vector<float> verts;
            verts.reserve(nv * 3);
            for (Vector3 v : mesh.vertices) {
                // The centre is in the object's own space, so it is added before scaling.
                Vector3 p = (v + offset) * s;
                verts.insert(verts.end(), {p.x, p.y, p.z});
            }
            // Bullet keeps pointers into these buffers and copies nothing, so the record holds
            // them as long as the shape. Growing the outer vectors moves the inner ones without
            // moving their data.
            rec.meshVertices.push_back(std::move(verts));
            rec.meshIndices.push_back(mesh.triangles);
            // Reading the floats as btScalar depends on the size check in Rebuild.
            auto array = std::make_unique<btTriangleIndexVertexArray>(
                int(mesh.triangles.size() / 3), rec.meshIndices.back().data(), int(3 * sizeof(int)),
                nv, reinterpret_cast<btScalar*>(rec.meshVertices.back().data()),
                int(3 * sizeof(float)));
            shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
            rec.meshes.push_back(std::move(array));
            break;
        }
    }
    rec.shapes.push_back(std::move(shape));
    return rec.shapes.back().get();
}

// Bullet puts a body's origin at its centre of mass, the game at the object's pivot. An unturned
// object at height 1 with its centre of mass 0.5 below gets a frame at height 0.5.
btTransform BulletWorld::BodyFrame(const Rigidbody& rb, Vector3 pos, Quaternion rot) {
    return btTransform(ToBt(rot), ToBt(pos + rot * rb.centerOfMass));
}

// The inverse of BodyFrame: a frame at height 0.5 with the centre of mass 0.5 below the pivot
// gives back height 1.
void BulletWorld::ObjectPose(const Rigidbody& rb, const btTransform& frame, Vector3& pos,
                             Quaternion& rot) {
    rot = FromBt(frame.getRotation());
    pos = FromBt(frame.getOrigin()) - rot * rb.centerOfMass;
}

// Discards the record's Bullet objects and makes new ones from the components' present fields, so
// a change to any of them takes the same path.
void BulletWorld::Rebuild(BodyRecord& rec) {
    static_assert(sizeof(btScalar) == sizeof(float), "Bullet built for single precision");
    // The body keeps its velocity through a rebuild (a collider added to a moving car).
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    if (rec.body) {
        lin = rec.body->getLinearVelocity();
        ang = rec.body->getAngularVelocity();
    } else if (rec.rb) {
        // No Bullet body yet: start from the velocity stored on the component.
        lin = ToBt(rec.rb->velocity_);
        ang = ToBt(rec.rb->angularVelocity_);
    }
    // The velocities must have been read by now, as this destroys the body.
    ClearRecord(rec);
    if (!rec.rb) {
        BuildStatic(rec);
        return;
    }
    // Has to come before the two builders, which add compound children in list order.
    SortColliders(rec);
    Rigidbody& rb = *rec.rb;
    Transform& rt = rb.transform();
    const btTransform frame = BodyFrame(rb, rt.position(), rt.rotation());
    BuildBody(rec, frame, lin, ang);
    BuildTriggers(rec, frame);
    // Equal poses keep the display from sliding in from an old place, and the stored version keeps
    // SyncBeforeStep from taking this pose for a teleport.
    rec.prevPos = rec.curPos = rt.position();
    rec.prevRot = rec.curRot = rt.rotation();
    rec.seenVersion = rt.version();
    // Has no effect on a kinematic body: Bullet's setActivationState does not replace
    // DISABLE_DEACTIVATION.
    if (rb.wantsSleep_) rec.body->setActivationState(ISLAND_SLEEPING);
}

// Goes from user to used: objects leave the world, then they are freed, then the shapes they point
// at, then the mesh arrays, then the buffers those read.
void BulletWorld::ClearRecord(BodyRecord& rec) {
    RemoveFromWorld(rec);
    rec.body.reset();
    rec.object.reset();
    rec.shapes.clear();
    rec.meshes.clear();
    rec.meshVertices.clear();
    rec.meshIndices.clear();
}

// Makes a collider's shape and works out its world pose. With a compound, the shape is hung on it
// at its pose relative to the body frame. The returned shape is null when MakeShape refused the
// collider.
std::pair<btCollisionShape*, btTransform> BulletWorld::PlaceShape(BodyRecord& rec,
                                                                  const Collider& c,
                                                                  const btTransform& frameInv,
                                                                  btCompoundShape* compound) {
    const Transform& t = c.transform();
    Vector3 s = Abs(t.lossyScale());
    // A mesh has its centre worked into the vertices, so its pose gets no offset; applying both
    // would move it twice.
    Vector3 offset = c.shape() == ColliderShape::Mesh ? Vector3(0) : c.center;
    btCollisionShape* shape =
        MakeShape(rec, c, s, c.shape() == ColliderShape::Mesh ? c.center : Vector3(0));
    btTransform world(ToBt(t.rotation()), ToBt(t.position() + t.rotation() * (offset * s)));
    // Child i of the compound must be collider i of the list, as ColliderOf relies on it. No child
    // is skipped, because bodies take no meshes and a mesh is the one shape MakeShape can refuse.
    if (shape && compound) compound->addChildShape(frameInv * world, shape);
    return {shape, world};
}

// Places the record's single collider directly, without a compound, so its pose is the world pose.
void BulletWorld::BuildStatic(BodyRecord& rec) {
    if (rec.solids.empty()) return;
    Collider& c = *rec.solids[0];
    rec.seenVersion = c.transform().version();  // a broken shape is reported once, not every step
    auto [shape, world] = PlaceShape(rec, c, btTransform::getIdentity(), nullptr);
    if (!shape) return;
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setCollisionShape(shape);
    rec.object->setWorldTransform(world);
    rec.object->setFriction(kFriction);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rec.object->setCollisionFlags(flags);
    rec.object->setUserPointer(&rec);
    rec.object->setUserIndex(0);
    rec.object->setActivationState(ISLAND_SLEEPING);  // see setForceUpdateAllAabbs above
    // The xor clears the static bit from the mask, so static objects are not paired with each
    // other.
    world_->addCollisionObject(rec.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    rec.seenVersion = c.transform().version();
}

// Shares the colliders out again by their current isTrigger and renumbers them.
void BulletWorld::SortColliders(BodyRecord& rec) {
    // Fields may have changed since the colliders joined (set right after AddComponent).
    std::vector<Collider*> all = rec.solids;
    all.insert(all.end(), rec.triggers.begin(), rec.triggers.end());
    rec.solids.clear();
    rec.triggers.clear();
    for (Collider* c : all) {
        auto& list = c->isTrigger ? rec.triggers : rec.solids;
        c->childIndex_ = int(list.size());
        list.push_back(c);
    }
}

// Creates the rigid body around its solid colliders, with the origin at the centre of mass, and
// adds it to the world.
void BulletWorld::BuildBody(BodyRecord& rec, const btTransform& frame, const btVector3& lin,
                            const btVector3& ang) {
    Rigidbody& rb = *rec.rb;
    btTransform frameInv = frame.inverse();
    btCollisionShape* bodyShape = nullptr;
    btVector3 inertia(0, 0, 0);
    bool kinematic = rb.isKinematic;
    // Bullet reads mass 0 as immovable, which suits a kinematic body. A dynamic one with no mass
    // is raised to 0.001 so that it still moves.
    btScalar mass = kinematic ? 0 : btScalar(std::max(rb.mass, 1e-3f));
    if (!rec.solids.empty()) {
        auto compound = std::make_unique<btCompoundShape>();
        for (Collider* c : rec.solids) PlaceShape(rec, *c, frameInv, compound.get());
        if (!kinematic) compound->calculateLocalInertia(mass, inertia);
        bodyShape = compound.get();
        rec.shapes.push_back(std::move(compound));
    } else {
        // A body without solids still falls and takes forces. The empty shape yields no inertia,
        // and Bullet treats zero inertia as unable to turn, so a tenth of the mass stands in: mass
        // 10 gives 1 about each axis.
        rec.shapes.push_back(std::make_unique<btEmptyShape>());
        bodyShape = rec.shapes.back().get();
        inertia = btVector3(1, 1, 1) * mass * btScalar(0.1);
    }
    // No motion state is passed; SyncBeforeStep and SyncAfterStep carry the poses instead.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, bodyShape, inertia);
    info.m_startWorldTransform = frame;
    info.m_friction = kFriction;
    info.m_restitution = 0;
    info.m_linearDamping = DampingOf(rb.drag);
    info.m_angularDamping = DampingOf(rb.angularDrag);
    rec.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *rec.body;
    body.setUserPointer(&rec);
    body.setUserIndex(0);
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    // Set before addRigidBody, which would otherwise give the body the world's gravity.
    if (!rb.useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int group = kinematic ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    // Mask 0 keeps a body without solids out of contacts and ray tests.
    int mask = rec.solids.empty() ? 0 : btBroadphaseProxy::AllFilter;
    world_->addRigidBody(&body, group, mask);
    if (!rb.useGravity) body.setGravity(btVector3(0, 0, 0));
    // A kinematic body takes its velocity from how far it is moved in a step, so none is set here.
    if (!kinematic) {
        body.setLinearVelocity(lin);
        body.setAngularVelocity(ang);
    }
}

// Needs the body from BuildBody, because the two objects are told to ignore each other.
void BulletWorld::BuildTriggers(BodyRecord& rec, const btTransform& frame) {
    // A body's triggers ride along as one kinematic object that pushes nothing.
    if (rec.triggers.empty()) return;
    btTransform frameInv = frame.inverse();
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* c : rec.triggers) PlaceShape(rec, *c, frameInv, compound.get());
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setCollisionShape(compound.get());
    rec.shapes.push_back(std::move(compound));
    rec.object->setWorldTransform(frame);
    rec.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rec.object->setActivationState(DISABLE_DEACTIVATION);
    rec.object->setUserPointer(&rec);
    // Tells ColliderOf to look in triggers; the body itself carries 0, for solids.
    rec.object->setUserIndex(1);
    // Without this the triggers would keep reporting the solids of their own body.
    rec.body->setIgnoreCollisionCheck(rec.object.get(), true);
    world_->addCollisionObject(rec.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

// Turns a Bullet object and child index back into the game's collider, or null when there is none.
Collider* BulletWorld::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    auto* rec = static_cast<const BodyRecord*>(obj->getUserPointer());
    if (!rec) return nullptr;
    // A static record has one collider, so the index is ignored; for a mesh it is a triangle
    // number.
    if (!rec->rb) return rec->solids.empty() ? nullptr : rec->solids[0];
    const auto& list = obj->getUserIndex() == 1 ? rec->triggers : rec->solids;
    if (childIndex >= 0 && childIndex < int(list.size())) return list[childIndex];
    // With a single collider the answer is clear even when Bullet gave no usable index.
    return list.size() == 1 ? list[0] : nullptr;
}

// Brings what game code did since the last step into Bullet: moved transforms first, then move
// targets, then forces. A move target thus wins over a transform changed in the same interval.
void BulletWorld::SyncBeforeStep() {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        if (!rec.body) continue;
        Rigidbody& rb = *rec.rb;
        btRigidBody& body = *rec.body;
        Transform& t = rb.transform();
        if (t.version() != rec.seenVersion) {
            // Moved by game code: a teleport (a kinematic body travels, so it pushes).
            btTransform frame = BodyFrame(rb, t.position(), t.rotation());
            body.setWorldTransform(frame);
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // pose and its new one, so that gap must stay open for it. Moving 0.1 m in a 0.02 s
            // step pushes at 5 m/s. For other bodies the gap is closed.
            if (!rb.isKinematic) body.setInterpolationWorldTransform(frame);
            // Equal poses make a teleport show at once instead of being blended.
            rec.prevPos = rec.curPos = t.position();
            rec.prevRot = rec.curRot = t.rotation();
            rec.seenVersion = t.version();
            body.activate(true);
        }
        if (rb.hasMoveTarget_) {
            btTransform frame = BodyFrame(rb, rb.movePosition_, rb.moveRotation_);
            body.setWorldTransform(frame);
            if (!rb.isKinematic) {
                body.setInterpolationWorldTransform(frame);
                rec.prevPos = rec.curPos = rb.movePosition_;
                rec.prevRot = rec.curRot = rb.moveRotation_;
            }
            rb.hasMoveTarget_ = false;
            body.activate(true);
        }
        // Forces gathered since the last step act for one step: they are reset here, and Bullet
        // clears its own sums after simulating. A kinematic body drops them.
        if (rb.pendingForce_ != Vector3(0) || rb.pendingTorque_ != Vector3(0)) {
            if (!rb.isKinematic) {
                body.applyCentralForce(ToBt(rb.pendingForce_));
                body.applyTorque(ToBt(rb.pendingTorque_));
                body.activate(true);
            }
            rb.pendingForce_ = rb.pendingTorque_ = Vector3(0);
        }
        // Taken before the solver changes it, so FillCollision can report the speed of the impact
        // and not what was left afterwards.
        rec.preStepVelocity = FromBt(body.getLinearVelocity());
        // Bullet does not carry the trigger object along with the body, so it is moved by hand
        // before collisions are detected.
        if (rec.object) rec.object->setWorldTransform(body.getWorldTransform());
    }
}

// Copies the simulated poses to the transforms and keeps the last two for blending.
void BulletWorld::SyncAfterStep() {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        if (!rec.body) continue;
        Rigidbody& rb = *rec.rb;
        Transform& t = rb.transform();
        if (rb.isKinematic || !rec.body->isActive()) {
            // The pose is written back only if the transform is still at the version last seen, so
            // a newer move by game code is kept.
            if (rb.isKinematic && t.version() == rec.seenVersion) {
                ObjectPose(rb, rec.body->getWorldTransform(), rec.curPos, rec.curRot);
                t.SetPositionAndRotation(rec.curPos, rec.curRot);
                rec.seenVersion = t.version();
            }
            // Compared before prevPos is overwritten. A body that has just fallen asleep still has
            // differing poses, and its final one must be shown once more.
            rec.displayDirty =
                rec.displayDirty || rec.prevPos != rec.curPos || rec.prevRot != rec.curRot;
            rec.prevPos = rec.curPos;
            rec.prevRot = rec.curRot;
            continue;
        }
        rec.prevPos = rec.curPos;
        rec.prevRot = rec.curRot;
        ObjectPose(rb, rec.body->getWorldTransform(), rec.curPos, rec.curRot);
        t.SetPositionAndRotation(rec.curPos, rec.curRot);
        // Read after the write, so that the next SyncBeforeStep does not take this pose for a move
        // by game code.
        rec.seenVersion = t.version();
        rec.displayDirty = true;
    }
}

// Places dynamic bodies between their last two steps for display: 0 is the previous pose, 1 the
// current, so x going from 2 to 3 shows as 2.25 at alpha 0.25. The Bullet bodies are not touched.
void BulletWorld::WriteInterpolatedPoses(float alpha) {
    for (auto& recPtr : bodies_) {
        BodyRecord& rec = *recPtr;
        if (!rec.displayDirty || !rec.body || rec.rb->isKinematic) continue;
        Transform& t = rec.rb->transform();
        if (t.version() != rec.seenVersion) continue;  // game code moved it: leave its pose
        Vector3 pos = glm::mix(rec.prevPos, rec.curPos, alpha);
        Quaternion rot = glm::slerp(rec.prevRot, rec.curRot, alpha);
        t.SetPositionAndRotation(pos, rot);
        rec.seenVersion = t.version();
        // Both poses agree and have now been written, so the body is left alone until it moves
        // again.
        if (rec.prevPos == rec.curPos && rec.prevRot == rec.curRot) rec.displayDirty = false;
    }
}

// Reports the collider pairs of Bullet's manifolds to the tracker. Colliders are looked up point
// by point, because the child indices belong to the points and not to the manifold.
void BulletWorld::GatherContacts() {
    tracker_.BeginStep();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        Collider* last0 = nullptr;
        Collider* last1 = nullptr;
        bool lastOverlap = false;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1) continue;
            // Bullet also keeps points that are slightly apart: 0.0005 m counts as touching here,
            // 0.01 m does not.
            bool overlap = pt.getDistance() <= kTouchDistance;
            // Repeated points of a pair are skipped unless one brings the first overlap. Distances
            // of 0.01, 0.0005 and 0 give a near report, a touching report and a skip.
            if (c0 == last0 && c1 == last1 && (lastOverlap || !overlap)) continue;
            tracker_.Touch(c0, c1, m, overlap);
            last0 = c0;
            last1 = c1;
            lastOverlap = overlap;
        }
    }
}

// Describes one contact pair as seen by the receiver. The pair's source is the manifold given to
// Touch and must still exist, which is why Flush holds back during delivery.
void BulletWorld::FillCollision(const ContactPair& pair, const Collider& receiver, Collision& out) {
    auto* m = static_cast<const btPersistentManifold*>(pair.source);
    const Collider& other = pair.a == &receiver ? *pair.b : *pair.a;
    auto velocityOf = [](const Collider& c) {
        return c.attachedRigidbody() && c.record_ ? c.record_->preStepVelocity : Vector3(0);
    };
    // Static colliders count as standing still. A car hitting a wall at 10 m/s along x reads +10,
    // while the wall reads -10.
    out.relativeVelocity = velocityOf(receiver) - velocityOf(other);
    const BodyRecord* mine = receiver.record_;
    auto* rec0 = static_cast<const BodyRecord*>(m->getBody0()->getUserPointer());
    // Bullet's normal points from its second body towards its first, so it is turned round when
    // the receiver is the second. The result points towards the receiver.
    float sign = rec0 == mine ? 1.f : -1.f;
    for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        ContactPoint cp;
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
        cp.normal = FromBt(pt.m_normalWorldOnB) * sign;
        cp.separation = float(pt.getDistance());
        out.contacts.push_back(cp);
    }
}

void BulletWorld::Step(double dt) {
    Flush();
    SyncBeforeStep();
    // With no substeps allowed, Bullet makes one step of exactly dt and keeps no leftover time.
    world_->stepSimulation(btScalar(dt), 0, btScalar(dt));
    SyncAfterStep();
    GatherContacts();
    // Handlers may add, remove or query colliders; the flag makes Flush put off rebuilding until
    // delivery is done.
    delivering_ = true;
    tracker_.Deliver(*this);
    delivering_ = false;
}

namespace {

// What an exact ray test can tell about one shape.
enum class RayTest {
    Hit,
    Miss,
    Unknown
};  // Unknown: not a box or sphere, or the ray starts inside

// Bullet casts rays against convex shapes with GJK, whose error grows with the
// shape's size (centimetres on a 600 m ground slab, enough to make a
// suspension jitter); boxes and spheres are solved exactly instead.
RayTest ExactRay(const btCollisionShape* shape, const btTransform& pose, const btVector3& from,
                 const btVector3& to, btScalar& fraction, btVector3& normal) {
    // Works in the shape's own axes, where the ray is o + d * t with t from 0 to 1. On a hit
    // fraction and normal are written; otherwise they are left alone, and addSingleResult relies
    // on that.
    btTransform inv = pose.inverse();
    btVector3 o = inv * from, d = inv * to - o;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // Cuts the ray against the three pairs of faces: t0 is the latest entry, t1 the earliest
        // exit, and the ray misses once t0 passes t1.
        btScalar t0 = 0, t1 = 1;
        int axis = -1;
        for (int a = 0; a < 3; ++a) {
            // Running along these faces, the ray either stays between them, which sets no limit,
            // or misses; dividing by d would blow up.
            if (btFabs(d[a]) < btScalar(1e-12)) {
                if (btFabs(o[a]) > half[a]) return RayTest::Miss;
                continue;
            }
            // With half size 1, a ray from x = -3 to 1 has d = 4, so it enters at 2 / 4 = 0.5 and
            // leaves at 4 / 4 = 1.
            btScalar ta = (-half[a] - o[a]) / d[a], tb = (half[a] - o[a]) / d[a];
            if (ta > tb) std::swap(ta, tb);
            if (ta > t0) t0 = ta, axis = a;
            t1 = std::min(t1, tb);
            if (t0 > t1) return RayTest::Miss;
        }
        if (axis < 0) return RayTest::Unknown;  // starts inside: leave it to Bullet
        btVector3 n(0, 0, 0);
        // The entry face looks against the ray.
        n[axis] = d[axis] > 0 ? -1 : 1;
        fraction = t0;
        normal = pose.getBasis() * n;
        return RayTest::Hit;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        btScalar a = d.dot(d), b = o.dot(d), c = o.dot(o) - r * r;
        // A ray of no length or one starting inside the sphere has no entry point to solve for.
        if (a <= 0 || c < 0) return RayTest::Unknown;
        // The quadratic with its middle term halved. Radius 1 and a ray from x = -3 to 1 give a =
        // 16, b = -12, c = 8, so disc = 16 and t = (12 - 4) / 16 = 0.5.
        btScalar disc = b * b - a * c;
        if (disc < 0) return RayTest::Miss;
        btScalar t = (-b - btSqrt(disc)) / a;
        if (t < 0 || t > 1) return RayTest::Miss;
        fraction = t;
        normal = pose.getBasis() * (o + d * t).normalized();
        return RayTest::Hit;
    }
    return RayTest::Unknown;
}

// Keeps the closest hit. Objects made only of boxes and spheres are solved
// right when the broadphase offers them, so Bullet never runs its costly
// convex cast on them (the four wheel rays against the ground, every step);
// anything else goes through Bullet, and its box and sphere hits are refined.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const BulletWorld* world = nullptr;
    const Rigidbody* ignore = nullptr;
    bool triggers = false;
    // Must be the same segment that Bullet is given, because fractions from both sources are
    // compared.
    btVector3 from, to;
    // Written from needsCollision too, which Bullet declares const.
    mutable Collider* collider = nullptr;
    mutable btVector3 normal;

    // Filters and, as a side effect, solves: false can mean that the object is unwanted or that
    // its hit has already been recorded.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!triggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        // The ignored body is skipped before Bullet casts against it: a car's
        // wheel rays start inside its own body, the costliest case there is.
        auto* rec = static_cast<const BodyRecord*>(obj->getUserPointer());
        if (ignore && rec && rec->rb == ignore) return false;
        return !SolveExactly(obj);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        // For a compound this holds the child's index, for a mesh the triangle's, hence the
        // compound and range checks below.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btScalar fraction = r.m_hitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btCollisionShape* shape = obj->getCollisionShape();
        btTransform pose = obj->getWorldTransform();
        if (shape->isCompound() && child >= 0 &&
            child < static_cast<const btCompoundShape*>(shape)->getNumChildShapes()) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            pose = pose * compound->getChildTransform(child);
            shape = compound->getChildShape(child);
        }
        // The result is not needed: unless it is a hit, Bullet's own fraction and normal stay in
        // place.
        ExactRay(shape, pose, from, to, fraction, n);
        Offer(obj, child, fraction, n);
        // Tells Bullet how far along the ray hits still matter.
        return m_closestHitFraction;
    }

private:
    // Records a hit on `obj` (compound child `child`) if it is the closest so far.
    void Offer(const btCollisionObject* obj, int child, btScalar fraction,
               const btVector3& n) const {
        // The fraction starts at 1, so a hit at the very end of the ray does not count.
        if (fraction >= m_closestHitFraction) return;
        Collider* c = world->ColliderOf(obj, child);
        if (!c || (ignore && c->attachedRigidbody() == ignore)) return;
        // needsCollision is const, yet the closest fraction must shrink there too. The callbacks
        // are created as non-const locals, so writing through the cast is allowed.
        auto* self = const_cast<RayCallback*>(this);
        self->m_closestHitFraction = fraction;
        self->m_collisionObject = obj;
        collider = c;
        normal = n;
    }

    // Casts against an object whose shapes are all boxes and spheres (on its
    // own or as compound children); false leaves the object to Bullet.
    bool SolveExactly(const btCollisionObject* obj) const {
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        btScalar fraction = 1;
        btVector3 n(0, 0, 0);
        if (!shape->isCompound()) {
            RayTest result = ExactRay(shape, pose, from, to, fraction, n);
            if (result == RayTest::Hit) Offer(obj, -1, fraction, n);
            return result != RayTest::Unknown;
        }
        auto* compound = static_cast<const btCompoundShape*>(shape);
        int count = compound->getNumChildShapes(), best = -1;
        btScalar bestFraction = 1;
        btVector3 bestNormal(0, 0, 0);
        for (int i = 0; i < count; ++i) {
            RayTest result = ExactRay(compound->getChildShape(i),
                                      pose * compound->getChildTransform(i), from, to, fraction, n);
            // One child that cannot be solved sends the whole object to Bullet. Nothing has been
            // offered yet, so no partial result is left behind.
            if (result == RayTest::Unknown) return false;
            if (result == RayTest::Hit && (best < 0 || fraction < bestFraction)) {
                best = i;
                bestFraction = fraction;
                bestNormal = n;
            }
        }
        if (best >= 0) Offer(obj, best, bestFraction, bestNormal);
        return true;
    }
};

// What a ray callback kept, as the game reads it.
void ReadHit(const RayCallback& cb, Vector3 origin, Vector3 dir, float maxDistance,
             RaycastHit& hit) {
    // The fraction is of the whole ray: 0.25 of a 100 m ray is 25 m. The caller must have checked
    // that a collider was found.
    hit.distance = float(cb.m_closestHitFraction) * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(FromBt(cb.normal));
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
}

}  // namespace

bool BulletWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                          const Rigidbody* ignore, bool hitTriggers) {
    Flush();
    float len = glm::length(direction);
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (len <= 0 || !(maxDistance > 0)) return false;
    // Keeps the end point finite when the caller asks for an unlimited distance.
    maxDistance = std::min(maxDistance, 1e6f);
    Vector3 dir = direction / len;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    RayCallback cb;
    cb.world = this;
    cb.ignore = ignore;
    cb.triggers = hitTriggers;
    cb.from = from;
    cb.to = to;
    world_->rayTest(from, to, cb);
    if (!cb.collider) return false;
    ReadHit(cb, origin, dir, maxDistance, hit);
    return true;
}

// Fills near_ with the objects whose broadphase boxes overlap the given box, walking the
// broadphase's trees directly. Those boxes may be larger than the objects, so callers must still
// test each one. near_ and nodes_ are members so that their memory is reused; a further call
// overwrites them.
void BulletWorld::CollectNear(const btVector3& lo, const btVector3& hi) {
    near_.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (const btDbvt& set : broadphase_->m_sets) {
        if (!set.m_root) continue;
        nodes_.clear();
        nodes_.push_back(set.m_root);
        while (!nodes_.empty()) {
            const btDbvtNode* node = nodes_.back();
            nodes_.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                nodes_.push_back(node->childs[0]);
                nodes_.push_back(node->childs[1]);
            } else {
                auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
                near_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            }
        }
    }
}

// Casts parallel rays of equal length with one broadphase search for them all, which pays off when
// the origins lie close together. Results match the origins by index, up to the shortest of the
// three spans.
void BulletWorld::RaycastMany(std::span<const Vector3> origins, Vector3 direction,
                              float maxDistance, std::span<RaycastHit> hits, std::span<bool> found,
                              const Rigidbody* ignore) {
    Flush();
    // Cleared before the early return, so the caller does not read results of an earlier call.
    for (bool& f : found) f = false;
    float len = glm::length(direction);
    if (len <= 0 || !(maxDistance > 0) || origins.empty()) return;
    maxDistance = std::min(maxDistance, 1e6f);
    Vector3 dir = direction / len;
    // Starts inside out, so the first point sets both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (Vector3 o : origins) {
        for (const btVector3& end : {ToBt(o), ToBt(o + dir * maxDistance)}) {
            lo.setMin(end);
            hi.setMax(end);
        }
    }
    CollectNear(lo, hi);
    for (size_t i = 0; i < origins.size() && i < hits.size() && i < found.size(); ++i) {
        RayCallback cb;
        cb.world = this;
        cb.ignore = ignore;
        cb.from = ToBt(origins[i]);
        cb.to = ToBt(origins[i] + dir * maxDistance);
        // The identity basis as it is: the same matrix a turned-by-nothing
        // quaternion gives, without working it out for every ray.
        const btTransform from(btMatrix3x3::getIdentity(), cb.from);
        const btTransform to(btMatrix3x3::getIdentity(), cb.to);
        // As Bullet's own ray test offers each object: boxes and spheres are
        // solved by the filter, the rest cast by Bullet.
        for (btCollisionObject* obj : near_) {
            if (!cb.needsCollision(obj->getBroadphaseHandle())) continue;
            btCollisionWorld::rayTestSingle(from, to, obj, obj->getCollisionShape(),
                                            obj->getWorldTransform(), cb);
        }
        if (!cb.collider) continue;
        ReadHit(cb, origins[i], dir, maxDistance, hits[i]);
        found[i] = true;
    }
}

namespace {

// Whether a sphere of `radius` swept from a to b may reach the object, judged
// in the object's own axes, where its bounds are tight (a turned box's world
// bounds are not); a no spares Bullet's costly sweep against it.
bool SweepMayReach(const btCollisionObject& obj, const btVector3& a, const btVector3& b,
                   btScalar radius) {
    constexpr btScalar kSlack = 0.05f;  // metres, beyond every margin Bullet adds
    btVector3 lo, hi;
    // The identity pose gives the bounds in the shape's own axes; the path is brought to them
    // instead of turning the box.
    obj.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btTransform toLocal = obj.getWorldTransform().inverse();
    const btVector3 la = toLocal * a, lb = toLocal * b;
    btVector3 pathLo = la, pathHi = la;
    pathLo.setMin(lb);
    pathHi.setMax(lb);
    const btVector3 reach(radius + kSlack, radius + kSlack, radius + kSlack);
    // The path's box is widened by the radius and the slack, 0.35 m for a radius of 0.3. It may
    // let a miss through, which Bullet's sweep then sorts out.
    pathLo -= reach;
    pathHi += reach;
    for (int i = 0; i < 3; ++i)
        if (pathLo[i] > hi[i] || pathHi[i] < lo[i]) return false;
    return true;
}

// Keeps the closest solid hit of a swept sphere, skipping triggers and one body.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    const BulletWorld* world = nullptr;
    const Rigidbody* ignore = nullptr;
    Collider* collider = nullptr;

    SweepCallback(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        auto* rec = static_cast<const BodyRecord*>(obj->getUserPointer());
        return !(ignore && rec && rec->rb == ignore);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world->ColliderOf(r.m_hitCollisionObject, child);
        // Returning the unchanged fraction leaves the refused hit unrecorded and the search going
        // at full range.
        if (!c || (ignore && c->attachedRigidbody() == ignore)) return m_closestHitFraction;
        collider = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

// Sweeps a sphere along the direction and reports the first solid it meets. Candidates pass three
// tests of rising cost: the broadphase box, SweepMayReach and Bullet's own sweep.
bool BulletWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                             RaycastHit& hit, const Rigidbody* ignore) {
    Flush();
    float len = glm::length(direction);
    if (len <= 0 || !(maxDistance > 0) || !(radius > 0)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    Vector3 dir = direction / len;
    btSphereShape sphere(radius);
    btTransform from(btMatrix3x3::getIdentity(), ToBt(origin));
    btTransform to(btMatrix3x3::getIdentity(), ToBt(origin + dir * maxDistance));
    SweepCallback cb(from.getOrigin(), to.getOrigin());
    cb.world = this;
    cb.ignore = ignore;
    // What the sphere's path may touch, each offered as Bullet's own sweep
    // offers it.
    btVector3 lo, hi;
    sphere.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 pathLo = from.getOrigin(), pathHi = from.getOrigin();
    pathLo.setMin(to.getOrigin());
    pathHi.setMax(to.getOrigin());
    // Widens the path by the sphere's own bounds: radius 0.5 moving from x = 0 to 10 searches from
    // -0.5 to 10.5.
    CollectNear(pathLo + lo, pathHi + hi);
    for (btCollisionObject* obj : near_) {
        // The sphere already touches something at its start, so nothing can be closer.
        if (cb.m_closestHitFraction == 0) break;
        if (!cb.needsCollision(obj->getBroadphaseHandle())) continue;
        if (!SweepMayReach(*obj, from.getOrigin(), to.getOrigin(), radius)) continue;
        btCollisionWorld::objectQuerySingle(&sphere, from, to, obj, obj->getCollisionShape(),
                                            obj->getWorldTransform(), cb, 0);
    }
    if (!cb.hasHit() || !cb.collider) return false;
    // How far the sphere's centre travels before contact, not the distance to the point it
    // touches.
    hit.distance = float(cb.m_closestHitFraction) * maxDistance;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    return true;
}

}  // namespace cs
