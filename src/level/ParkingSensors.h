#pragma once
// The car's parking sensors: the gap from the front and from the rear bumper
// to the nearest solid thing ahead of it, shown as bars on the HUD and heard
// as beeps that come faster as the gap closes and turn into a steady tone
// when almost touching. As on a real car they work only at parking pace
// (below slowSpeed, or with reverse engaged), and only on the car's body:
// the car's own colliders and every trigger are not seen.
//
// Each bumper sends kRays rays straight out low under it, spread over the
// body's width, so a post or a kerb stone is not missed between them; that is
// 2 × kRays ray casts a physics step, none while the sensors are off or the
// car is fast.
//
// Whether they are on is the player's choice in the settings (see
// DrivingAidPrefs.h): on, off, or auto (the default), which is on for the
// first autoLevels levels.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/sound/AudioClip.h"

namespace cs {

class AudioSource;
class GameObject;
class ParkingSensorBars;
class PhysicsWorld;
class Rigidbody;
class VehicleController;

class ParkingSensors final : public Component {
public:
    CS_COMPONENT(ParkingSensors)

    static constexpr int kRays = 5;         // per bumper
    static constexpr float kSteady = 0.3f;  // metres: closer than this the tone is steady
    // Seconds from one beep's start to the next at `gap` metres: 0 for the
    // steady tone, below 0 for silence (out of `range`). Falls linearly from
    // kSlowest at the edge of the range to kFastest at kSteady.
    static constexpr float kSlowest = 0.8f, kFastest = 0.12f;
    static float BeepInterval(float gap, float range);

    Ref<GameObject> car;          // optional: else the level run's car
    Ref<ParkingSensorBars> bars;  // the HUD display, shown while something is in range
    AudioClipRef beepClip;        // one beep, played as a one-shot
    AudioClipRef toneClip;        // the steady tone, looped on the source
    float range = 2.0f;           // metres each sensor sees
    float slowSpeed = 2.8f;       // m/s (10 km/h): faster than this forward they rest
    // Metres above the car's origin (where its wheels meet the ground): under
    // the bumper, low enough to see a kerb stone.
    float sensorHeight = 0.2f;
    int autoLevels = 10;  // levels 1 … autoLevels have them on under "auto"

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    // True while the sensors measure (switched on, a car, parking pace).
    bool working() const { return working_; }
    // Metres from each bumper to the nearest thing, or `range` or more when
    // nothing is in range; meaningful while working().
    float front() const { return gaps_[0]; }
    float rear() const { return gaps_[1]; }
    bool switchedOn() const { return switchedOn_; }
    bool toneOn() const { return toneOn_; }

private:
    GameObject* Car() const;
    bool TakeCar(GameObject& c);  // reads the body's boxes; false without one
    bool AtParkingPace() const;
    float Sense(PhysicsWorld& world, bool front) const;
    void SetWorking(bool on);
    void SetTone(bool on);
    void ShowBars(bool on);  // the display shows only while something is in range

    Ref<GameObject> seen_;
    Ref<Rigidbody> rb_;
    Ref<VehicleController> vehicle_;
    Ref<AudioSource> source_;
    std::array<float, 2> gaps_{};
    Vector3 lo_{0}, hi_{0};  // the body's box, car axes (metres)
    bool hasBody_ = false;
    float sinceBeep_ = kSlowest;  // s since the last beep began: the first comes at once
    bool switchedOn_ = false;
    bool working_ = false;
    bool toneOn_ = false;
    bool barsShown_ = false;
};

}  // namespace cs
