#pragma once
// The chain of parking targets: one target shown at a time, in hierarchy
// order; completing the last raises the class-wide completed event.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class GuideWaypoint;
class MultipleTrigger;
class Transform;

class TriggersSystem : public Component {
public:
    CS_COMPONENT(TriggersSystem)

    using CompletedHandler = std::function<void()>;
    using Subscription = Event<>::Id;

    std::vector<Ref<MultipleTrigger>> triggers;

    void Start() override;
    void Next();
    MultipleTrigger* Target() const { return target.get(); }
    int TargetID() const { return targetID; }
    // Where the guidance arrow points for a car at `car`: the active target,
    // or first the waypoints that lead to it, each until the car reaches it.
    Transform* GuideTarget(Vector3 car);

    static Subscription SubscribeCompleted(CompletedHandler handler) {
        return OnCompletedSystem.Subscribe(std::move(handler));
    }
    static void UnsubscribeCompleted(Subscription id) { OnCompletedSystem.Unsubscribe(id); }
    static size_t CompletedSubscriberCount() { return OnCompletedSystem.SubscriberCount(); }

private:
    static inline Event<> OnCompletedSystem;
    Ref<MultipleTrigger> target;
    std::vector<Ref<GuideWaypoint>> waypoints_;  // in hierarchy order
    int targetID = 0;
};

}  // namespace cs
