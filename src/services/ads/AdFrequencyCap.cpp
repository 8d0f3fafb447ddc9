/*
 * Checks both limits without recording anything; only Shown starts a new interval.
 */
#include "services/ads/AdFrequencyCap.h"

namespace cs {

bool AdFrequencyCap::Allows(double now) const {
    if (now < firstAfter) return false;
    return lastShown_ < 0 || now - lastShown_ >= interval;
}

}  // namespace cs
