/*
 * Registers LocaLabel and its textKey field, so scene data can set the key.
 */
#include "data/DataComponents.h"

#include "data/LocaLabel.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

void RegisterDataComponents() {
    Registry().Register<LocaLabel>().Field("textKey", &LocaLabel::textKey);
}

}  // namespace cs
