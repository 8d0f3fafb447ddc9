/*
 * Answers 2D ray and point queries by testing the registered colliders one by one, and moves 2D
 * bodies by their velocity. Add and Remove keep the lists inside each scene; the queries read the
 * running engine's scene, while Step works on the scene it is given. Each query passes its
 * candidates through Before, so the winner depends on distance, depth and serial and not on list
 * order. OverlapPoint is a Raycast with a zero direction.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cs {
namespace {

std::vector<Collider2D*>& Colliders(Scene& scene) {
    return scene.Registry<ComponentList<Collider2D>>().items;
}
std::vector<Rigidbody2D*>& Bodies(Scene& scene) {
    return scene.Registry<ComponentList<Rigidbody2D>>().items;
}
// The running engine's colliders; none without an engine.
const std::vector<Collider2D*>& RunningColliders() {
    static const std::vector<Collider2D*> none;
    Engine* engine = Engine::current();
    return engine ? Colliders(engine->scene()) : none;
}
// Creation stamps that break ties between equal hits; a counter, it holds nothing.
uint64_t gNextSerial = 1;

// Does `a` (at ray distance ta) come before `b` (at tb)?
bool Before(float ta, const Collider2D& a, float tb, const Collider2D* b) {
    // No hit has been kept yet, so the first candidate wins and tb is not looked at.
    if (!b) return true;
    if (ta != tb) return ta < tb;
    // In a point test both distances are 0, so depth decides: z -2 beats z 1.
    float za = a.transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za < zb;
    return a.serial() < b->serial();
}

}  // namespace

void Physics2D::Add(Collider2D& c) {
    auto& list = Colliders(c.gameObject().scene());
    if (std::find(list.begin(), list.end(), &c) != list.end()) return;
    // A collider that is removed and added again gets a higher serial and then loses ties it used
    // to win. The return above keeps the serial when Add is called twice.
    c.serial_ = gNextSerial++;
    list.push_back(&c);
}

void Physics2D::Remove(Collider2D& c) {
    std::erase(Colliders(c.gameObject().scene()), &c);
}

void Physics2D::Add(Rigidbody2D& rb) {
    auto& list = Bodies(rb.gameObject().scene());
    if (std::find(list.begin(), list.end(), &rb) == list.end()) list.push_back(&rb);
}

void Physics2D::Remove(Rigidbody2D& rb) {
    std::erase(Bodies(rb.gameObject().scene()), &rb);
}

void Physics2D::Step(Scene& scene, float dt) {
    for (Rigidbody2D* rb : Bodies(scene)) {
        if (rb->bodyType == RigidbodyType2D::Static) continue;
        // Gravity changes the velocity before the move uses it. With dt 0.02 and scale 1, a body
        // at rest gets -0.1962 units/s and moves -0.003924 in this same step.
        if (rb->bodyType == RigidbodyType2D::Dynamic)
            rb->velocity.y += kGravity * rb->gravityScale * dt;
        if (rb->velocity != Vector2(0))
            rb->transform().Translate(Vector3(rb->velocity * dt, 0), Space::World);
    }
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D best;
    float len = glm::length(direction);
    // A unit direction makes t a length in world units, comparable with distance: (3, 4) becomes
    // (0.6, 0.8).
    Vector2 dir = len > 0 ? direction / len : Vector2(0);
    float bestT = 0;
    for (Collider2D* c : RunningColliders()) {
        float t = 0;
        if (len > 0) {
            if (!c->IntersectRay(origin, dir, t) || t > distance) continue;
        } else if (!c->OverlapPoint(origin)) {
            continue;
        }
        if (!Before(t, *c, bestT, best.collider)) continue;
        best.collider = c;
        bestT = t;
    }
    if (best.collider) {
        best.distance = bestT;
        best.point = origin + dir * bestT;
        // A hit at t 0 takes the reversed ray direction as its normal; for a point test dir is
        // zero, and so is the normal.
        best.normal = len > 0 && bestT > 0 ? best.collider->NormalAt(best.point) : -dir;
    }
    return best;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    return Raycast(point, Vector2(0)).collider;
}

RaycastHit2D Physics2D::GetRayIntersection(Vector3 origin, Vector3 direction, float distance) {
    RaycastHit2D best;
    float len = glm::length(direction);
    // A ray that never changes z cannot cross from one depth plane to another, and dir.z is the
    // divisor below, so this becomes a point test at the origin's x and y.
    if (len <= 0 || direction.z == 0) return Raycast(Vector2(origin), Vector2(0));
    Vector3 dir = direction / len;
    float bestT = 0;
    for (Collider2D* c : RunningColliders()) {
        // From z -10 to a collider at z 5, t is 15 for a straight ray and 30 when dir.z is 0.5. A
        // negative t is a plane behind the origin.
        float t = (c->transform().position().z - origin.z) / dir.z;
        if (t < 0 || t > distance) continue;
        Vector2 p = Vector2(origin + dir * t);
        if (!c->OverlapPoint(p) || !Before(t, *c, bestT, best.collider)) continue;
        best.collider = c;
        bestT = t;
    }
    if (best.collider) {
        best.distance = bestT;
        best.point = Vector2(origin + dir * bestT);
        best.normal = Vector2(0);
    }
    return best;
}

}  // namespace cs
