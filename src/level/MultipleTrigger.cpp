#include "level/MultipleTrigger.h"

#include "level/GameActivity.h"
#include "level/SoundFXHelper.h"
#include "level/SoundPlayer.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace cs {

void MultipleTrigger::Start() {
    system = FindObjectOfType<TriggersSystem>();
}

bool MultipleTrigger::Check() const {
    for (auto& h : triggerHelpers)
        if (!h || !h->trigger) return false;
    return true;
}

void MultipleTrigger::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player")) return;
    GameActivity* run = GameActivity::Instance.get();
    if (!run) return;
    if (completed) {
        run->state = GameActivity::GameState::FollowTrigger;
    } else if (Check()) {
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
        completeTimer = 0;
        run->state = GameActivity::GameState::AlignTrigger;
    }
}

void MultipleTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameActivity::Instance)
        GameActivity::Instance->state = GameActivity::GameState::FollowTrigger;
}

}  // namespace cs
