/*
 * Start gathers the targets and waypoints below this object and activates the first target; each
 * Next moves one on. GuideTarget reads the same targetID to pick the waypoints that apply.
 */
#include "level/TriggersSystem.h"

#include "level/GameActivity.h"
#include "level/GuideWaypoint.h"
#include "level/MultipleTrigger.h"
#include "platform/core/GameObject.h"

namespace cs {

void TriggersSystem::Start() {
    triggers.clear();
    for (MultipleTrigger* t : GetComponentsInChildren<MultipleTrigger>()) triggers.emplace_back(t);
    for (auto& t : triggers) t->gameObject().SetActive(false);
    waypoints_.clear();
    for (GuideWaypoint* w : GetComponentsInChildren<GuideWaypoint>()) waypoints_.emplace_back(w);
    if (triggers.empty()) return;
    target = triggers[0];
    target->gameObject().SetActive(true);
}

Transform* TriggersSystem::GuideTarget(Vector3 car) {
    if (!target) return nullptr;
    for (auto& w : waypoints_) {
        if (!w || w->reached || w->forTarget != targetID) continue;
        const Vector3 d = w->transform().position() - car;
        // Distance across the ground, height ignored. A waypoint within its radius is marked for
        // good and the loop tries the next in the same call.
        if (d.x * d.x + d.z * d.z > w->radius * w->radius) return &w->transform();
        w->reached = true;
    }
    return &target->transform();
}

void TriggersSystem::Next() {
    // With three targets, index 2 raises the event and that target stays active. An empty list
    // gives 0 >= -1 and ends here too, before any indexing.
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
