/*
 * Feeds known frame times into a FrameTimes buffer of limited capacity and checks its summary.
 * Median and percentile come from the frames still held, while the frame count, the worst frame
 * and the CPU mean cover every frame added.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FrameTimes.h"

namespace cs {
namespace {

// Add takes seconds and the summary reports milliseconds, hence the division by 1000.
FrameSummary Sum(const std::vector<double>& ms, size_t capacity, double cpuMsEach = 0) {
    FrameTimes t(capacity);
    for (double m : ms) t.Add(m / 1000.0, cpuMsEach / 1000.0);
    return t.Summary();
}

std::vector<double> OneTo(int n) {
    std::vector<double> v;
    for (int i = n; i >= 1; --i) v.push_back(i);  // out of order on purpose
    return v;
}

// The 99th percentile is an actual frame, its rank rounded up: 0.99 * 4 = 3.96 picks the 4th of
// four, 40 ms. An even count averages the middle pair, (20 + 30) / 2 = 25.
TEST(FrameTimesTest, MedianNinetyNinthPercentileAndWorst) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        size_t capacity;
        double median, p99, worst;
    } cases[] = {
        {"odd count: the middle frame", {16, 40, 17, 15, 16}, 100, 16, 40, 40},
        {"even count: between the two middle frames", {10, 20, 30, 40}, 100, 25, 40, 40},
        {"1 ... 100: the 99th of 100", OneTo(100), 1000, 50.5, 99, 100},
        {"1 ... 200: the 198th of 200", OneTo(200), 1000, 100.5, 198, 200},
        {"one frame", {33}, 10, 33, 33, 33},
        // Full buffer: the last four are kept, the worst is over every frame.
        {"the newest frames replace the oldest", {90, 80, 1, 2, 3, 4}, 4, 2.5, 4, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameSummary s = Sum(c.ms, c.capacity);
        // Counts overwritten frames too: 6 in the last case, though the buffer holds 4.
        EXPECT_EQ(s.frames, static_cast<long long>(c.ms.size()));
        EXPECT_NEAR(s.medianMs, c.median, 1e-4);
        EXPECT_NEAR(s.p99Ms, c.p99, 1e-4);
        EXPECT_NEAR(s.worstMs, c.worst, 1e-4);
    }
}

TEST(FrameTimesTest, CpuPerFrameIsTheMeanOverEveryFrame) {
    FrameTimes t(2);
    t.Add(0.016, 0.004);
    t.Add(0.016, 0.002);
    t.Add(0.016, 0.006);  // past the buffer: still counted
    // (4 + 2 + 6) / 3 = 4 ms.
    EXPECT_NEAR(t.Summary().cpuPerFrameMs, 4.0, 1e-9);
    EXPECT_EQ(FrameTimes(8).Summary().frames, 0);  // nothing recorded: all zero, no division
    EXPECT_EQ(FrameTimes(8).Summary().cpuPerFrameMs, 0);
}

}  // namespace
}  // namespace cs
