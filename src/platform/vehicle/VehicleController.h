#pragma once
// The car's driving model, on the car's root next to its Rigidbody. Four
// wheels are rays cast down from their suspension mounts each fixed step:
// a spring-damper holds the body up, and each tyre pushes along the ground
// with a force limited by grip μ × its load (a friction circle). Below the
// grip limit a tyre rolls without sliding sideways, so at low speed the car
// follows the kinematic bicycle model: turning radius = wheelbase / tan(lock).
// Made for parking: the throttle opens gradually (a tap creeps the car a
// little), off the pedals the engine brakes through the gear engaged, and a
// governor holds the car at its car-park top speed. A player's arrow keys and
// screen pedals get a feel of their own: the car first pulls up briskly to a
// crawl, and a held key then opens the throttle over keyRampTime, so a short
// press nudges the car and a long one drives it. Analogue throttle (a gamepad,
// an input script, the autopilot, SetInput) means exactly what it says.
//
// Car axes: x right, y up, z forward. A positive steering input turns right
// (clockwise seen from above). Optional children named "WheelFL", "WheelFR",
// "WheelRL", "WheelRR" are placed, turned and spun to follow the wheels.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"

namespace cs {

class PhysicsWorld;
class Rigidbody;
class Transform;

// What the car reads from its driver in one fixed step.
struct DriverInput {
    float steer = 0;     // −1 … 1
    float throttle = 0;  // −1 … 1
    AxisSource source = AxisSource::Analogue;
    bool handbrake = false;
    bool operator==(const DriverInput&) const = default;
};

// Sees, and may replace, what the car reads from its driver, once each fixed
// step: a drive is recorded and replayed step for step through it.
class DriverHook {
public:
    virtual ~DriverHook() = default;
    virtual void OnDriverStep(DriverInput& input) = 0;
};

class VehicleController final : public Component {
public:
    CS_COMPONENT(VehicleController)

    // Wheel layout (metres, car axes).
    float wheelbase = 2.6f;  // front axle to rear axle
    float track = 1.55f;     // left wheel centre to right wheel centre
    float wheelRadius = 0.33f;
    float axleHeight = 0.f;               // height of the suspension mounts above the car's origin
    float axleOffset = 0.f;               // forward shift of the midpoint between the axles
    float suspensionRestLength = 0.3f;    // mount to wheel centre with no load
    float suspensionStiffness = 35000.f;  // N/m per wheel
    float suspensionDamping = 3500.f;     // N·s/m per wheel

    // Engine and gearbox.
    float engineTorque = 220.f;  // N·m at the crank
    std::vector<float> gearRatios{3.3f, 2.1f, 1.5f, 1.15f, 0.92f};
    float reverseRatio = 3.2f;
    float finalDrive = 3.6f;
    float idleRpm = 850.f;
    float maxRpm = 6500.f;  // no drive above this
    float shiftUpRpm = 5600.f;
    float shiftDownRpm = 2600.f;
    bool frontWheelDrive = false;
    float engineBrakeTorque = 80.f;  // N·m at the crank against the wheels with no pedal in gear
    float topSpeed = 10.f;           // m/s forward: the governor of a car park (36 km/h)
    float reverseTopSpeed = 3.5f;    // m/s backward
    float pedalRise = 2.5f;          // throttle units per second: a tap opens it only a little
    // Keys and screen pedals only.
    float keyCrawl = 0.15f;    // throttle a key gives at once
    float keyRampTime = 1.5f;  // s a key is held to open the throttle fully (rising as t²)
    float creepSpeed = 1.2f;   // m/s the car pulls up to at once, walking pace or a little under
    float creepAccel = 4.5f;   // m/s² it pulls with below creepSpeed

    // Brakes and tyres.
    float brakeForce = 9000.f;         // N per wheel at full brake
    float handbrakeForce = 9000.f;     // N per rear wheel
    float tyreGrip = 1.0f;             // μ, friction coefficient of the tyres
    float rollingResistance = 0.015f;  // fraction of the load
    float slideGrip = 0.6f;            // share of μ left sideways on a locked rear wheel
    float airDrag = 0.4f;              // N per (m/s)², against the direction of travel

    // Steering.
    float maxSteerAngle = 35.f;       // degrees at full lock
    float steerSpeed = 2.5f;          // input units per second toward the axis
    float steerLimitSpeed = 25.f;     // m/s at which the lock is cut to highSpeedSteerLock
    float highSpeedSteerLock = 0.3f;  // share of the lock left at steerLimitSpeed and above

    bool useInput = true;  // false: SetInput drives the car (tests, AI)

    // steer −1 (full left) … 1 (full right); throttle −1 (brake / reverse) … 1.
    void SetInput(float steer, float throttle, bool handbrake);
    // Called with each step's input after it is read (not owned; null: none).
    DriverHook* driverHook = nullptr;

    float steerInput() const { return steer_; }  // current steering input, −1 … 1
    float steerAngle() const;                    // degrees at the front wheels now
    float speed() const;                         // m/s, forward positive
    float engineRpm() const { return rpm_; }
    int gear() const { return gear_; }  // −1 reverse, 0 neutral, 1 … n
    float throttleInput() const { return throttleIn_; }
    bool grounded() const;  // any wheel on the ground
    // What the car shows and sounds like, as of the last fixed step; reading
    // them changes nothing.
    bool braking() const { return braking_; }     // the driver's pedal against the travel
    bool reversing() const;                       // reverse engaged, or rolling backwards
    float tyreSlip() const { return tyreSlip_; }  // m/s, fastest sideways slide of a tyre
    // Raised on each new collision of the car: impact speed (m/s), world point.
    Event<float, Vector3>& impacts() { return impacts_; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    struct Wheel {
        Vector3 mount{0};  // car axes, metres
        bool front = false;
        bool left = false;
        float compression = 0;  // metres
        float hitDistance = 0;  // mount to wheel centre now
        bool grounded = false;
        float spin = 0;   // degrees
        float steer = 0;  // degrees
        Ref<Transform> visual;
    };
    struct WheelContact {
        RaycastHit hit;
        float load = 0;  // N the suspension pushes with
    };
    using WheelContacts = std::array<WheelContact, 4>;
    struct Pedal {
        float drive = 0;  // −1 … 1, negative in reverse
        float brake = 0;  // 0 … 1
    };
    // The phases of one fixed step, in order.
    bool ReadDriver(float dt);  // true when the driver touches a pedal or turns the wheel
    Pedal ReadPedal(float forwardSpeed);
    float Suspend(Rigidbody& rb, PhysicsWorld& world, WheelContacts& contacts);  // N of load in all
    void SteerWheels();
    void PushTyres(Rigidbody& rb, const WheelContacts& contacts, float totalLoad, Pedal pedal,
                   float dt);

    void LayoutWheels();
    float LockAtSpeed(float absSpeed) const;
    void UpdateGearbox(float forwardSpeed, float drive);
    float DriveForce(float drive) const;               // N at the driven wheels together
    float EngineBrakeForce(float forwardSpeed) const;  // N against the travel, no pedal in gear
    float Governor(float forwardSpeed, float drive) const;  // drive left under the top speed
    float KeyThrottle() const;                              // 0 … 1 after keyHeld_ seconds
    float Creep(float forwardSpeed, float drive) const;     // drive raised to pull up to a crawl

    Ref<Rigidbody> rb_;  // a handle: the body may be removed while the car drives
    std::array<Wheel, 4> wheels_{};
    float steer_ = 0;
    float steerTarget_ = 0;
    float throttleIn_ = 0;
    float pedal_ = 0;  // the throttle as the engine sees it, rising toward throttleIn_
    AxisSource source_ = AxisSource::Analogue;  // who works the throttle
    float keyHeld_ = 0;                         // s the arrow key has driven the car
    bool handbrake_ = false;
    float rpm_ = 0;
    int gear_ = 0;
    bool reversing_ = false;
    bool braking_ = false;
    float tyreSlip_ = 0;
    Event<float, Vector3> impacts_;
};

}  // namespace cs
