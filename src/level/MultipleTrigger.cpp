#include "level/MultipleTrigger.h"

#include "level/GameActivity.h"
#include "level/InsideLinesRule.h"
#include "level/NoseInRule.h"
#include "level/SoundFXHelper.h"
#include "level/SoundPlayer.h"
#include "level/TriggersSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

void MultipleTrigger::Start() {
    system = FindObjectOfType<TriggersSystem>();
    noseIn_ = GetComponent<NoseInRule>();
    lines_ = GetComponent<InsideLinesRule>();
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
    // Covering the sensors says the car straddles the bay; the lines rule
    // says whether it is really in.
    bool fits = true;
    if (const InsideLinesRule* lines = lines_.get()) {
        const BoxCollider* body = InsideLinesRule::BodyOf(other);
        const BayFit fit = body ? lines->Judge(*body) : BayFit{};
        fits = fit.parked();
        ShowCorners(fit.cornerInside);
    }
    const bool covered = Check() && fits;
    run->wrongWay = false;
    if (completed) {
        run->state = GameActivity::GameState::FollowTrigger;
    } else if (covered && facingCounts) {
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
        // In the lines but the wrong way round: say so rather than "align".
        run->wrongWay = covered;
    }
}

// The corner markers follow the car's corners, not the sensors: green only
// where the car's corner is inside the lines. The sensors are listed in the
// bay's corner order (front left, front right, rear left, rear right).
void MultipleTrigger::ShowCorners(const std::array<bool, 4>& inside) {
    if (triggerHelpers.size() != inside.size()) return;
    for (size_t i = 0; i < inside.size(); ++i)
        if (TriggerHelper* h = triggerHelpers[i].get()) h->ShowCorner(inside[i]);
}

void MultipleTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameActivity* run = GameActivity::Instance.get()) {
        run->state = GameActivity::GameState::FollowTrigger;
        run->wrongWay = false;
    }
    if (lines_) ShowCorners({false, false, false, false});
}

}  // namespace cs
