/*
 * Carries the eight corners of each non-trigger box collider under the car through world space
 * into the root's frame, and merges them into one axis-aligned minimum and maximum.
 */
#include "level/CarBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"

namespace cs {

bool CarBodyBox(GameObject& car, Vector3& lo, Vector3& hi) {
    bool found = false;
    const Transform& root = car.transform();
    for (BoxCollider* box : car.GetComponentsInChildren<BoxCollider>()) {
        if (box->isTrigger) continue;
        const Transform& t = box->transform();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f,
                               (corner & 4) ? 1.f : -1.f);
            const Vector3 p =
                root.InverseTransformPoint(t.TransformPoint(box->center + sign * box->size * 0.5f));
            // The first corner replaces whatever the caller passed in; with no solid box, lo and
            // hi stay untouched.
            lo = found ? glm::min(lo, p) : p;
            hi = found ? glm::max(hi, p) : p;
            found = true;
        }
    }
    return found;
}

}  // namespace cs
