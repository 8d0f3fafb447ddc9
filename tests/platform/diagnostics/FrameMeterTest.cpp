/*
 * Drives the frame meter as an engine subsystem without a window, and checks its F3 overlay and
 * its frame statistics. Each step goes through input and then the engine, and the tests read back
 * the overlay's draw list, the screen layers registered in the scene, and the summary and report.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/diagnostics/FrameMeter.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList2D.h"

namespace cs {
namespace {

// Headless: no window or renderer, the frames stepped by the test.
class FrameMeterTest : public ::testing::Test {
protected:
    void SetUp() override { engine.AddSubsystem(&meter); }
    void Frame(bool f3Down = false) {
        Input::BeginFrame();
        // The press falls between BeginFrame and the step so that the meter meets it in this
        // frame. The release afterwards lets a later Frame(true) count as a new press.
        if (f3Down) Input::PressKey(KeyCode::F3);
        engine.Step(1.0 / 60.0);
        if (f3Down) Input::ReleaseKey(KeyCode::F3);
    }
    bool InLayers() {
        const auto& all = engine.scene().Registry<ScreenLayers>().All();
        // Matches the list's address as well as the order, so another layer with the same order is
        // not taken for the overlay.
        return std::any_of(all.begin(), all.end(), [&](const ScreenLayers::Layer& l) {
            return l.list == &meter.overlay().list() && l.order == StatsOverlay::kOrder;
        });
    }
    Engine engine;
    FrameMeter meter{nullptr, 64};
};

TEST_F(FrameMeterTest, F3ShowsTheFiguresInTheCornerAndHidesThemAgain) {
    Frame();
    EXPECT_FALSE(meter.overlayShown());
    EXPECT_FALSE(InLayers());

    Frame(true);
    EXPECT_TRUE(meter.overlayShown());
    EXPECT_TRUE(InLayers());
    const DrawList2D& list = meter.overlay().list();
    // A dark strip and the glyphs of "0 fps   frame 0.0 ms ...", at the top left.
    ASSERT_GT(list.vertices().size(), 4u * 20);
    float left = 1e9f, top = 0;
    for (const Vertex2D& v : list.vertices()) {
        left = std::min(left, v.position.x);
        top = std::max(top, v.position.y);
    }
    EXPECT_EQ(left, 0.f);
    // The upper edge is the largest y, so y runs upward here.
    EXPECT_EQ(top, 720.f);

    Frame();
    EXPECT_TRUE(meter.overlayShown()) << "stays until F3 again";
    Frame(true);
    EXPECT_FALSE(meter.overlayShown());
    EXPECT_FALSE(InLayers());
}

TEST_F(FrameMeterTest, KeepsEveryFrameButTheFirstAndSeesNoLaunchHeadless) {
    for (int i = 0; i < 10; ++i) Frame();
    const FrameSummary s = meter.Summary();
    EXPECT_EQ(s.frames, 9);  // the first frame only starts the clock
    // Frame times come from the real clock and vary between runs, so only their order is checked.
    EXPECT_GE(s.worstMs, s.p99Ms);
    EXPECT_GE(s.p99Ms, s.medianMs);
    EXPECT_FALSE(meter.launchToFirstFrame());
    EXPECT_NE(meter.Report().find("stats: launch_first_frame_s none\n"), std::string::npos);
}

}  // namespace
}  // namespace cs
