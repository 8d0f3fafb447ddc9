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
    AxisTouchButton *left = nullptr, *right = nullptr, *gas = nullptr;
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

}  // namespace
}  // namespace cs::test
