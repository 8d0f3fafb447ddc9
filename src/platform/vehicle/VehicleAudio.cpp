/*
 * Drives two audio sources from the state of a vehicle. Start creates them, begins the engine loop
 * and subscribes to impacts; Update then reads the vehicle and moves pitch and volume, while
 * impacts arrive through the subscription until OnDestroy ends it.
 */
#include "platform/vehicle/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sound/AudioSource.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

// The span is kept at 1 or more, so equal idle and red line values do not divide by zero. With 800
// and 6000, 3400 rpm gives 0.5, which the default pitches turn into 1.35.
float Revs01(const VehicleAudio::EngineState& e) {
    float span = std::max(e.redLineRpm - e.idleRpm, 1.f);
    return std::clamp((e.rpm - e.idleRpm) / span, 0.f, 1.f);
}

}  // namespace

float VehicleAudio::TargetPitch(const EngineState& e) const {
    return idlePitch + (maxPitch - idlePitch) * Revs01(e);
}

float VehicleAudio::TargetVolume(const EngineState& e) const {
    // Absolute values make reversing as loud as driving forward. Full throttle at 3400 rpm and 5
    // m/s gives a level of 0.5 + 0.25 and a default volume of about 0.84.
    float pace = std::clamp(std::abs(e.speed) / std::max(fullVolumeSpeed, 0.01f), 0.f, 1.f);
    // Half from the pedal, half from how hard the engine and car are going.
    float level = 0.5f * std::min(std::abs(e.throttle), 1.f) + 0.5f * std::max(Revs01(e), pace);
    return idleVolume + (maxVolume - idleVolume) * level;
}

float VehicleAudio::ImpactVolume(float impactSpeed) const {
    // The threshold cuts off rather than shifting the curve: 2 m/s is silent, 3 m/s plays at 0.25.
    if (impactSpeed <= minImpactSpeed) return 0.f;
    return std::clamp(impactSpeed / std::max(fullImpactSpeed, 0.01f), 0.f, 1.f);
}

// Without a vehicle the defaults stand, which sound like idling.
VehicleAudio::EngineState VehicleAudio::ReadVehicle() const {
    EngineState e;
    if (VehicleController* v = vehicle_.get()) {
        e.rpm = v->engineRpm();
        e.idleRpm = v->idleRpm;
        e.redLineRpm = v->maxRpm;
        e.throttle = v->throttleInput();
        e.speed = v->speed();
    }
    return e;
}

void VehicleAudio::Start() {
    vehicle_ = GetComponentInParent<VehicleController>();
    // Two sources: an impact must not take on the engine's pitch.
    AudioSource* engine = gameObject().AddComponent<AudioSource>();
    engine->playOnAwake = false;
    engine->loop = true;
    engine->spatialBlend = 1.f;
    engine->clip = engineClip;
    AudioSource* impact = gameObject().AddComponent<AudioSource>();
    impact->playOnAwake = false;
    impact->spatialBlend = 1.f;
    engine_ = engine;
    impact_ = impact;

    EngineState e = ReadVehicle();
    // Starts at the target, so the pitch does not glide up from zero.
    pitch_ = TargetPitch(e);
    engine->pitch = pitch_;
    engine->volume = TargetVolume(e) * volumeScale;
    engine->Play();
    if (VehicleController* v = vehicle_.get())
        impactSubscription_ =
            v->impacts().Subscribe([this](float speed, Vector3) { OnImpact(speed); });
}

void VehicleAudio::Update() {
    AudioSource* engine = engine_.get();
    if (!engine) return;
    EngineState e = ReadVehicle();
    // Capped at 1 so a long frame lands on the target instead of overshooting: 0.2 s at 6 per
    // second would be 1.2.
    float k = std::clamp(Time::deltaTime() * pitchResponse, 0.f, 1.f);
    pitch_ += (TargetPitch(e) - pitch_) * k;
    engine->pitch = pitch_;
    engine->volume = TargetVolume(e) * volumeScale;
}

void VehicleAudio::OnImpact(float impactSpeed) {
    float volume = ImpactVolume(impactSpeed) * volumeScale;
    if (AudioSource* s = impact_.get(); s && impactClip && volume > 0.f)
        s->PlayOneShot(impactClip, volume);
}

void VehicleAudio::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (VehicleController* v = vehicle_.get(); v && impactSubscription_)
        v->impacts().Unsubscribe(impactSubscription_);
    impactSubscription_ = 0;
}

}  // namespace cs
