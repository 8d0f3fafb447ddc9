#pragma once
// The car's sound, on the car's root next to its VehicleController: an
// engine loop whose pitch follows the revs (smoothed, idlePitch at the
// vehicle's idle to maxPitch at its red line) and whose volume rises with
// throttle, revs and road speed; and an impact one-shot on hits above
// minImpactSpeed, louder the harder the hit. Both are scaled by the game's
// sound-effect volume, which the game writes into volumeScale.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/sound/AudioClip.h"

namespace cs {

class AudioSource;
class VehicleController;

class VehicleAudio : public Component {
public:
    CS_COMPONENT(VehicleAudio)

    // The sound-effect volume, 0 ... 1, set by the game.
    static inline float volumeScale = 1.f;

    AudioClipRef engineClip;  // a seamless loop
    AudioClipRef impactClip;
    float idlePitch = 0.7f;
    float maxPitch = 2.0f;
    float pitchResponse = 6.f;  // per second: how fast the pitch catches up with the revs
    float idleVolume = 0.35f;   // 0 ... 1
    float maxVolume = 1.f;
    float fullVolumeSpeed = 20.f;  // m/s at which road speed alone gives maxVolume
    float minImpactSpeed = 2.f;    // m/s: softer touches make no sound
    float fullImpactSpeed = 12.f;  // m/s at which an impact plays at full volume

    // What the engine sound follows, read from the vehicle each frame.
    struct EngineState {
        float rpm = 0;
        float idleRpm = 800;
        float redLineRpm = 6000;
        float throttle = 0;  // −1 ... 1
        float speed = 0;     // m/s
    };
    // Before smoothing and before volumeScale.
    float TargetPitch(const EngineState& e) const;
    float TargetVolume(const EngineState& e) const;
    // 0 at or below minImpactSpeed, up to 1 at fullImpactSpeed (m/s).
    float ImpactVolume(float impactSpeed) const;
    void OnImpact(float impactSpeed);

    AudioSource* engineSource() const { return engine_.get(); }
    AudioSource* impactSource() const { return impact_.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    EngineState ReadVehicle() const;
    Ref<VehicleController> vehicle_;
    Ref<AudioSource> engine_;
    Ref<AudioSource> impact_;
    Event<float, Vector3>::Id impactSubscription_ = 0;
    float pitch_ = 0.f;
};

}  // namespace cs
