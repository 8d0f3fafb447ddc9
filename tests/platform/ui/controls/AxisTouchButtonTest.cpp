// Pedals and steering arrows pressed through the UI system: the axis holds
// the button's value while a pointer holds it and lets go as the game needs.
#include "UiFixture.h"
#include "platform/ui/AxisTouchButton.h"
#include "platform/ui/Image.h"

namespace cs::test {
namespace {

class AxisButtons : public UiFixture {
protected:
    AxisButtons() {
        Canvas* canvas = MakeCanvas("Controls");
        left = Make("Left", canvas, {0, 0, 100, 100}, "Horizontal", -1);
        right = Make("Right", canvas, {120, 0, 100, 100}, "Horizontal", 1);
        gas = Make("Gas", canvas, {600, 0, 100, 200}, "Vertical", 1);
        brake = Make("Brake", canvas, {450, 0, 100, 200}, "Vertical", -1);
    }
    AxisTouchButton* Make(const std::string& name, Canvas* canvas, Rect r, const char* axis,
                          float value) {
        RectTransform* rt = MakeBox(name, canvas, r);
        rt->gameObject().AddComponent<Image>();
        auto* b = rt->gameObject().AddComponent<AxisTouchButton>();
        b->axis = axis;
        b->value = value;
        return b;
    }
    void Touch(int finger, TouchPhase phase, Vector2 at) {
        Frame([=] { Input::SetTouch(finger, phase, at); });
    }
    void ByPosition() { gas->byPosition = brake->byPosition = true; }
    AxisTouchButton *left = nullptr, *right = nullptr, *gas = nullptr, *brake = nullptr;
};

TEST_F(AxisButtons, AxisHoldsTheValueWhileHeldAndClearsOnRelease) {
    Input::SetAxis("Vertical", 0.25f);  // a gamepad's value, hidden while the pedal is held
    MouseDown({650, 100});
    EXPECT_TRUE(gas->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    MouseMove({900, 500});  // a finger sliding off the pedal keeps it pressed
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    MouseUp({900, 500});
    EXPECT_FALSE(gas->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.25f);
}

TEST_F(AxisButtons, ReleasingOneArrowHandsTheAxisToTheOtherStillHeld) {
    Touch(1, TouchPhase::Began, {50, 50});
    Touch(2, TouchPhase::Began, {170, 50});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);  // the later press wins
    Touch(2, TouchPhase::Ended, {170, 50});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    Touch(1, TouchPhase::Ended, {50, 50});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(AxisButtons, ButtonsOfOtherAxesDoNotInterfere) {
    Touch(1, TouchPhase::Began, {650, 100});
    Touch(2, TouchPhase::Began, {50, 50});
    Touch(2, TouchPhase::Ended, {50, 50});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
}

TEST_F(AxisButtons, HidingAHeldPedalLetsGo) {
    MouseDown({650, 100});
    gas->gameObject().SetActive(false);  // e.g. the pause menu hides the controls
    EXPECT_FALSE(gas->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
    gas->gameObject().SetActive(true);
    MouseUp({650, 100});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(AxisButtons, TwoFingersOnOnePedalHoldUntilBothLift) {
    Touch(1, TouchPhase::Began, {620, 50});
    Touch(2, TouchPhase::Began, {680, 150});
    Touch(1, TouchPhase::Ended, {620, 50});
    EXPECT_TRUE(gas->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
    Touch(2, TouchPhase::Ended, {680, 150});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

// A pedal by position: the higher the finger on it, the more throttle (or
// brake), from the crawl at its bottom edge to the whole value at its top,
// following the finger as it slides.
TEST_F(AxisButtons, APedalGivesByHowFarUpTheFingerIs) {
    ByPosition();
    struct Case {
        float y;  // screen pixels; the pedals span 0 ... 200
        float gas, brake;
    } cases[] = {
        {0, 0.15f, -0.15f}, {100, 0.575f, -0.575f}, {150, 0.7875f, -0.7875f},
        {200, 1.f, -1.f},   {260, 1.f, -1.f},  // slid off the top: full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Touch(1, TouchPhase::Began, {650, std::min(c.y, 199.f)});
        Touch(1, TouchPhase::Moved, {650, c.y});
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.gas, 1e-4f);
        EXPECT_EQ(Input::GetAxisSource("Vertical"), AxisSource::OnScreen);
        Touch(1, TouchPhase::Ended, {650, c.y});
        EXPECT_EQ(Input::GetAxisSource("Vertical"), AxisSource::None);
        Touch(2, TouchPhase::Began, {500, std::min(c.y, 199.f)});
        Touch(2, TouchPhase::Moved, {500, c.y});
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.brake, 1e-4f);
        Touch(2, TouchPhase::Ended, {500, c.y});
    }
    // Sliding down off the bottom edge keeps the crawl, it does not let go.
    Touch(1, TouchPhase::Began, {650, 180});
    Touch(1, TouchPhase::Moved, {650, -40});
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.15f, 1e-4f);
    Touch(1, TouchPhase::Ended, {650, -40});
}

// Steering and a pedal at once, and a thumb resting on the brake while the
// other presses gas: the newest press of an axis drives it, and a finger that
// keeps still or slides on the older pedal does not take it back.
TEST_F(AxisButtons, SeveralFingersAtOnceKeepWorking) {
    ByPosition();
    Touch(1, TouchPhase::Began, {650, 50});
    Touch(2, TouchPhase::Began, {170, 50});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    Touch(1, TouchPhase::Moved, {650, 200});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f) << "the pedal follows while steering";
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);

    Touch(3, TouchPhase::Began, {500, 100});
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.575f, 1e-4f);
    Frame([] {});  // every finger still: the brake keeps the axis
    Touch(1, TouchPhase::Moved, {650, 20});
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.575f, 1e-4f);
    Touch(3, TouchPhase::Ended, {500, 100});
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.235f, 1e-4f) << "back to the gas where it is now";
    Touch(2, TouchPhase::Ended, {170, 50});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    Touch(1, TouchPhase::Ended, {650, 20});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

}  // namespace
}  // namespace cs::test
