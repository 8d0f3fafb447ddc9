/*
 * Moves the object one step per frame, scaled by deltaTime so the speed does not depend on frame
 * rate.
 */
#include "helpers/Cameramove.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace cs {

void Cameramove::LateUpdate() {
    // With the object turned 90 degrees about y, a positive step ends up along world -x.
    const Vector3 step =
        transform().right() * speed * Input::GetAxis("Horizontal") * Time::deltaTime();
    transform().Translate(step, Space::Self);
}

}  // namespace cs
