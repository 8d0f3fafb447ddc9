/*
 * Measures in the physics step and sounds in the frame update, with gaps_ and working_ as the link
 * between the two. FixedUpdate finds the car, reads its body box once, decides whether the sensors
 * may work and casts the rays; Update turns the smaller gap into beeps or a steady tone. A gap
 * equal to range stands for nothing seen, and gaps_ goes back to it whenever work stops, so no old
 * reading lingers.
 */
#include "level/ParkingSensors.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "level/CarBody.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/ParkingSensorBars.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/AudioSource.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/DrivingAidPrefs.h"
#include "progress/LevelsInfo.h"

namespace cs {

namespace {
// Metres behind the bumper's face the rays start, so a car pressed into a
// wall still sees it.
constexpr float kInset = 0.1f;
// Where the rays leave the bumper, as shares of the body's half width.
constexpr std::array<float, ParkingSensors::kRays> kAcross{-0.9f, -0.45f, 0.f, 0.45f, 0.9f};
}  // namespace

// With a range of 2 m, a gap of 1.15 m is halfway from 0.3 to 2, so t is 0.5 and the beeps come
// every 0.46 s. The negated test also turns a NaN gap into silence.
float ParkingSensors::BeepInterval(float gap, float range) {
    if (!(gap < range)) return -1.f;
    if (gap < kSteady) return 0.f;
    const float t = (gap - kSteady) / std::max(range - kSteady, 1e-3f);
    return kFastest + (kSlowest - kFastest) * t;
}

void ParkingSensors::Start() {
    // Read once, so a change of the setting counts from the next Start.
    const SensorMode mode = DrivingAidPrefs::sensorMode();
    switchedOn_ =
        mode == SensorMode::On || (mode == SensorMode::Auto && LevelsInfo::CurrentLevel() >= 1 &&
                                   LevelsInfo::CurrentLevel() <= autoLevels);
    source_ = GetComponent<AudioSource>();
    gaps_ = {range, range};
    // Claims the bars are shown so that ShowBars sees a change and really hides them, even if the
    // scene has them active.
    barsShown_ = true;
    ShowBars(false);
}

GameObject* ParkingSensors::Car() const {
    if (car) return car.get();
    GameActivity* run = GameActivity::Instance.get();
    return run ? run->car() : nullptr;
}

bool ParkingSensors::TakeCar(GameObject& c) {
    // Remembered even when no body is found, so FixedUpdate does not search the same car again on
    // each step.
    seen_ = &c;
    rb_ = c.GetComponent<Rigidbody>();
    vehicle_ = c.GetComponent<VehicleController>();
    // Taken once per car.
    hasBody_ = CarBodyBox(c, lo_, hi_);
    return hasBody_;
}

// Reverse counts at any speed. Without a vehicle controller the rigid body's speed decides, and a
// car with neither counts as slow.
bool ParkingSensors::AtParkingPace() const {
    if (vehicle_) return vehicle_->gear() < 0 || std::fabs(vehicle_->speed()) < slowSpeed;
    return !rb_ || glm::length(rb_->velocity()) < slowSpeed;
}

float ParkingSensors::Sense(PhysicsWorld& world, bool front) const {
    if (!seen_) return range;
    const Transform& t = seen_->transform();
    // For a front face at z = 2.2 the rays start at 2.1; a hit 0.6 m along them is a gap of 0.5 m.
    const float inside = front ? hi_.z - kInset : lo_.z + kInset;
    const float y = sensorHeight;
    const float midX = (lo_.x + hi_.x) * 0.5f, halfX = (hi_.x - lo_.x) * 0.5f;
    std::array<Vector3, kRays> origins;
    for (int i = 0; i < kRays; ++i)
        origins[i] = t.TransformPoint(Vector3(midX + kAcross[i] * halfX, y, inside));
    const Vector3 dir = t.forward() * (front ? 1.f : -1.f);
    std::array<RaycastHit, kRays> hits;
    std::array<bool, kRays> found{};
    // The inset is added to the length so that the reach from the bumper's face is still the full
    // range.
    world.RaycastMany(origins, dir, range + kInset, hits, found, rb_.get());
    float gap = range;
    for (int i = 0; i < kRays; ++i)
        if (found[i]) gap = std::min(gap, std::max(0.f, hits[i].distance - kInset));
    return gap;
}

void ParkingSensors::FixedUpdate() {
    GameObject* c = switchedOn_ ? Car() : nullptr;
    if (c && seen_.get() != c) TakeCar(*c);
    if (c && !hasBody_) c = nullptr;
    const GameMenuParking* menu = GameMenuParking::Instance.get();
    const bool playing = !menu || menu->state == GameMenuParking::State::Normal;
    // Comes before the early return because switching off also resets the gaps and hides the bars.
    SetWorking(c && playing && AtParkingPace());
    if (!working_) return;
    // Both bumpers from one look-up of the world.
    if (auto* world = FindSubsystem<PhysicsWorld>())
        gaps_ = {Sense(*world, true), Sense(*world, false)};
    else
        gaps_ = {range, range};
    ShowBars(std::min(gaps_[0], gaps_[1]) < range);
}

void ParkingSensors::Update() {
    const float nearest = std::min(gaps_[0], gaps_[1]);
    const float interval = working_ && Time::timeScale() > 0 ? BeepInterval(nearest, range) : -1.f;
    // Set before the return below, so the tone also stops when the game is paused or the gap
    // opens.
    SetTone(interval == 0.f);
    if (interval <= 0.f) {
        // The first beep comes as soon as something is in range.
        sinceBeep_ = kSlowest;
        return;
    }
    sinceBeep_ += Time::deltaTime();
    if (sinceBeep_ < interval) return;
    // Starts again from zero instead of keeping the remainder, so a long frame gives one beep, not
    // a burst.
    sinceBeep_ = 0;
    if (source_ && beepClip) source_->PlayOneShot(beepClip);
}

void ParkingSensors::OnDisable() {
    SetWorking(false);
    SetTone(false);
}

void ParkingSensors::SetWorking(bool on) {
    if (on == working_) return;
    working_ = on;
    if (!on) {
        gaps_ = {range, range};
        ShowBars(false);
    }
}

void ParkingSensors::ShowBars(bool on) {
    if (!bars) return;
    // Filled before being activated, so the bars never appear with old rows.
    if (on) bars->Show(gaps_[0], gaps_[1], range);
    if (on != barsShown_) bars->gameObject().SetActive(on);
    barsShown_ = on;
}

void ParkingSensors::SetTone(bool on) {
    // Without this the tone would restart on every frame.
    if (on == toneOn_) return;
    toneOn_ = on;
    if (!source_) return;
    if (on) {
        source_->clip = toneClip;
        source_->loop = true;
        source_->Play();
    } else {
        source_->Stop();
    }
}

}  // namespace cs
