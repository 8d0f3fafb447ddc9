#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cs {
namespace {

// Below this speed (m/s) the car counts as stopped: holding back reverses,
// and with no pedal the brakes hold it still.
constexpr float kStoppedSpeed = 0.3f;
// Share of a wheel's sliding velocity its tyre removes per step; a half keeps
// the four wheels from fighting each other through the body's yaw.
constexpr float kRelax = 0.5f;
constexpr float kRpmPerRadPerSec = 60.f / (2.f * std::numbers::pi_v<float>);
const char* const kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

}  // namespace

void VehicleController::SetInput(float steer, float throttle, bool handbrake) {
    steerTarget_ = std::clamp(steer, -1.f, 1.f);
    throttleIn_ = std::clamp(throttle, -1.f, 1.f);
    handbrake_ = handbrake;
    source_ = AxisSource::Analogue;
}

void VehicleController::Awake() {
    rb_ = GetComponent<Rigidbody>();
    LayoutWheels();
}

void VehicleController::Start() {
    if (!rb_) rb_ = GetComponent<Rigidbody>();
    if (!rb_)
        Log::Error("VEHICLE: " + gameObject().name() +
                   ": VehicleController needs a Rigidbody on the same object");
    for (int i = 0; i < 4; ++i)
        wheels_[i].visual = Ref<Transform>(transform().Find(kWheelNames[i]));
}

void VehicleController::LayoutWheels() {
    float halfBase = wheelbase * 0.5f, halfTrack = track * 0.5f;
    for (int i = 0; i < 4; ++i) {
        Wheel& w = wheels_[i];
        w.front = i < 2;
        w.left = i % 2 == 0;
        w.mount = Vector3(w.left ? -halfTrack : halfTrack, axleHeight,
                          axleOffset + (w.front ? halfBase : -halfBase));
    }
}

// With the defaults, 10 m/s gives x = 0.4 and 1 - 0.7 × 0.16 = 0.888 of the lock, about 31
// degrees. A steerLimitSpeed of 0 or less applies the reduced lock at every speed.
float VehicleController::LockAtSpeed(float absSpeed) const {
    // Full lock when parking, less as speed builds (quadratic, so walking pace keeps nearly all of
    // it).
    float x = steerLimitSpeed > 0 ? std::min(1.f, absSpeed / steerLimitSpeed) : 1.f;
    return 1.f - (1.f - highSpeedSteerLock) * x * x;
}

float VehicleController::speed() const {
    if (!rb_) return 0;
    return glm::dot(rb_->velocity(), rb_->rotation() * Vector3(0, 0, 1));
}

float VehicleController::steerAngle() const {
    return steer_ * maxSteerAngle * LockAtSpeed(std::fabs(speed()));
}

bool VehicleController::grounded() const {
    return std::any_of(wheels_.begin(), wheels_.end(), [](const Wheel& w) { return w.grounded; });
}

// Road speed alone sets the rpm in gear: at 10 m/s the default wheel turns at about 289 rpm, and
// first gear makes that 289 × 3.3 × 3.6, about 3440. At most one shift up or down happens per
// step.
void VehicleController::UpdateGearbox(float forwardSpeed, float drive) {
    float wheelRpm = std::fabs(forwardSpeed) / std::max(wheelRadius, 0.01f) * kRpmPerRadPerSec;
    if (drive < 0) {
        gear_ = -1;
    } else if (drive == 0 && std::fabs(forwardSpeed) < kStoppedSpeed) {
        gear_ = 0;
    } else {
        int top = std::max(1, int(gearRatios.size()));
        if (gear_ <= 0) gear_ = 1;
        gear_ = std::min(gear_, top);
        auto ratioOf = [&](int g) { return gearRatios.empty() ? 1.f : gearRatios[g - 1]; };
        float rpm = wheelRpm * ratioOf(gear_) * finalDrive;
        // The two thresholds must lie further apart than neighbouring ratios, or the gearbox
        // hunts: 5600 rpm in first becomes 5600 × 2.1 / 3.3, about 3560, in second, still above
        // shiftDownRpm.
        if (rpm > shiftUpRpm && gear_ < top)
            ++gear_;
        else if (rpm < shiftDownRpm && gear_ > 1)
            --gear_;
    }
    float ratio = gear_ < 0    ? reverseRatio
                  : gear_ == 0 ? 0.f
                               : (gearRatios.empty() ? 1.f : gearRatios[gear_ - 1]);
    float engine = wheelRpm * ratio * finalDrive;
    if (gear_ == 0)
        engine =
            idleRpm + std::fabs(throttleIn_) * (maxRpm - idleRpm) * 0.5f;  // revving in neutral
    rpm_ = std::clamp(engine, idleRpm, maxRpm);
}

// The force takes its sign from drive, with the ratios as positive magnitudes. Full throttle in
// first gives 220 × 3.3 × 3.6 / 0.33 = 7920 N. UpdateGearbox clamps rpm_ to maxRpm, so reaching
// that limit cuts the drive.
float VehicleController::DriveForce(float drive) const {
    if (gear_ == 0 || drive == 0 || rpm_ >= maxRpm) return 0;
    float ratio = gear_ < 0 ? reverseRatio : (gearRatios.empty() ? 1.f : gearRatios[gear_ - 1]);
    return engineTorque * drive * ratio * finalDrive / std::max(wheelRadius, 0.01f);
}

float VehicleController::EngineBrakeForce(float forwardSpeed) const {
    if (gear_ == 0 || std::fabs(forwardSpeed) < kStoppedSpeed) return 0;
    float ratio = gear_ < 0 ? reverseRatio : (gearRatios.empty() ? 1.f : gearRatios[gear_ - 1]);
    return engineBrakeTorque * ratio * finalDrive / std::max(wheelRadius, 0.01f);
}

float VehicleController::Governor(float forwardSpeed, float drive) const {
    // The drive fades over the last metre per second below the top speed, so
    // the car settles there instead of bouncing off a hard cut.
    float limit = drive > 0 ? topSpeed : reverseTopSpeed;
    // Speed in the direction of the drive, so rolling the other way leaves the drive whole. With a
    // limit of 10, 9.6 m/s leaves 0.4 of it; above 10 it is zero, but nothing brakes here.
    float over = drive > 0 ? forwardSpeed : -forwardSpeed;
    return drive * std::clamp(limit - over, 0.f, 1.f);
}

float VehicleController::KeyThrottle() const {
    // Slow at first, so presses up to half a second stay near the crawl.
    float x = keyRampTime > 0 ? std::min(1.f, keyHeld_ / keyRampTime) : 1.f;
    return keyCrawl + (1.f - keyCrawl) * x * x;
}

float VehicleController::Creep(float forwardSpeed, float drive) const {
    if (source_ != AxisSource::Keys && source_ != AxisSource::OnScreen) return drive;
    if (drive == 0 || !rb_) return drive;
    // The throttle that gives creepAccel in the lowest gear, fading out over the
    // last quarter metre per second below creepSpeed.
    float ratio = drive < 0 ? reverseRatio : (gearRatios.empty() ? 1.f : gearRatios[0]);
    float full = engineTorque * ratio * finalDrive / std::max(wheelRadius, 0.01f);
    if (full <= 0) return drive;
    float along = drive > 0 ? forwardSpeed : -forwardSpeed;
    float fade = std::clamp((creepSpeed - along) / 0.25f, 0.f, 1.f);
    float creep = std::min(1.f, creepAccel * rb_->mass / full) * fade;
    return std::copysign(std::max(std::fabs(drive), creep), drive);
}

bool VehicleController::ReadDriver(float dt) {
    if (useInput) {
        steerTarget_ = std::clamp(Input::GetAxis("Horizontal"), -1.f, 1.f);
        throttleIn_ = std::clamp(Input::GetAxis("Vertical"), -1.f, 1.f);
        source_ = Input::GetAxisSource("Vertical");
        handbrake_ = Input::GetKey(KeyCode::Space);
    }
    if (driverHook) {
        DriverInput in{steerTarget_, throttleIn_, source_, handbrake_};
        driverHook->OnDriverStep(in);
        steerTarget_ = std::clamp(in.steer, -1.f, 1.f);
        throttleIn_ = std::clamp(in.throttle, -1.f, 1.f);
        source_ = in.source;
        handbrake_ = in.handbrake;
    }
    if (source_ == AxisSource::Keys && throttleIn_ != 0) {
        // A key opens the throttle by how long it has been driving (ReadPedal
        // restarts the count while it brakes); a change of key starts over.
        keyHeld_ = throttleIn_ * pedal_ > 0 ? keyHeld_ + dt : 0.f;
        pedal_ = std::copysign(KeyThrottle(), throttleIn_);
    } else {
        // The throttle opens at pedalRise per second and closes at once; a
        // change of direction starts from closed.
        keyHeld_ = 0;
        if (throttleIn_ * pedal_ <= 0) pedal_ = 0;
        if (std::fabs(throttleIn_) < std::fabs(pedal_))
            pedal_ = throttleIn_;
        else
            pedal_ = math::MoveTowards(pedal_, throttleIn_, pedalRise * dt);
    }
    float oldSteer = steer_;
    steer_ = math::MoveTowards(steer_, steerTarget_, steerSpeed * dt);
    return throttleIn_ != 0 || steer_ != oldSteer;
}

VehicleController::Pedal VehicleController::ReadPedal(float forwardSpeed) {
    // Forward throttle, or back to brake until stopped and then reverse.
    Pedal p;
    // Braking takes the pedal at once; driving takes the throttle as it opens.
    if (throttleIn_ > 0) {
        if (forwardSpeed < -kStoppedSpeed)
            p.brake = throttleIn_;
        else
            p.drive = Governor(forwardSpeed, Creep(forwardSpeed, pedal_)), reversing_ = false;
    } else if (throttleIn_ < 0) {
        if (forwardSpeed > kStoppedSpeed && !reversing_)
            p.brake = -throttleIn_;
        else
            p.drive = Governor(forwardSpeed, Creep(forwardSpeed, pedal_)), reversing_ = true;
    } else {
        reversing_ = false;
        if (std::fabs(forwardSpeed) < kStoppedSpeed) p.brake = 1.f;  // hold the car still
    }
    if (p.brake > 0) keyHeld_ = 0;  // the key drives from a crawl again once stopped
    // Holding a stopped car still is no pedal of the driver's: no brake lights.
    braking_ = p.brake > 0 && throttleIn_ != 0;
    return p;
}

// Fills contacts only for wheels whose ray hit, so readers must check grounded first. A default
// wheel with its hit at 0.55 m is compressed 0.3 - (0.55 - 0.33) = 0.08 m and pushes with 2800 N
// before damping.
float VehicleController::Suspend(Rigidbody& rb, PhysicsWorld& world, WheelContacts& contacts) {
    // One ray per wheel, a spring-damper along the car's up axis.
    Vector3 pos = rb.position();
    Quaternion rot = rb.rotation();
    Vector3 up = rot * Vector3(0, 1, 0);
    float reach = suspensionRestLength + wheelRadius;
    std::array<Vector3, 4> mounts;
    std::array<RaycastHit, 4> hits;
    std::array<bool, 4> grounded;
    for (int i = 0; i < 4; ++i) mounts[i] = pos + rot * wheels_[i].mount;
    world.RaycastMany(mounts, -up, reach, hits, grounded, &rb);
    float totalLoad = 0;
    for (int i = 0; i < 4; ++i) {
        Wheel& w = wheels_[i];
        w.grounded = grounded[i];
        if (!w.grounded) {
            w.compression = 0;
            w.hitDistance = suspensionRestLength;
            continue;
        }
        contacts[i].hit = hits[i];
        w.hitDistance = std::max(0.f, contacts[i].hit.distance - wheelRadius);
        w.compression = suspensionRestLength - w.hitDistance;
        // Positive while the mount sinks toward the ground. The load below is kept at zero or
        // more, because a fast rebound would otherwise pull the car down.
        float closing = -glm::dot(rb.GetPointVelocity(mounts[i]), up);
        float load =
            std::max(0.f, suspensionStiffness * w.compression + suspensionDamping * closing);
        contacts[i].load = load;
        totalLoad += load;
        rb.AddForceAtPosition(up * load, contacts[i].hit.point);
    }
    return totalLoad;
}

// At a 35 degree lock the default radius is about 3.71 m, so the inner wheel turns atan(2.6 /
// 2.94), about 41.5 degrees, and the outer one about 30.1.
void VehicleController::SteerWheels() {
    // Ackermann: each front wheel aims at the same turning centre on the rear axle line.
    float lock = steerAngle();
    float turnRadius =
        std::fabs(lock) > 0.01f ? wheelbase / std::tan(std::fabs(lock) * math::kDeg2Rad) : 0.f;
    for (Wheel& w : wheels_) {
        w.steer = 0;
        if (w.front && turnRadius > 0) {
            bool inner = (lock > 0) != w.left;
            float r = std::max(0.1f, turnRadius + (inner ? -track * 0.5f : track * 0.5f));
            w.steer = std::atan(wheelbase / r) * math::kRad2Deg * (lock > 0 ? 1.f : -1.f);
        }
    }
}

void VehicleController::PushTyres(Rigidbody& rb, const WheelContacts& contacts, float totalLoad,
                                  Pedal pedal, float dt) {
    tyreSlip_ = 0;
    if (totalLoad <= 0) return;
    Quaternion rot = rb.rotation();
    Vector3 up = rot * Vector3(0, 1, 0);
    Vector3 fwd = rot * Vector3(0, 0, 1);
    float driveTotal = DriveForce(pedal.drive);
    // Off the pedals in gear the engine holds the car back through the driven wheels.
    float engineBrake =
        pedal.drive == 0 && pedal.brake == 0 ? EngineBrakeForce(glm::dot(rb.velocity(), fwd)) : 0.f;
    constexpr int kDriven = 2;
    for (int i = 0; i < 4; ++i) {
        Wheel& w = wheels_[i];
        if (!w.grounded) continue;
        const RaycastHit& hit = contacts[i].hit;
        float load = contacts[i].load;
        Vector3 n = hit.normal;
        Vector3 heading = math::AngleAxis(w.steer, up) * fwd;
        Vector3 f = heading - n * glm::dot(heading, n);
        if (glm::dot(f, f) < 1e-8f) continue;
        f = glm::normalize(f);
        Vector3 side = glm::normalize(glm::cross(n, f));
        Vector3 pv = rb.GetPointVelocity(hit.point);
        float vl = glm::dot(pv, f), vs = glm::dot(pv, side);
        tyreSlip_ = std::max(tyreSlip_, std::fabs(vs));
        float share = rb.mass * load / totalLoad;  // kg this wheel carries

        float lateral = -vs * share / dt * kRelax;
        bool driven = w.front == frontWheelDrive;
        float longitudinal = driven ? driveTotal / kDriven : 0.f;
        bool locked = handbrake_ && !w.front;
        float brakeN = pedal.brake * brakeForce + (locked ? handbrakeForce : 0.f) +
                       rollingResistance * load + (driven ? engineBrake / kDriven : 0.f);
        float stop =
            std::fabs(vl) * share / dt * kRelax;  // what it takes to stop this wheel's share now
        longitudinal -= std::copysign(std::min(brakeN, stop), vl);
        float grip = tyreGrip * load;
        float sideGrip = locked ? grip * slideGrip : grip;
        // Friction circle (an ellipse when the wheel is locked).
        float lx = longitudinal / std::max(grip, 1e-3f), ly = lateral / std::max(sideGrip, 1e-3f);
        float use = std::sqrt(lx * lx + ly * ly);
        if (use > 1.f) {
            longitudinal /= use;
            lateral /= use;
        }
        rb.AddForceAtPosition(f * longitudinal + side * lateral, hit.point);
        w.spin = std::fmod(
            w.spin + (locked ? 0.f : vl / std::max(wheelRadius, 0.01f) * dt * math::kRad2Deg),
            360.f);
    }
}

void VehicleController::FixedUpdate() {
    if (!rb_ && !(rb_ = GetComponent<Rigidbody>())) return;
    PhysicsWorld* world = FindSubsystem<PhysicsWorld>();
    if (!world) return;
    Rigidbody& rb = *rb_;
    float dt = Time::fixedDeltaTime();
    bool driverActs = ReadDriver(dt);
    if (rb.IsSleeping()) {
        if (!driverActs) {  // parked: leave Bullet's sleeping body alone
            braking_ = false, tyreSlip_ = 0;
            return;
        }
        rb.WakeUp();
    }
    LayoutWheels();

    Vector3 vel = rb.velocity();
    float forwardSpeed = glm::dot(vel, rb.rotation() * Vector3(0, 0, 1));
    Pedal pedal = ReadPedal(forwardSpeed);
    UpdateGearbox(forwardSpeed, pedal.drive);
    WheelContacts contacts{};
    float totalLoad = Suspend(rb, *world, contacts);
    SteerWheels();
    PushTyres(rb, contacts, totalLoad, pedal, dt);
    float flat = glm::length(vel);
    if (flat > 0.01f) rb.AddForce(-vel * (airDrag * flat));
}

bool VehicleController::reversing() const {
    return gear_ < 0 || speed() < -kStoppedSpeed;
}

void VehicleController::Update() {
    for (Wheel& w : wheels_) {
        Transform* t = w.visual.get();
        if (!t) continue;
        t->setLocalPosition(w.mount - Vector3(0, w.hitDistance, 0));
        t->setLocalRotation(math::Euler(w.spin, w.steer, 0));
    }
}

// Reports the whole relative speed, not just the part into the surface; with no contact points the
// car's own position is used.
void VehicleController::OnCollisionEnter(const Collision& collision) {
    Vector3 point =
        collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    impacts_.Invoke(glm::length(collision.relativeVelocity), point);
}

}  // namespace cs
