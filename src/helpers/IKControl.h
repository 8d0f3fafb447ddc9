#pragma once
// Holds the driver's hands on the steering wheel: on start it takes the
// animator on its object and the grips of the first SteeringWheel under its
// root; in each IK pass it sets the hand goals to the grips (full weight)
// while ikActive, and clears every hand weight and the look-at otherwise.
// Without a wheel under the root (decided here) it logs one line and the
// hands keep their animated pose.
#include "platform/anim/AnimatorIKHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace cs {

class IKControl : public Component, public AnimatorIKHandler {
public:
    CS_COMPONENT(IKControl)

    bool ikActive = false;
    Ref<Transform> rightHandObj;
    Ref<Transform> leftHandObj;

    void Start() override;
    void OnAnimatorIK(Animator& animator) override;

private:
    Ref<Animator> animator;
};

}  // namespace cs
