// Parking on purpose in level 1, as a player would: drive off towards the
// bay, let go, then nudge the car in with short taps forward or back until
// its centre sits on the bay's. With the keyboard's arrows and with the
// on-screen pedals alike, the car stops soon after it is let go, a tap moves
// it a little, and the bay is completed.
#include <gtest/gtest.h>

#include <cmath>

#include "DemoFixture.h"
#include "level/GameActivity.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/AxisTouchButton.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::demo_test {
namespace {

enum class Controls { Keyboard, ScreenPedal };
const char* NameOf(Controls c) {
    return c == Controls::Keyboard ? "Keyboard" : "ScreenPedal";
}
void PrintTo(Controls c, std::ostream* os) {
    *os << NameOf(c);
}

class ParkingControls : public ::testing::TestWithParam<Controls> {
protected:
    DemoFixture f;
    AxisTouchButton* gas = nullptr;
    AxisTouchButton* brake = nullptr;

    void SetUp() override {
        ASSERT_TRUE(f.LoadScene("Level1"));
        f.Seconds(0.5);
        for (auto [name, button] : {std::pair{"Gas", &gas}, std::pair{"Brake", &brake}}) {
            GameObject* pedal = f.engine.scene().Find(name);
            ASSERT_NE(pedal, nullptr) << name;
            *button = pedal->GetComponent<AxisTouchButton>();
            ASSERT_NE(*button, nullptr) << name;
        }
    }
    void TearDown() override { Release(); }
    // Forward (gas) or back (brake, then reverse once stopped).
    void Press(bool forward) {
        if (GetParam() == Controls::Keyboard)
            Input::PressKey(forward ? KeyCode::UpArrow : KeyCode::DownArrow);
        else
            (forward ? gas : brake)->OnPointerDown({0, 0});
    }
    void Release() {
        Input::ReleaseKey(KeyCode::UpArrow);
        Input::ReleaseKey(KeyCode::DownArrow);
        for (AxisTouchButton* b : {gas, brake})
            if (b && b->isHeld()) b->OnPointerUp({0, 0}, true);
    }
};

TEST_P(ParkingControls, TheCarStopsWhereItIsLetGoAndTheBayIsCompleted) {
    GameObject* car = GameActivity::Instance->car();
    ASSERT_NE(car, nullptr);
    auto* vc = car->GetComponent<VehicleController>();
    MultipleTrigger* bay = f.engine.scene().FindObjectOfType<TriggersSystem>()->Target();
    const float bayZ = bay->transform().position().z;
    auto gap = [&] { return bayZ - car->transform().position().z; };

    Press(true);
    f.Seconds(1.5);
    const float speed = vc->speed();
    EXPECT_GT(speed, 3.f);
    Release();
    const float letGo = car->transform().position().z;
    f.Seconds(4.0);
    const float rolled = car->transform().position().z - letGo;
    EXPECT_LT(std::fabs(vc->speed()), 0.01f);
    EXPECT_LT(rolled, speed * speed / (2 * 1.5f)) << "it slows at 1.5 m/s² or more";

    // Taps bring it into the bay's lines, where the hold runs; the bay may be
    // done before the car reaches its centre.
    int taps = 0;
    for (; taps < 60 && !bay->completed && std::fabs(gap()) > 0.3f; ++taps) {
        Press(gap() > 0);
        f.Seconds(std::fabs(gap()) > 3.f ? 0.8 : 0.25);
        Release();
        f.Seconds(2.0);
    }
    EXPECT_LT(taps, 60) << "taps bring it onto the bay";
    if (!bay->completed) f.Seconds(3.0);
    EXPECT_TRUE(bay->completed);
    EXPECT_TRUE(GameActivity::Instance->ended());
}

INSTANTIATE_TEST_SUITE_P(Level1, ParkingControls,
                         ::testing::Values(Controls::Keyboard, Controls::ScreenPedal),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace cs::demo_test
