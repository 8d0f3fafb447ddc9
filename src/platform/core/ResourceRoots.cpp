/*
 * Keeps one program-wide pointer to the installed roots, which Get() requires and Installed() may
 * report as null.
 */
#include "platform/core/ResourceRoots.h"

#include "platform/core/Log.h"

namespace cs {
namespace {

ResourceRoots*& Current() {
    static ResourceRoots* current = nullptr;
    return current;
}

}  // namespace

ResourceRoots& ResourceRoots::Get() {
    if (!Current()) MissingService("set of resource roots", "a GameRun, or ResourceRoots::Use()");
    return *Current();
}

void ResourceRoots::Use(ResourceRoots* roots) {
    // Only the address is stored, so replace or clear it before those roots are destroyed.
    Current() = roots;
}

ResourceRoots* ResourceRoots::Installed() {
    return Current();
}

}  // namespace cs
