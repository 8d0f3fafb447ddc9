#pragma once
// On the car's root next to its VehicleController: what the tyres and the
// body sound like. Tyres squeal while one slides sideways faster than
// squealSlip or the brakes slow the car harder than squealDecel, louder the
// further past; the body scrapes while it slides along something it touches
// (a kerb, a wall, a parked car); a touch of anything solid above bumpSpeed
// gives a dull bump, so even the soft knocks of parking are heard. All on the
// sound-effect volume (VehicleAudio::volumeScale).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/sound/AudioClip.h"

namespace cs {

class AudioSource;
class Rigidbody;
class VehicleController;

class VehicleContactAudio final : public Component {
public:
    CS_COMPONENT(VehicleContactAudio)

    AudioClipRef squealClip;  // seamless loops
    AudioClipRef scrapeClip;
    AudioClipRef bumpClip;
    float squealSlip = 1.5f;      // m/s of sideways slide the squeal starts above
    float fullSquealSlip = 4.f;   // m/s at which it is at full volume
    float squealDecel = 6.f;      // m/s² of braking the squeal starts above
    float fullSquealDecel = 9.f;  // m/s² at which it is at full volume
    float scrapeSpeed = 0.3f;     // m/s the body must slide at to scrape
    float fullScrapeSpeed = 4.f;  // m/s at which the scrape is at full volume
    float bumpSpeed = 0.4f;       // m/s of impact below which a touch is silent
    float fullBumpSpeed = 3.f;    // m/s at which the bump is at full volume

    // 0 ... 1; 0 at or below both starts.
    float SquealLevel(float slip, float decel) const;
    float ScrapeLevel(float slideSpeed) const;
    float BumpLevel(float impactSpeed) const;
    float squealLevel() const { return squeal_; }
    float scrapeLevel() const { return scrape_; }
    int touching() const { return touching_; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    AudioSource* MakeSource(const AudioClipRef& clip, bool loop);
    static void Drive(AudioSource* source, float volume);
    Ref<VehicleController> vehicle_;
    Ref<Rigidbody> rb_;
    Ref<AudioSource> squealSource_, scrapeSource_, bumpSource_;
    float lastSpeed_ = -1.f;  // m/s; < 0 before the first step
    float squeal_ = 0, scrape_ = 0;
    int touching_ = 0;  // contacts of the car's colliders with solid things now
};

}  // namespace cs
