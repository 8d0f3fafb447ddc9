/*
 * Turns wall and CPU clock readings into the overlay's figures and the --stats report. Each frame,
 * Render hands the time since the previous frame to Measure, which feeds the optional sample
 * buffer and a running span; once the span is full, its averages become the readout that
 * ShowReadout formats. Render also watches the renderer for the two launch moments, which Report
 * prints after the summary.
 */
#include "platform/diagnostics/FrameMeter.h"

#include <chrono>
#include <cstdio>

#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/io/ProcessClock.h"

namespace cs {
namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FrameMeter::FrameMeter(const GlRenderer* renderer, size_t keepFrames) : renderer_(renderer) {
    if (keepFrames > 0) times_.emplace(keepFrames);
}

void FrameMeter::Render() {
    Engine* engine = Engine::current();
    if (!engine) return;
    const double wall = WallSeconds(), cpu = ProcessClock::CpuSeconds();
    // A frame prepared behind the loading picture is loading, not a frame
    // the player sees: the next one counts from its end.
    const bool loading = renderer_ && renderer_->preparedSeconds() > 0;
    // lastWall_ starts at -1, so the first frame has nothing to be measured against and only sets
    // the clocks. They are set after a loading frame too, which keeps its time out of the next
    // difference.
    if (lastWall_ >= 0 && !loading) Measure(wall - lastWall_, cpu - lastCpu_);
    lastWall_ = wall;
    lastCpu_ = cpu;
    ++framesSeen_;

    if (Input::GetKeyDown(KeyCode::F3)) {
        if (overlay_.shown()) {
            overlay_.Hide();
        } else {
            // Show comes first because its first call lays out a line of sample glyphs, which
            // ShowReadout then replaces with the last finished readout (zeros before the first).
            overlay_.Show(engine->scene());
            ShowReadout();
        }
    }
    if (overlay_.shown()) overlay_.Show(engine->scene());  // follows a change of scene

    if (!renderer_ || fullyDrawn_) return;
    const long long drawn = renderer_->drawnFrames();
    // The count of drawn frames must have moved since the last call, so a frame the renderer did
    // not draw cannot end the launch timing.
    const bool drewNow = drawn > lastDrawn_;
    lastDrawn_ = drawn;
    const bool content = renderer_->firstContentFrame() >= 0;
    if (content && !firstFrame_) firstFrame_ = renderer_->firstContentSeconds();
    // This frame's Update ran the first scene's Starts before it was drawn.
    if (content && drewNow && !engine->scenes().hasPendingLoad())
        fullyDrawn_ = ProcessClock::SecondsSinceStart();
}

void FrameMeter::Measure(double wall, double cpu) {
    if (times_) times_->Add(wall, cpu);
    ++spanFrames_;
    spanWall_ += wall;
    spanCpu_ += cpu;
    // Below half a second the sums just grow. For example, 30 frames in 0.5 s with 0.15 s of CPU
    // time give 60 fps, 16.7 ms a frame and 5.0 ms of CPU. The draw calls are not averaged but
    // read from the renderer's current stats.
    if (spanWall_ < kReadoutSeconds) return;
    readout_.fps = static_cast<double>(spanFrames_) / spanWall_;
    readout_.frameMs = 1000.0 * spanWall_ / static_cast<double>(spanFrames_);
    readout_.cpuMs = 1000.0 * spanCpu_ / static_cast<double>(spanFrames_);
    readout_.drawCalls = renderer_ ? renderer_->stats().drawCalls : 0;
    spanFrames_ = 0;
    spanWall_ = spanCpu_ = 0;
    if (overlay_.shown()) ShowReadout();
}

void FrameMeter::ShowReadout() {
    char line[128];
    std::snprintf(line, sizeof line, "%.0f fps   frame %.1f ms   cpu %.1f ms   %d draws",
                  readout_.fps, readout_.frameMs, readout_.cpuMs, readout_.drawCalls);
    overlay_.SetText(line, Screen::height());
}

FrameSummary FrameMeter::Summary() const {
    return times_ ? times_->Summary() : FrameSummary{};
}

std::string FrameMeter::Report() const {
    const FrameSummary s = Summary();
    std::string out;
    char line[96];
    // `format` must take a string and then a double, in that order.
    auto add = [&](const char* name, double value, const char* format) {
        std::snprintf(line, sizeof line, format, name, value);
        out += line;
    };
    auto launch = [&](const char* name, const std::optional<double>& seconds) {
        if (seconds)
            add(name, *seconds, "stats: %s %.3f\n");
        else
            out += std::string("stats: ") + name + " none\n";
    };
    add("frames", static_cast<double>(s.frames), "stats: %s %.0f\n");
    add("frame_median_ms", s.medianMs, "stats: %s %.2f\n");
    add("frame_p99_ms", s.p99Ms, "stats: %s %.2f\n");
    add("frame_worst_ms", s.worstMs, "stats: %s %.2f\n");
    add("cpu_per_frame_ms", s.cpuPerFrameMs, "stats: %s %.2f\n");
    add("peak_rss_mib", ProcessClock::PeakRssMiB(), "stats: %s %.1f\n");
    launch("launch_first_frame_s", firstFrame_);
    launch("launch_fully_drawn_s", fullyDrawn_);
    return out;
}

}  // namespace cs
