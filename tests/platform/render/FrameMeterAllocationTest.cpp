// Counts heap allocations while the frame figures are shown: this test
// binary replaces the global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/FrameMeter.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace cs {
namespace {

TEST(FrameMeterAllocations, ShownFiguresAllocateNothingAsTheyChange) {
    Screen::SetSize(1280, 720);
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
    const long allocations = gAllocations;
    frames(0.6);
    EXPECT_NE(meter.readout().frameMs, before) << "a new line of figures was laid out";
    EXPECT_EQ(gAllocations - allocations, 0);
}

}  // namespace
}  // namespace cs
