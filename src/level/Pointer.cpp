/*
 * Turns the direction from car to target into a roll of the arrow about its z axis.
 */
#include "level/Pointer.h"

#include <cmath>

#include "platform/core/Time.h"

namespace cs {

float Pointer::AngleSigned(Vector3 v1, Vector3 v2, Vector3 n) {
    return std::atan2(glm::dot(n, glm::cross(v1, v2)), glm::dot(v1, v2)) * 57.29578f;
}

void Pointer::SetAngle(const Transform& player, Transform& target) {
    if (!tform) return;
    const Vector3 d = target.position() - player.position();
    // With the car facing +z and up +y, a target towards +x gives -90 and one straight ahead gives
    // 0.
    const float angle = AngleSigned(d, player.forward(), player.up());
    const Quaternion goal = math::Euler(0.f, 0.f, angle);
    if (aimedAt_.get() != &target) {
        aimedAt_ = Ref<Transform>(&target);
        tform->setLocalRotation(goal);
        return;
    }
    // At a 0.02 s frame this covers 8% of the remaining turn.
    tform->setLocalRotation(math::Slerp(tform->localRotation(), goal, Time::deltaTime() * 4.f));
}

}  // namespace cs
