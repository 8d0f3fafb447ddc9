/*
 * Ties scene keys to Animator's public members, so a scene can fill in bindings, starting
 * parameters and the bones IK turns; IK goals and weights are not among them and are set from
 * code.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterAnimComponents() {
    Registry()
        .Register<Animator>()
        .Field("bindings", &Animator::bindings)
        .Field("floatParameters", &Animator::floatParameters)
        .Field("leftUpperArm", &Animator::leftUpperArm)
        .Field("leftLowerArm", &Animator::leftLowerArm)
        .Field("leftHand", &Animator::leftHand)
        .Field("rightUpperArm", &Animator::rightUpperArm)
        .Field("rightLowerArm", &Animator::rightLowerArm)
        .Field("rightHand", &Animator::rightHand)
        .Field("head", &Animator::head);
}

}  // namespace cs
