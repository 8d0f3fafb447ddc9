/*
 * Start collects the targets and shows the first; Next then swaps the shown target for the
 * following one, or raises the completed event at the last.
 */
#include "level/TriggersSystem.h"

#include "level/GameActivity.h"
#include "level/MultipleTrigger.h"
#include "platform/core/GameObject.h"

namespace cs {

void TriggersSystem::Start() {
    triggers.clear();
    for (MultipleTrigger* t : GetComponentsInChildren<MultipleTrigger>()) triggers.emplace_back(t);
    for (auto& t : triggers) t->gameObject().SetActive(false);
    if (triggers.empty()) return;
    target = triggers[0];
    target->gameObject().SetActive(true);
}

void TriggersSystem::Next() {
    // With three targets the call made at targetID 2 completes the chain. The cast keeps an empty
    // list at 0 >= -1; unsigned arithmetic would wrap.
    if (targetID >= static_cast<int>(triggers.size()) - 1) {
        OnCompletedSystem.Invoke();
        return;
    }
    if (target) target->gameObject().SetActive(false);
    ++targetID;
    target = triggers[targetID];
    if (target) target->gameObject().SetActive(true);
    if (GameActivity::Instance)
        GameActivity::Instance->state = GameActivity::GameState::FollowTrigger;
}

}  // namespace cs
