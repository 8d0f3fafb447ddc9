/*
 * Keeps one process-wide pointer to the advert package, null until Use() sets it; Get() calls
 * MissingService on null, while Installed() returns the pointer as is.
 */
#include "platform/ads/AdsPackage.h"

#include "platform/core/Log.h"

namespace cs {
namespace {
AdsPackage*& Current() {
    static AdsPackage* current = nullptr;
    return current;
}
}  // namespace

AdsPackage& AdsPackage::Get() {
    if (!Current()) MissingService("advert package", "a GameRun, or AdsPackage::Use()");
    return *Current();
}

AdsPackage* AdsPackage::Installed() {
    return Current();
}

void AdsPackage::Use(AdsPackage* package) {
    Current() = package;
}

}  // namespace cs
