// Counts heap allocations while the frame figures are shown: this test
// binary links the benches' counting operator new.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/diagnostics/FrameMeter.h"
#include "platform/input/Input.h"

namespace cs {
namespace {

TEST(FrameMeterAllocations, ShownFiguresAllocateNothingAsTheyChange) {
    Engine engine;
    FrameMeter meter(nullptr, 600);
    engine.AddSubsystem(&meter);
    // Frames of real time (the meter reads the clock), until `seconds` have passed.
    auto frames = [&](double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Input::BeginFrame();
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    Input::BeginFrame();
    Input::PressKey(KeyCode::F3);
    engine.Step(1.0 / 60.0);
    Input::ReleaseKey(KeyCode::F3);
    ASSERT_TRUE(meter.overlayShown());
    frames(0.6);  // the first figures

    const double before = meter.readout().frameMs;
    const long long allocations = AllocationCount();
    frames(0.6);
    EXPECT_NE(meter.readout().frameMs, before) << "a new line of figures was laid out";
    EXPECT_EQ(AllocationCount() - allocations, 0);
}

}  // namespace
}  // namespace cs
