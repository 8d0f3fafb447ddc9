/*
 * Looks the wheel up once in Start and keeps references to its grip transforms. Each IK pass then
 * reads their current position and rotation, so the hands follow the wheel as it turns. Switching
 * ikActive off takes effect at the next pass.
 */
#include "helpers/IKControl.h"

#include "level/SteeringWheel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cs {
namespace {
SteeringWheel* WheelUnder(Transform& root) {
    return root.gameObject().GetComponentInChildren<SteeringWheel>();
}

// Position and rotation have separate weights; both must be 1 for the hand to match the grip
// fully.
void Hold(Animator& a, AvatarIKGoal goal, const Transform& grip) {
    a.SetIKPositionWeight(goal, 1);
    a.SetIKRotationWeight(goal, 1);
    a.SetIKPosition(goal, grip.position());
    a.SetIKRotation(goal, grip.rotation());
}
}  // namespace

void IKControl::Start() {
    animator = GetComponent<Animator>();
    // Searching from the root also reaches a wheel on a different branch from this object.
    Transform& root = transform().root();
    if (SteeringWheel* right = WheelUnder(root)) rightHandObj = right->rightHandObj;
    if (SteeringWheel* left = WheelUnder(root)) leftHandObj = left->leftHandObj;
    if (!WheelUnder(root))
        Log::Error("HELPERS: " + gameObject().name() + ": no SteeringWheel under " +
                   root.gameObject().name() + "; the hands keep their pose");
}

void IKControl::OnAnimatorIK(Animator& /*caller*/) {
    Animator* a = animator.get();
    if (!a) return;
    if (ikActive) {
        // Each hand is handled on its own, so a missing grip does not stop the other hand from
        // being held.
        if (Transform* r = rightHandObj.get()) Hold(*a, AvatarIKGoal::RightHand, *r);
        if (Transform* l = leftHandObj.get()) Hold(*a, AvatarIKGoal::LeftHand, *l);
        return;
    }
    a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0);
    a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
    a->SetLookAtWeight(0);
}

}  // namespace cs
