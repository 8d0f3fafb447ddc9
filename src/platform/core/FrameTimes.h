#pragma once
// The frames of a run as a player feels them: each frame's wall time and the
// process's CPU time over it, kept in a buffer sized once at the start (the
// newest frames replace the oldest once it is full), and summed up at the
// end as the median, 99th percentile and worst frame.
#include <cstddef>
#include <vector>

namespace cs {

struct FrameSummary {
    long long frames = 0;      // every frame recorded, kept or not
    double medianMs = 0;       // over the kept frames
    double p99Ms = 0;          // nearest rank: 99 % of the kept frames took at most this
    double worstMs = 0;        // over every frame recorded
    double cpuPerFrameMs = 0;  // process CPU (all threads) over every frame recorded
};

class FrameTimes {
public:
    // Room for `capacity` frames, taken now; Add never allocates.
    explicit FrameTimes(size_t capacity);
    void Add(double wallSeconds, double cpuSeconds);
    long long frames() const { return frames_; }
    // Sorts a copy of the kept frames: for the end of a run, not every frame.
    FrameSummary Summary() const;

private:
    std::vector<float> wallMs_;
    size_t next_ = 0;  // where the next frame goes once the buffer is full
    long long frames_ = 0;
    double worstMs_ = 0;
    double cpuSeconds_ = 0;
};

}  // namespace cs
