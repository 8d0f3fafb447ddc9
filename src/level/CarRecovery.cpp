/*
 * Returns the car to the pose where it was first seen once it leaves the allowed box or stays
 * tipped too long. Each physics step finds the car, then either records a new car's pose or
 * updates the tipped timer and tests both conditions.
 */
#include "level/CarRecovery.h"

#include <cmath>

#include "level/GameActivity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace cs {

// An assigned `car` wins over the current run's car; null means there is nothing to watch in this
// step.
GameObject* CarRecovery::Car() const {
    if (car) return car.get();
    GameActivity* run = GameActivity::Instance.get();
    return run ? run->car() : nullptr;
}

bool CarRecovery::Inside(Vector3 p) const {
    return p.x >= areaMin.x && p.x <= areaMax.x && p.y >= areaMin.y && p.y <= areaMax.y &&
           p.z >= areaMin.z && p.z <= areaMax.z;
}

void CarRecovery::FixedUpdate() {
    GameObject* c = Car();
    if (!c) return;
    Transform& t = c->transform();
    // A different car, the first included, sets a new home and restarts the timer, so it is not
    // sent to the previous car's start.
    if (seen_.get() != c) {
        seen_ = c;
        homePosition_ = t.position();
        homeRotation_ = t.rotation();
        tippedFor_ = 0;
        return;
    }
    // up().y is the cosine of the lean from vertical: a tippedAngle of 60 counts as tipped below
    // 0.5. A single step above the limit sets the timer back to 0.
    const float upright = std::cos(tippedAngle * math::kDeg2Rad);
    tippedFor_ = t.up().y < upright ? tippedFor_ + Time::fixedDeltaTime() : 0.f;
    if (!Inside(t.position())) {
        Log::Info("LEVEL: the car left the playable area; back to its start");
        PutBack(*c);
    } else if (tippedFor_ >= tippedSeconds) {
        Log::Info("LEVEL: the car turned over; back to its start");
        PutBack(*c);
    }
}

void CarRecovery::PutBack(GameObject& c) {
    c.transform().SetPositionAndRotation(homePosition_, homeRotation_);
    // Moving the transform leaves the body's speed alone; without this the car would go on falling
    // or rolling from its start.
    if (auto* rb = c.GetComponent<Rigidbody>()) {
        rb->setVelocity(Vector3(0));
        rb->setAngularVelocity(Vector3(0));
    }
    if (Camera* cam = Camera::main())
        if (auto* chase = cam->GetComponent<VehicleCameraController>()) chase->Snap();
    tippedFor_ = 0;
    ++resets_;
}

}  // namespace cs
