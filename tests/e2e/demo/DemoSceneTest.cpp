// The demo scene as the game loads it: what it is made of, and a drive in it.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "level/PlayerCarParking.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/sound/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace cs::demo_test {
namespace {

// Loads the demo scene afresh for each test and finds the player's car and the camera. Both
// pointers are borrowed from the scene in f, so they must not be used beyond it.
class DemoScene : public ::testing::Test {
protected:
    DemoFixture f;
    GameObject* car = nullptr;
    VehicleCameraController* cam = nullptr;
    void SetUp() override {
        // A failed ASSERT here makes gtest skip the test body, which is why the tests use car and
        // cam without checking them.
        ASSERT_TRUE(f.LoadScene("Demo"));
        auto* parking = f.engine.scene().FindObjectOfType<PlayerCarParking>();
        ASSERT_NE(parking, nullptr);
        // The car is found by its parking component, not by name, so the name can be a check of
        // its own.
        car = &parking->gameObject();
        cam = f.engine.scene().FindObjectOfType<VehicleCameraController>();
        ASSERT_NE(cam, nullptr);
    }
};

TEST_F(DemoScene, HasALitFoggedLotAFollowingCameraAndItsControls) {
    Scene& scene = f.engine.scene();
    EXPECT_EQ(car->name(), "Saloon");
    EXPECT_EQ(cam->gameObject().tag(), "MainCamera");
    EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
    EXPECT_NE(cam->GetComponent<AudioListener>(), nullptr);
    EXPECT_EQ(cam->followTarget.get(), &car->transform());
    EXPECT_EQ(cam->fixedTarget.get(), car->GetComponent<PlayerCarParking>()->driverPoint.get());
    auto* sun = scene.FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_TRUE(sun->shadows);
    auto* env = scene.FindObjectOfType<Environment>();
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(env->fog);

    GameObject* title = scene.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->GetComponent<Text>()->text().find("arrow keys"), std::string::npos);
    GameObject* button = scene.Find("CameraButton");
    ASSERT_NE(button, nullptr);
    // No frame is stepped between clicks, so each click has to change the view at once. The third
    // click wraps back to Chase.
    EXPECT_EQ(cam->view(), VehicleCameraController::Chase);
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(cam->view(), VehicleCameraController::Cockpit);
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(cam->view(), VehicleCameraController::TopDown);
    button->GetComponent<Button>()->Click();
    EXPECT_EQ(cam->view(), VehicleCameraController::Chase);
}

TEST_F(DemoScene, TheCarDrivesAcrossTheLotWithTheCameraBehindIt) {
    f.Seconds(1.0);
    const Vector3 start = car->transform().position();
    // Kept from before the drive: the car's own axes turn with it, and the distances below are
    // measured along the starting ones.
    const Vector3 ahead = car->transform().forward(), right = car->transform().right();
    EXPECT_LT(glm::length(car->transform().position() - start), 0.01f) << "it rests until driven";
    Input::SetAxis("Vertical", 1.f);
    f.Seconds(1.5);
    // Vertical is still 1 here, so the car steers under throttle: 1.5 s straight, then 1 s
    // turning.
    Input::SetAxis("Horizontal", -1.f);
    f.Seconds(1.0);
    Input::SetAxis("Horizontal", 0.f);
    Input::SetAxis("Vertical", 0.f);
    const Vector3 end = car->transform().position();
    // The dot product is the distance travelled along the starting heading. With ahead +z and
    // right +x, a move of (-1, 0, 8) gives 8 here and -1 below, passing both.
    EXPECT_GT(glm::dot(end - start, ahead), 5.f) << "it should drive down the aisle unhindered";
    EXPECT_LT(glm::dot(end - start, right), -0.3f) << "left arrow turned it left";
    // The chase view trails the car, behind it and above.
    const Vector3 toCam = cam->transform().position() - end;
    EXPECT_LT(glm::length(toCam), 10.f);
    EXPECT_GT(toCam.y, 1.f);
    // Uses the heading at the end of the drive, since the camera follows the turned car; below -2
    // means more than 2 m behind it.
    EXPECT_LT(glm::dot(toCam, car->transform().forward()), -2.f);
}

}  // namespace
}  // namespace cs::demo_test
