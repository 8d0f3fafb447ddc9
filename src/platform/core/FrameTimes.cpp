/*
 * Records frame times in a ring buffer and sums them up on request. The median and 99th percentile
 * cover the kept frames, while the worst frame and CPU average come from running totals over all
 * of them.
 */
#include "platform/core/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace cs {

FrameTimes::FrameTimes(size_t capacity) {
    // At least one slot, since Add would otherwise index an empty buffer and take a remainder by
    // 0.
    wallMs_.reserve(std::max<size_t>(capacity, 1));
}

void FrameTimes::Add(double wallSeconds, double cpuSeconds) {
    const float ms = static_cast<float>(wallSeconds * 1000.0);
    if (wallMs_.size() < wallMs_.capacity()) {
        wallMs_.push_back(ms);
    } else {
        wallMs_[next_] = ms;
        next_ = (next_ + 1) % wallMs_.size();
    }
    ++frames_;
    worstMs_ = std::max(worstMs_, static_cast<double>(ms));  // as kept, so p99 <= worst
    cpuSeconds_ += cpuSeconds;
}

FrameSummary FrameTimes::Summary() const {
    FrameSummary s;
    s.frames = frames_;
    if (wallMs_.empty()) return s;
    std::vector<float> sorted = wallMs_;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    s.medianMs = n % 2 ? sorted[n / 2] : (double(sorted[n / 2 - 1]) + sorted[n / 2]) / 2;
    // For 150 frames the rank is ceil(148.5) = 149, which is sorted[148].
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(n)));
    s.p99Ms = sorted[std::clamp<size_t>(rank, 1, n) - 1];
    s.worstMs = worstMs_;
    s.cpuPerFrameMs = 1000.0 * cpuSeconds_ / static_cast<double>(frames_);
    return s;
}

}  // namespace cs
