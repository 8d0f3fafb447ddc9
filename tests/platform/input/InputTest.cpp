/*
 * Feeds key, mouse, touch and axis events to the static Input functions and checks what a game
 * would read back in the same frame and in later ones. Most of the tests advance with NextFrame,
 * feed events, then read. In the table tests the state carries over from row to row, so a row's
 * expected values depend on the rows before it and the rows cannot be reordered. The last test
 * stands apart and checks the names of keys.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace cs {
namespace {

// Input is the running engine's; each NextFrame() is a new engine frame for it.
class InputTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no held key or axis value leaks from one
    // test into the next.
    Engine engine;
    // Ends the one-frame news of the last frame, such as a key having gone down, and keeps what is
    // still held. Events fed after this call belong to the new frame.
    void NextFrame() {
        ++engine.time().frameCount;
        Input::BeginFrame();
    }
};

// Frame by frame: what happens, then what the game reads.
TEST_F(InputTest, KeysGoDownStayHeldAndComeUpOncePerChange) {
    struct Frame {
        // A plain function pointer is enough because the lambdas capture nothing; what they change
        // is held by Input.
        void (*feed)();
        bool down, held, up;
    } frames[] = {
        {[] { Input::PressKey(KeyCode::Escape); }, true, true, false},
        {[] {}, false, true, false},
        {[] { Input::PressKey(KeyCode::Escape); }, false, true, false},  // repeat while held
        {[] { Input::ReleaseKey(KeyCode::Escape); }, false, false, true},
        {[] {}, false, false, false},
        {[] { Input::ReleaseKey(KeyCode::Escape); }, false, false, false},  // already up
        {[] {
             // A press and a release within one frame report both down and up though the key does
             // not read as held, so a quick tap is not lost.
             Input::PressKey(KeyCode::Escape);
             Input::ReleaseKey(KeyCode::Escape);
         },
         true, false, true},
        {[] {}, false, false, false},
        // A consumed key is gone for the frame, held or not.
        {[] {
             Input::PressKey(KeyCode::Escape);
             Input::ConsumeKeys();
         },
         false, false, false},
    };
    int n = 0;
    for (const Frame& f : frames) {
        NextFrame();
        f.feed();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), f.down) << "frame " << n;
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), f.held) << "frame " << n;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), f.up) << "frame " << n;
        // R is never pressed, so this catches an event that lands on the wrong key.
        EXPECT_FALSE(Input::GetKey(KeyCode::R)) << "frame " << n;
        ++n;
    }
}

TEST_F(InputTest, EachEngineHasItsOwnInput) {
    NextFrame();
    Input::PressKey(KeyCode::Escape);
    Input::SetAxis("Horizontal", 1);
    {
        // While this engine lives, the static calls reach its input, which starts empty. When the
        // block ends they reach the fixture's again, with its key and axis as they were and
        // without the Space pressed here.
        Engine other;  // a tool's or a test's engine beside this one
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
        EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
        Input::PressKey(KeyCode::Space);
    }
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
}

TEST_F(InputTest, MouseButtonsTrackEachButton) {
    NextFrame();
    Input::SetMouseButton(0, true);
    Input::SetMousePosition({400, 300});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(400, 300));
    NextFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The release shows at once, in the same frame in which the button still read as held.
    Input::SetMouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    for (int bad : {-1, 3, 99}) {
        Input::SetMouseButton(bad, true);  // ignored, never out of bounds
        EXPECT_FALSE(Input::GetMouseButton(bad));
    }
}

TEST_F(InputTest, TouchesAdvanceThroughTheirPhases) {
    struct Frame {
        void (*feed)();
        int count;
        TouchPhase phase;  // of finger 3, the first touch
        Vector2 delta;
    } frames[] = {
        {[] {
             Input::SetTouch(3, TouchPhase::Began, {100, 100});
         },
         1,
         TouchPhase::Began,
         {0, 0}},
        {[] {}, 1, TouchPhase::Stationary, {0, 0}},
        {[] {
             Input::SetTouch(3, TouchPhase::Moved, {110, 100});
             // Moves within a frame add up: the delta runs from the last frame's position (100,
             // 100) to the latest (115, 90), giving (15, -10).
             Input::SetTouch(3, TouchPhase::Moved, {115, 90});
         },
         1,
         TouchPhase::Moved,
         {15, -10}},
        {[] {
             // Finger 3 keeps the first place and, having had no event this frame, reads as
             // stationary.
             Input::SetTouch(7, TouchPhase::Began, {500, 50});
         },
         2,
         TouchPhase::Stationary,
         {0, 0}},
        {[] {
             // An ended touch is still counted in the frame it ends, so the game can see it, and
             // is dropped in the next.
             Input::SetTouch(3, TouchPhase::Ended, {115, 90});
         },
         2,
         TouchPhase::Ended,
         {0, 0}},
        {[] {}, 1, TouchPhase::Stationary, {0, 0}},  // finger 3 is gone; finger 7 is first now
        {[] {
             Input::SetTouch(7, TouchPhase::Canceled, {500, 50});
         },
         1,
         TouchPhase::Canceled,
         {0, 0}},
        {[] {}, 0, TouchPhase::Began, {0, 0}},
    };
    int n = 0;
    for (const Frame& f : frames) {
        NextFrame();
        f.feed();
        ASSERT_EQ(Input::touchCount(), f.count) << "frame " << n;
        // With no touches there is nothing to compare; the phase in the last row only fills the
        // field.
        if (f.count > 0) {
            EXPECT_EQ(Input::GetTouch(0).phase, f.phase) << "frame " << n;
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, f.delta) << "frame " << n;
        }
        ++n;
    }
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch, no crash
}

TEST_F(InputTest, ATapWithinOneFrameStillBeginsBeforeItEnds) {
    NextFrame();
    Input::SetTouch(0, TouchPhase::Began, {10, 20});
    Input::SetTouch(0, TouchPhase::Ended, {10, 20});
    ASSERT_EQ(Input::touchCount(), 1);
    // The end is held back a frame, so a game that looks once a frame sees Began, then Ended, then
    // no touch.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    NextFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Each step: what happens, then what the game reads, and where it comes from
// (the car answers keys and on-screen pedals with a feel of its own).
TEST_F(InputTest, AxisTakesVirtualThenKeysThenDeviceValue) {
    using enum AxisSource;
    // A device value stays stored while something else outranks it: 3 is clamped to 1, hidden by
    // the left arrow's -1 and then by the virtual values, and reads 1 again once the virtual axis
    // is cleared.
    struct Step {
        void (*feed)();
        float horizontal;
        // Not implied by the value: with both arrows held the axis is 0 but the source is still
        // Keys, while an axis at rest gives None.
        AxisSource source;
    } steps[] = {
        {[] {}, 0.f, None},
        {[] { Input::SetAxis("Horizontal", 0.5f); }, 0.5f, Analogue},
        {[] { Input::SetAxis("Horizontal", 3.f); }, 1.f, Analogue},  // clamped
        {[] { Input::PressKey(KeyCode::LeftArrow); }, -1.f, Keys},
        {[] { Input::SetVirtualAxis("Horizontal", 0.25f); }, 0.25f, Analogue},
        {[] { Input::ReleaseKey(KeyCode::LeftArrow); }, 0.25f, Analogue},  // virtual still set
        {[] { Input::SetVirtualAxis("Horizontal", -0.4f, OnScreen); }, -0.4f, OnScreen},
        {[] { Input::ClearVirtualAxis("Horizontal"); }, 1.f, Analogue},
        {[] { Input::SetAxis("Horizontal", 0.f); }, 0.f, None},
        {[] { Input::PressKey(KeyCode::RightArrow); }, 1.f, Keys},
        {[] { Input::ConsumeKeys(); }, 0.f, None},  // an advert has the keys this frame
        {[] { Input::PressKey(KeyCode::LeftArrow); }, 0.f, Keys},  // both ways at once cancel
        {[] {
             // Both arrows have to come up first, since held keys would outrank the device value
             // set here.
             Input::ReleaseKey(KeyCode::LeftArrow);
             Input::ReleaseKey(KeyCode::RightArrow);
             Input::SetAxis("Horizontal", -0.75f);
         },
         -0.75f, Analogue},
        // Letters never steer: W and S are the energy counter's test keys.
        {[] {
             Input::PressKey(KeyCode::A);
             Input::PressKey(KeyCode::D);
             Input::PressKey(KeyCode::W);
             Input::PressKey(KeyCode::S);
         },
         -0.75f, Analogue},
    };
    int n = 0;
    for (const Step& s : steps) {
        NextFrame();
        s.feed();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), s.horizontal) << "step " << n;
        EXPECT_EQ(Input::GetAxisSource("Horizontal"), s.source) << "step " << n;
        // No row feeds the vertical axis, so a value here would mean that the axes are mixed up or
        // that W and S steer.
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f) << "step " << n;
        EXPECT_EQ(Input::GetAxisSource("Vertical"), None) << "step " << n;
        ++n;
    }
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    // The echo setting is static, so it is switched back on at the end; the sink still collects
    // the lines meanwhile.
    Log::SetEchoToStderr(false);
    LogSink log;
    EXPECT_EQ(Input::GetAxis("Steering"), 0.f);
    Input::SetAxis("Steering", 1.f);
    EXPECT_EQ(Input::GetAxis("Steering"), 0.f);
    EXPECT_EQ(Input::GetAxisSource("Steering"), AxisSource::None);
    // Four calls name the unknown axis, three reads and one write, yet only one line is logged.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("INPUT: unknown axis 'Steering'"));
    Log::SetEchoToStderr(true);
}

TEST(KeyNameTest, EveryKeyHasANameThatReadsBack) {
    // Walks the numbers from 1 up to but not including Count, so a key added without a name of its
    // own fails here.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto key = static_cast<KeyCode>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_STREQ(KeyName(KeyCode::LeftArrow), "LeftArrow");
    EXPECT_STREQ(KeyName(KeyCode::Alpha1), "Alpha1");
    // Names must match exactly, including case, and Count is a bound and not a key. None is also
    // the answer for an unknown name.
    for (const char* unknown : {"", "None", "escape", "Esc", "F13", "Count"})
        EXPECT_EQ(KeyFromName(unknown), KeyCode::None) << unknown;
}

}  // namespace
}  // namespace cs
