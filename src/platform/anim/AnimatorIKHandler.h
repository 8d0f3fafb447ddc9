#pragma once
// A component that sets its animator's IK goals in the animation pass
// implements this; the animator calls every enabled one on its own object,
// after its pose and before it solves the goals.
namespace cs {

class Animator;

class AnimatorIKHandler {
public:
    virtual void OnAnimatorIK(Animator& animator) = 0;

protected:
    ~AnimatorIKHandler() = default;
};

}  // namespace cs
