/*
 * Builds the shared registry on the first call and returns it from then on.
 */
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

ComponentRegistry& Registry() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace cs
