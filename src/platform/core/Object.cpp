#include "platform/core/Object.h"

namespace cs {

Object::~Object() {
    MarkDead();
}

}  // namespace cs
