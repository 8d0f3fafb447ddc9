#pragma once
// A body moved by the physics world: mass, velocity, forces. Its colliders are
// the colliders on its object and the children that have no body of their own.
// The body's true pose lives in the physics world; the transform gets it after
// each fixed step and, every frame, a pose interpolated between the last two
// steps. Moving the transform from game code teleports the body.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btRigidBody;

namespace cs {

struct BodyRecord;

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

class Rigidbody final : public Component {
public:
    CS_COMPONENT(Rigidbody)

    float mass = 1.f;          // kg
    bool isKinematic = false;  // moved only by code (MovePosition or its transform); pushes others
    bool useGravity = true;
    float drag = 0.f;               // 1/s: linear velocity decays as exp(-drag t)
    float angularDrag = 0.05f;      // 1/s
    Vector3 centerOfMass{0, 0, 0};  // metres, in the object's axes
    // Placed at rest (a cone on the ground): asleep from the first step until
    // something touches it, instead of settling for the seconds Bullet takes
    // to see that it lies still.
    bool startAsleep = false;

    // m/s and rad/s in world axes. Setting wakes the body.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);
    // Velocity of a point fixed to the body, in world space (m/s).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // True pose of the body (not interpolated), world space.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    // Applied during the next fixed step; forces in newtons, torques in N·m.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Kinematic bodies travel there during the next step; dynamic ones teleport.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletWorld;
    btRigidBody* body() const;
    Vector3 ToWorldForce(Vector3 f, ForceMode mode) const;
    BodyRecord* record_ = nullptr;
    // Kept while the body is not in a world, handed over when it joins one.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 pendingForce_{0, 0, 0};
    Vector3 pendingTorque_{0, 0, 0};
    bool hasMoveTarget_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};
    bool wantsSleep_ = false;
};

}  // namespace cs
