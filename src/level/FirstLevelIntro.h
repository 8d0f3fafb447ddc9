#pragma once
// The first start of the first level teaches the controls: three short hints
// in turn (drive, steer, park and hold), each gone once the player has done
// it. Shown once: the first start stores that it was seen (DrivingAidPrefs.h),
// and the settings' switch brings the hints back.
//
// Done means: driven forward driveDistance along the way the car faced when
// the hint came up; turned the car by steerAngle degrees; completed a parking
// target. Whatever the controls (keys, pedals, tilt), the car's own motion is
// what counts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class GameObject;
class Text;
class TriggersSystem;

class FirstLevelIntro final : public Component {
public:
    CS_COMPONENT(FirstLevelIntro)

    enum class Step { Drive = 0, Steer = 1, Park = 2, Done = 3 };

    Ref<GameObject> hint;     // the hint's panel, shown while a step is open
    Ref<Text> hintText;       // its label
    int level = 1;            // the level that teaches
    float driveDistance = 2;  // metres forward that count as driving
    float steerAngle = 20;    // degrees of turn that count as steering

    void Start() override;
    void Update() override;

    Step step() const { return step_; }

private:
    void Begin(Step s);
    bool StepDone(const GameObject& car) const;

    Step step_ = Step::Done;
    bool armed_ = false;  // the step's starting pose is taken
    Vector3 from_{0};     // where the car stood when the step began
    Vector3 facing_{0, 0, 1};
    Ref<TriggersSystem> chain_;  // found once the car is there (it is placed with the chain)
};

}  // namespace cs
