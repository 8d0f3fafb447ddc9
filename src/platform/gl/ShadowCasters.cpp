/*
 * Sorts casters by how many frames in a row their id and stamp have stayed the same.
 */
#include "platform/gl/ShadowCasters.h"

namespace cs {

void ShadowCasters::Begin() {
    still_.clear();
    moving_ = 0;
}

bool ShadowCasters::Add(size_t index, uint64_t id, uint64_t stamp, bool fixed) {
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    Track& t = tracks_[index];
    if (t.id != id || t.stamp != stamp) {
        // A rebuilt batch has a new id, so it must settle again.
        t = {id, stamp, 0};
    } else if (t.quiet < kSettleFrames) {
        ++t.quiet;
    }
    if (fixed || t.quiet >= kSettleFrames) {
        still_.push_back({id, stamp});
        return true;
    }
    // Mixing depends on order.
    moving_ ^= id + 0x9e3779b97f4a7c15ull + (moving_ << 6) + (moving_ >> 2);
    moving_ ^= stamp + 0x9e3779b97f4a7c15ull + (moving_ << 6) + (moving_ >> 2);
    return false;
}

}  // namespace cs
