/*
 * Keeps a flat list that pairs each finger that is down with its small id. Lookups walk the list,
 * and an entry stays until Release or Clear drops it.
 */
#include "platform/window/TouchFingers.h"

#include <algorithm>

namespace cs {

int TouchFingers::Find(int64_t deviceFinger) const {
    for (const Held& h : held_)
        if (h.device == deviceFinger) return h.id;
    return -1;
}

int TouchFingers::Acquire(int64_t deviceFinger) {
    if (int id = Find(deviceFinger); id >= 0) return id;
    int id = 0;
    // With 0 and 2 held, 0 is taken and 1 is free, so the new finger gets 1.
    while (std::any_of(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; }))
        ++id;
    held_.push_back({deviceFinger, id});
    return id;
}

int TouchFingers::Release(int64_t deviceFinger) {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].device == deviceFinger) {
            int id = held_[i].id;
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            return id;
        }
    }
    return -1;
}

void TouchFingers::Clear() {
    held_.clear();
}

}  // namespace cs
