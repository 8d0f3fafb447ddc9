#pragma once
// A parking target: the car must cover all its corner sensors and stay there
// for the hold time; with an InsideLinesRule beside it, wholly inside the
// painted lines and straight; with a NoseInRule, facing into the bay.
#include <array>
#include <vector>

#include "level/TriggerHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class InsideLinesRule;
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
    // The bay's lines rule, or null when covering the sensors is enough.
    const InsideLinesRule* insideLines() const { return lines_.get(); }
    float GetProgress() const { return completeTimer / timeToComplete; }
    float holdTime() const { return completeTimer; }

private:
    void ShowCorners(const std::array<bool, 4>& inside);

    float completeTimer = 0;
    Ref<NoseInRule> noseIn_;
    Ref<InsideLinesRule> lines_;
};

}  // namespace cs
