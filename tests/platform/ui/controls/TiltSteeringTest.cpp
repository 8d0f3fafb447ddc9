// Tilt steering: the device's sideways tilt turned into the steering axis.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/TiltSteering.h"

namespace cs {
namespace {

// Sideways gravity share of a device tilted by `degrees`.
float Tilt(float degrees) {
    return std::sin(degrees * std::numbers::pi_v<float> / 180.f);
}

class Tilting : public ::testing::Test {
protected:
    Tilting() {
        tilt = engine.scene().CreateGameObject("Tilt")->AddComponent<TiltSteering>();
        tilt->deadZone = 4;
        // With these limits the halfway angle steers half: 14 degrees gives (14 - 4) / (24 - 4) =
        // 0.5, while 3.9 stays at 0 and 60 is capped at 1.
        tilt->fullLockAngle = 24;
    }
    void Hold(float degrees) {
        // Sine and cosine keep the vector at length 1 for every angle; the step then runs the
        // component, so the axis is current once Hold returns.
        Input::SetAcceleration(
            {Tilt(degrees), 0, -std::cos(degrees * std::numbers::pi_v<float> / 180.f)});
        engine.Step(1.0 / 60.0);
    }
    Engine engine;
    TiltSteering* tilt = nullptr;
};

TEST_F(Tilting, TiltMapsToSteeringThroughTheDeadZoneToFullLock) {
    struct Case {
        float degrees, steer;
    } cases[] = {{0, 0},       {3.9f, 0}, {-3.9f, 0}, {14, 0.5f},
                 {-14, -0.5f}, {24, 1},   {60, 1},    {-90, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Hold(c.degrees);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.steer, 1e-3);
    }
}

TEST_F(Tilting, HeldLevelTheArrowKeysStillSteer) {
    Hold(20);
    Hold(0);
    // The 20 degree hold steered first, so this fails if levelling leaves a tilt value behind that
    // masks the key.
    Input::PressKey(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    Input::ReleaseKey(KeyCode::LeftArrow);
}

TEST_F(Tilting, SwitchedOffItLetsGoOfTheAxis) {
    Hold(30);
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    tilt->gameObject().SetActive(false);  // pedals chosen instead
    // Read without another step, so the axis has to drop during the deactivation itself.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

}  // namespace
}  // namespace cs
