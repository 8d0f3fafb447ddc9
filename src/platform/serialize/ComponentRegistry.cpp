/*
 * Keeps the process-wide pointer to the installed registry and prepares type entries, restamping
 * the registry before each one is filled.
 */
#include "platform/serialize/ComponentRegistry.h"

#include <cstdlib>

namespace cs {
namespace {

ComponentRegistry*& Current() {
    static ComponentRegistry* current = nullptr;
    return current;
}

// One counter serves every registry, so no two share a stamp; the first is 1, so the template
// cache's initial 0 matches none.
uint64_t NextStamp() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

ComponentRegistry::ComponentRegistry() : stamp_(NextStamp()) {}

ComponentType& ComponentRegistry::Prepare(const std::string& name) {
    if (sealed_) {
        Log::Error("SCENE: the component type " + name +
                   " was registered into a fixed table; a test registers its own types in a "
                   "registry of its own");
        std::abort();
    }
    stamp_ = NextStamp();
    ComponentType& t = types_[name];
    t.name = name;
    // Registering a name again reuses its entry; old fields left here would be found first by
    // FindField.
    t.fields.clear();
    return t;
}

void ComponentRegistry::Use(ComponentRegistry* registry) {
    Current() = registry;
}

ComponentRegistry* ComponentRegistry::Installed() {
    return Current();
}

ComponentRegistry& Registry() {
    if (!Current()) MissingService("component registry", "a GameRun, or ComponentRegistry::Use()");
    return *Current();
}

}  // namespace cs
