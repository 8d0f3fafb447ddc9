#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterAnimComponents() {
    Registry()
        .Register<Animator>()
        .Field("bindings", &Animator::bindings)
        .Field("floatParameters", &Animator::floatParameters);
}

}  // namespace cs
