// Parking on purpose in level 1, as a player would: drive off towards the
// bay, let go, then nudge the car in with short taps forward or back until
// its centre sits on the bay's. With the keyboard's arrows and with the
// on-screen pedals alike (pressed at the top to drive off, at the bottom to
// nudge), the car stops soon after it is let go, a tap moves it a little, and
// the bay is completed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "DemoFixture.h"
#include "level/GameActivity.h"
#include "level/MultipleTrigger.h"
#include "level/TriggersSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/AxisTouchButton.h"
#include "platform/ui/RectTransform.h"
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
    // Forward (gas) or back (brake, then reverse once stopped); a pedal at its
    // top edge or its bottom one.
    void Press(bool forward, bool top) {
        if (GetParam() == Controls::Keyboard) {
            Input::PressKey(forward ? KeyCode::UpArrow : KeyCode::DownArrow);
            return;
        }
        AxisTouchButton* pedal = forward ? gas : brake;
        const Rect r = pedal->GetComponent<RectTransform>()->screenRect();
        pedal->OnPointerDown({r.x + r.width / 2, top ? r.y + r.height : r.y});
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

    Press(true, true);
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
        // Far off, longer presses and no waiting for the car to stop: the
        // level's clock is running.
        const bool far = std::fabs(gap()) > 3.f;
        Press(gap() > 0, false);
        f.Seconds(far ? 0.8 : 0.25);
        Release();
        f.Seconds(far ? 0.2 : 2.0);
    }
    EXPECT_LT(taps, 60) << "taps bring it onto the bay";
    if (!bay->completed) f.Seconds(3.0);
    EXPECT_TRUE(bay->completed);
    EXPECT_TRUE(GameActivity::Instance->ended());
}

INSTANTIATE_TEST_SUITE_P(Level1, ParkingControls,
                         ::testing::Values(Controls::Keyboard, Controls::ScreenPedal),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// The level's own pedals touched as a phone reports fingers: the car gets
// the throttle by how far up the gas pedal the finger is, and drives that
// way; a touch near the bottom creeps it like a tap of the arrow key; a
// second finger steers meanwhile.
class TouchPedal : public ::testing::Test {
protected:
    // Feeds this frame's finger changes before the UI routes them, as a device does.
    struct Fingers : EngineSubsystem {
        std::vector<std::function<void()>> pending;
        SubsystemPhase phase() const override { return SubsystemPhase::Device; }
        void PollInput() override {
            Input::BeginFrame();
            for (auto& feed : pending) feed();
            pending.clear();
        }
    };
    Fingers fingers;  // outlives the engine it is added to
    DemoFixture f;
    GameObject* car = nullptr;
    VehicleController* vc = nullptr;

    void SetUp() override {
        f.engine.AddSubsystem(&fingers);
        ASSERT_TRUE(f.LoadScene("Level1"));
        f.Seconds(0.5);
        car = GameActivity::Instance->car();
        ASSERT_NE(car, nullptr);
        vc = car->GetComponent<VehicleController>();
    }
    Rect ScreenRectOf(const char* name) {
        GameObject* o = f.engine.scene().Find(name);
        return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
    }
    void Touch(int finger, TouchPhase phase, Vector2 at) {
        fingers.pending.push_back([=] { Input::SetTouch(finger, phase, at); });
        f.Seconds(1.0 / 60);
    }
    float Z() const { return car->transform().position().z; }
};

TEST_F(TouchPedal, ThrottleFollowsTheFingerUpThePedalAndTheCarDrivesSo) {
    const Rect gas = ScreenRectOf("Gas"), right = ScreenRectOf("SteerRight");
    ASSERT_GT(gas.height, 0.f);
    const float x = gas.x + gas.width / 2;

    float start = Z();
    Touch(0, TouchPhase::Began, {x, gas.y + 2});
    f.Seconds(0.3 - 1.0 / 60);
    Touch(0, TouchPhase::Ended, {x, gas.y + 2});
    f.Seconds(2.5);
    EXPECT_LT(std::fabs(vc->speed()), 0.01f);
    EXPECT_GE(Z() - start, 0.3f) << "a touch at the bottom creeps the car like a tap";
    EXPECT_LE(Z() - start, 1.0f);

    struct Row {
        float up;  // share of the pedal's height
        float throttle;
    } rows[] = {{0, 0.15f}, {0.5f, 0.575f}, {1, 1}};
    float slower = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.up);
        const Vector2 at{x, gas.y + gas.height * std::clamp(row.up, 0.01f, 0.99f)};
        Touch(0, TouchPhase::Began, at);
        Touch(0, TouchPhase::Moved, {x, gas.y + gas.height * row.up});  // slid to the height
        f.Seconds(1.0);
        EXPECT_NEAR(vc->throttleInput(), row.throttle, 0.01f);
        EXPECT_GT(vc->speed(), slower + 0.5f) << "higher on the pedal, faster";
        slower = vc->speed();
        Touch(0, TouchPhase::Ended, at);
        f.Seconds(5.0);
        ASSERT_LT(std::fabs(vc->speed()), 0.01f);
    }

    // Steering with one finger while the other slides the gas down to a crawl.
    const float yaw = Yaw(car->transform());
    Touch(0, TouchPhase::Began, {x, gas.y + gas.height * 0.9f});
    Touch(1, TouchPhase::Began, {right.x + right.width / 2, right.y + right.height / 2});
    f.Seconds(0.5);
    Touch(0, TouchPhase::Moved, {x, gas.y});
    f.Seconds(0.5);
    EXPECT_NEAR(vc->throttleInput(), 0.15f, 0.01f);
    EXPECT_FLOAT_EQ(vc->steerInput(), 1.f);
    EXPECT_GT(Yaw(car->transform()) - yaw, 5.f) << "the right arrow turns it clockwise";
    Touch(0, TouchPhase::Ended, {x, gas.y});
    Touch(1, TouchPhase::Ended, {right.x, right.y});
}

}  // namespace
}  // namespace cs::demo_test
