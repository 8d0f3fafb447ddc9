#pragma once
// The game measuring itself as a player sees it. Runs last in each frame
// (after the renderer has shown it) and takes the frame's wall time, the
// process's CPU time over it (every thread, the GL driver's included) and
// the renderer's draw calls. F3 shows the figures of the last half second in
// the corner (StatsOverlay); with a sample buffer (--stats) it also keeps
// each frame for the run's summary, and the launch timings: from the start
// of the process to the first frame that is not black, and to the start
// screen fully drawn (the first frame drawn after the first scene has run a
// whole frame with no scene load pending, showing something).
#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/FrameTimes.h"
#include "platform/diagnostics/StatsOverlay.h"

namespace cs {

class GlRenderer;

// The figures the overlay shows, averaged over its last half second.
struct FrameReadout {
    double fps = 0;
    double frameMs = 0;
    double cpuMs = 0;
    int drawCalls = 0;
};

class FrameMeter final : public EngineSubsystem {
public:
    // `renderer` may be absent (headless: no draw calls, no launch timings);
    // `keepFrames` sizes the buffer for Summary (0: none kept).
    FrameMeter(const GlRenderer* renderer, size_t keepFrames);
    SubsystemPhase phase() const override { return SubsystemPhase::Render; }
    void Render() override;

    bool overlayShown() const { return overlay_.shown(); }
    const StatsOverlay& overlay() const { return overlay_; }
    const FrameReadout& readout() const { return readout_; }
    FrameSummary Summary() const;
    // Seconds from the process's start; nothing when not seen (headless).
    std::optional<double> launchToFirstFrame() const { return firstFrame_; }
    std::optional<double> launchToFullyDrawn() const { return fullyDrawn_; }
    // The --stats lines, one figure each: "stats: NAME VALUE".
    std::string Report() const;

    static constexpr double kReadoutSeconds = 0.5;

private:
    void Measure(double wall, double cpu);
    void ShowReadout();

    const GlRenderer* renderer_;
    std::optional<FrameTimes> times_;
    StatsOverlay overlay_;
    FrameReadout readout_;
    double lastWall_ = -1, lastCpu_ = 0;
    // The stretch the next readout averages.
    long long spanFrames_ = 0;
    double spanWall_ = 0, spanCpu_ = 0;
    long long framesSeen_ = 0;
    long long lastDrawn_ = 0;
    std::optional<double> firstFrame_, fullyDrawn_;
};

}  // namespace cs
