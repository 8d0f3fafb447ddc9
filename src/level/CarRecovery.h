#pragma once
// Puts the player's car back where it started when it gets out of the
// playable area (past the boundary, or falling) or lies on its side or roof
// for a moment: the same place, at rest, the chase camera straight behind it,
// so the game can always go on. The
// car is `car` when set (the demo lot), else the level run's car; its pose
// when first seen is where it goes back to.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class GameObject;

class CarRecovery : public Component {
public:
    CS_COMPONENT(CarRecovery)

    Ref<GameObject> car;                  // optional: else GameActivity's car
    Vector3 areaMin{-50.f, -5.f, -50.f};  // metres, world: the playable box
    Vector3 areaMax{50.f, 50.f, 50.f};
    float tippedAngle = 65.f;    // degrees of the car's up from the vertical that count as over
    float tippedSeconds = 1.5f;  // how long it may lie so before it is put back

    void FixedUpdate() override;

    int resets() const { return resets_; }

private:
    GameObject* Car() const;
    bool Inside(Vector3 p) const;
    void PutBack(GameObject& c);

    Ref<GameObject> seen_;  // the car whose start pose is kept
    Vector3 homePosition_{0};
    Quaternion homeRotation_{1, 0, 0, 0};
    float tippedFor_ = 0;  // seconds
    int resets_ = 0;
};

}  // namespace cs
