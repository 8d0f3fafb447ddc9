/*
 * Keeps one process-wide package pointer; while it is null, Get hands out a do-nothing package, so
 * callers always have one.
 */
#include "platform/ads/AdsPackage.h"

namespace cs {
namespace {
AdsPackage*& Current() {
    static AdsPackage* current = nullptr;
    return current;
}
}  // namespace

AdsPackage& AdsPackage::Get() {
    static NoAdsPackage fallback;
    return Current() ? *Current() : fallback;
}

void AdsPackage::Use(AdsPackage* package) {
    Current() = package;
}

}  // namespace cs
