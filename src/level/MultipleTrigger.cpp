/*
 * Times how long the player's car stays properly parked in a target. While the car is inside,
 * OnTriggerStay checks the helpers and the facing, adds up time and, once enough has passed,
 * completes the target and calls TriggersSystem::Next. It also writes state and wrongWay on the
 * GameActivity, whose Update picks the indicator from them.
 */
#include "level/MultipleTrigger.h"

#include "level/GameActivity.h"
#include "level/NoseInRule.h"
#include "level/SoundFXHelper.h"
#include "level/SoundPlayer.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

void MultipleTrigger::Start() {
    system = FindObjectOfType<TriggersSystem>();
    noseIn_ = GetComponent<NoseInRule>();
}

bool MultipleTrigger::Check() const {
    // One missing or uncovered helper fails the check; an empty list passes.
    for (auto& h : triggerHelpers)
        if (!h || !h->trigger) return false;
    return true;
}

void MultipleTrigger::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player")) return;
    GameActivity* run = GameActivity::Instance.get();
    if (!run) return;
    // The car's own facing: its body, not the collider's child object.
    const Transform& car =
        other.attachedRigidbody() ? other.attachedRigidbody()->transform() : other.transform();
    const bool facingCounts = !noseIn_ || noseIn_->Admits(car);
    run->wrongWay = false;
    // Tested first, so a car still standing in a finished target does not call Next again.
    if (completed) {
        run->state = GameActivity::GameState::FollowTrigger;
    } else if (Check() && facingCounts) {
        // A timeToComplete of 0 skips this branch, and with it the division below. Otherwise 0.5
        // of 2 seconds fills a quarter.
        if (completeTimer < timeToComplete) {
            completeTimer += Time::deltaTime();
            run->state = GameActivity::GameState::CompletingTrigger;
            run->TriggerCompleting(completeTimer / timeToComplete);
        } else {
            completed = true;
            if (system) system->Next();
            if (auto* fx = FindObjectOfType<SoundFXHelper>(); fx && SoundPlayer::Instance)
                SoundPlayer::Instance->Play(fx->triggerSound);
        }
    } else {
        // Losing the position or the facing starts the hold again from zero.
        completeTimer = 0;
        run->state = GameActivity::GameState::AlignTrigger;
        // In the lines but the wrong way round: say so rather than "align".
        run->wrongWay = Check();
    }
}

void MultipleTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameActivity* run = GameActivity::Instance.get()) {
        run->state = GameActivity::GameState::FollowTrigger;
        run->wrongWay = false;
    }
}

}  // namespace cs
