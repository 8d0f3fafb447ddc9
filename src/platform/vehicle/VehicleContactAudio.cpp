/*
 * Turns the car's motion and contacts into a looping squeal, a looping scrape and a one-off bump.
 * Each fixed step stores the two loop levels, and each frame scales them and passes them to their
 * sources. Bumps skip that path and play straight from the collision callback. Start has to come
 * first, since it finds the components and creates the sources.
 */
#include "platform/vehicle/VehicleContactAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/AudioSource.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

// 0 at or below `from`, rising to 1 at `full`.
float Ramp(float value, float from, float full) {
    if (value <= from) return 0.f;
    // The floor on the divisor avoids dividing by zero when both limits are equal.
    return std::clamp((value - from) / std::max(full - from, 1e-3f), 0.f, 1.f);
}

}  // namespace

float VehicleContactAudio::SquealLevel(float slip, float decel) const {
    // The stronger cause wins and the two do not add up: a slip of 2.75 and a braking of 7.5 each
    // give 0.5, and so does the pair.
    return std::max(Ramp(slip, squealSlip, fullSquealSlip),
                    Ramp(decel, squealDecel, fullSquealDecel));
}

float VehicleContactAudio::ScrapeLevel(float slideSpeed) const {
    return Ramp(slideSpeed, scrapeSpeed, fullScrapeSpeed);
}

float VehicleContactAudio::BumpLevel(float impactSpeed) const {
    // A bump is heard from its start, not faded in from silence.
    if (impactSpeed <= bumpSpeed) return 0.f;
    // Just above bumpSpeed the level is already 0.2; at 1.7 m/s, halfway to full, it is 0.6.
    return std::clamp(0.2f + 0.8f * Ramp(impactSpeed, bumpSpeed, fullBumpSpeed), 0.f, 1.f);
}

AudioSource* VehicleContactAudio::MakeSource(const AudioClipRef& clip, bool loop) {
    AudioSource* s = gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = loop;
    s->spatialBlend = 1.f;
    s->clip = clip;
    return s;
}

void VehicleContactAudio::Start() {
    vehicle_ = GetComponent<VehicleController>();
    rb_ = GetComponent<Rigidbody>();
    squealSource_ = MakeSource(squealClip, true);
    scrapeSource_ = MakeSource(scrapeClip, true);
    bumpSource_ = MakeSource(bumpClip, false);
}

// In the fixed step: the slowing down is measured over the step that made it.
void VehicleContactAudio::FixedUpdate() {
    const VehicleController* v = vehicle_.get();
    const Rigidbody* rb = rb_.get();
    if (!v || !rb) return;
    const float speed = glm::length(rb->velocity());
    const float dt = Time::fixedDeltaTime();
    // Only the brakes' slowing squeals: a wall stops the car harder still, and
    // that is the bump's and the scrape's sound.
    const float decel = lastSpeed_ >= 0 && dt > 0 && v->braking() ? (lastSpeed_ - speed) / dt : 0.f;
    // Stored on unbraked steps too, so the first braked step compares with the step just before
    // it.
    lastSpeed_ = speed;
    squeal_ = v->grounded() ? SquealLevel(v->tyreSlip(), decel) : 0.f;
    scrape_ = touching_ > 0 ? ScrapeLevel(speed) : 0.f;
}

void VehicleContactAudio::Drive(AudioSource* source, float volume) {
    if (!source || !source->clip) return;
    if (volume <= 0.f) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    // Set before Play so that a loop starts at its new level.
    source->volume = volume;
    if (!source->isPlaying()) source->Play();
}

void VehicleContactAudio::Update() {
    Drive(squealSource_.get(), squeal_ * VehicleAudio::volumeScale);
    Drive(scrapeSource_.get(), scrape_ * VehicleAudio::volumeScale);
}

void VehicleContactAudio::OnCollisionEnter(const Collision& collision) {
    // Counted even when the bump is silent, because the scrape depends on it.
    ++touching_;
    const float volume =
        BumpLevel(glm::length(collision.relativeVelocity)) * VehicleAudio::volumeScale;
    if (AudioSource* s = bumpSource_.get(); s && bumpClip && volume > 0.f)
        s->PlayOneShot(bumpClip, volume);
}

void VehicleContactAudio::OnCollisionExit(const Collision&) {
    touching_ = std::max(touching_ - 1, 0);
}

}  // namespace cs
