#include "level/PlayerCarParking.h"

#include <algorithm>

#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/MultipleTrigger.h"
#include "level/Pointer.h"
#include "level/SoundFXHelper.h"
#include "level/SoundPlayer.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace cs {

void PlayerCarParking::Awake() {
    tform = &transform();
    rbody = GetComponent<Rigidbody>();
    pointer = FindObjectOfType<Pointer>();
    system = FindObjectOfType<TriggersSystem>();
    driver = GetComponentInChildren<Animator>();
    touching_.reserve(16);
}

void PlayerCarParking::FixedUpdate() {
    stepSpeed_ = rbody ? glm::length(rbody->velocity()) : 0.f;
    const float dt = Time::deltaTime();
    sinceHit_ += dt;
    apartFor_ = touching_.empty() ? apartFor_ + dt : 0.f;
}

void PlayerCarParking::Update() {
    if (pointer && system)
        if (Transform* aim = system->GuideTarget(tform->position()))
            pointer->SetAngle(*tform, *aim);
    if (GameMenuParking::Instance &&
        GameMenuParking::Instance->state == GameMenuParking::State::Complete)
        Destroy(&gameObject());
    if (driver) driver->SetFloat("steer", Input::GetAxis("Horizontal") * 0.5f + 0.5f);
}

void PlayerCarParking::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Break")) return;
    // A cone (a body of its own) is a new thing each time; a fixed obstacle
    // only once the car has come away from all of them.
    bool fresh = true;
    if (!collision.rigidbody) {
        fresh = touching_.empty() && apartFor_ >= kApart;
        if (collision.collider) touching_.push_back(collision.collider->id());
    }
    if (!rbody || !fresh || sinceHit_ < kHitGrace) return;
    // The car's own speed as it made the contact, not the speed it has left
    // after the hit, nor the speed relative to the obstacle.
    const float speed = stepSpeed_;
    if (speed > minVelocityToBreak) {
        sinceHit_ = 0;
        if (GameActivity::Instance) GameActivity::Instance->Damage(1);
        if (auto* fx = FindObjectOfType<SoundFXHelper>(); fx && SoundPlayer::Instance)
            SoundPlayer::Instance->Play(fx->alertSound);
    }
}

void PlayerCarParking::OnCollisionExit(const Collision& collision) {
    if (!collision.collider) return;
    const auto at = std::find(touching_.begin(), touching_.end(), collision.collider->id());
    if (at != touching_.end()) touching_.erase(at);
}

}  // namespace cs
