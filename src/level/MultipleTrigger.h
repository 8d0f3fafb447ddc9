#pragma once
// A parking target: the car must cover all its corner sensors and stay there
// for the hold time; with a NoseInRule beside it, facing into the bay.
#include <vector>

#include "level/TriggerHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class NoseInRule;
class TriggersSystem;

class MultipleTrigger : public Component {
public:
    CS_COMPONENT(MultipleTrigger)

    Ref<TriggersSystem> system;
    std::vector<Ref<TriggerHelper>> triggerHelpers;
    bool completed = false;
    float timeToComplete = 3.f;  // hold time, seconds

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool Check() const;
    // The bay's nose-in rule, or null when it counts either way round.
    const NoseInRule* noseIn() const { return noseIn_.get(); }
    float GetProgress() const { return completeTimer / timeToComplete; }
    float holdTime() const { return completeTimer; }

private:
    float completeTimer = 0;
    Ref<NoseInRule> noseIn_;
};

}  // namespace cs
