#pragma once
// On the car's root next to its Rigidbody: tips the child named "Bodywork"
// (the painted shell, glass and lamps) on its springs, the nose down under
// braking and up under throttle, the body leaning out of a turn. Each angle
// follows the car's acceleration through a damped spring, so it swings a
// little and settles. Only the picture moves: the colliders, the wheels and
// the driving model never see it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class Rigidbody;

class VehicleBodyMotion final : public Component {
public:
    CS_COMPONENT(VehicleBodyMotion)

    float pitchPerAccel = 0.3f;  // degrees of pitch per m/s² along the car
    float rollPerAccel = 0.4f;   // degrees of roll per m/s² across it
    float maxAngle = 3.f;        // degrees either way, at most
    float frequency = 1.5f;      // Hz the body sways at on its springs
    float dampingRatio = 0.55f;  // 1: no overshoot; lower swings back a little
    float pivotHeight = 0.5f;    // metres above the car's origin the body tips about

    // Degrees, positive nose down / leaning to the car's left (out of a right turn).
    float pitch() const { return pitch_.angle; }
    float roll() const { return roll_.angle; }

    void Awake() override;
    void FixedUpdate() override;

private:
    struct Spring {
        float angle = 0, rate = 0;
        void Step(float target, float omega, float zeta, float limit, float dt);
    };
    Ref<Rigidbody> rb_;
    Ref<Transform> body_;
    Vector3 lastVelocity_{0};
    bool hasVelocity_ = false;
    Spring pitch_, roll_;
};

}  // namespace cs
