#pragma once
// The car's body as one box: every solid box collider of the car together,
// in the car's own axes (metres; its wheels are rays). The parking sensors
// send their rays from its faces and the reversing camera sits on its rear.
#include "platform/core/Math.h"

namespace cs {

class GameObject;

// False when the car has no solid box.
bool CarBodyBox(GameObject& car, Vector3& lo, Vector3& hi);

}  // namespace cs
