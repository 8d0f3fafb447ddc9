/*
 * Turns the car's acceleration into a small tilt of a child transform. Each physics step
 * differences the body's velocity, splits the result along the car's forward and right axes, and
 * feeds each part to its own spring, whose angles then set the child's pose. The last velocity and
 * both springs carry over between steps.
 */
#include "platform/vehicle/VehicleBodyMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

void VehicleBodyMotion::Spring::Step(float target, float omega, float zeta, float limit, float dt) {
    // Semi-implicit Euler: steady at a 1/60 s step for any sway under 10 Hz.
    rate += (omega * omega * (target - angle) - 2.f * zeta * omega * rate) * dt;
    angle = std::clamp(angle + rate * dt, -limit, limit);
}

void VehicleBodyMotion::Awake() {
    rb_ = GetComponent<Rigidbody>();
    body_ = transform().Find("Bodywork");
}

void VehicleBodyMotion::FixedUpdate() {
    Rigidbody* rb = rb_.get();
    Transform* body = body_.get();
    if (!rb || !body) return;
    const float dt = Time::fixedDeltaTime();
    const Vector3 v = rb->velocity();
    // The first step has no earlier velocity, so it counts as zero acceleration instead of a jolt.
    const Vector3 accel = hasVelocity_ && dt > 0 ? (v - lastVelocity_) / dt : Vector3(0);
    lastVelocity_ = v, hasVelocity_ = true;
    const Quaternion rot = rb->rotation();
    const float along = glm::dot(accel, rot * Vector3(0, 0, 1));
    const float across = glm::dot(accel, rot * Vector3(1, 0, 0));
    const float omega = 6.2831853f * std::max(frequency, 0.01f);
    // Braking at 8 m/s² gives along = -8 and, at 0.3 degrees per m/s², a target of 2.4 degrees
    // nose down.
    pitch_.Step(-along * pitchPerAccel, omega, dampingRatio, maxAngle, dt);
    roll_.Step(across * rollPerAccel, omega, dampingRatio, maxAngle, dt);
    // Positive about x tips the nose down; positive about z lifts the right side.
    const Quaternion tilt = math::AngleAxis(pitch_.angle, Vector3(1, 0, 0)) *
                            math::AngleAxis(roll_.angle, Vector3(0, 0, 1));
    const Vector3 pivot(0, pivotHeight, 0);
    body->setLocalRotation(tilt);
    body->setLocalPosition(pivot - tilt * pivot);
}

}  // namespace cs
