// The shipped level scene and car templates: the camera view the player
// picks opens the next level, and every car's lamps light as it drives.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "frontend/GarageParking.h"
#include "level/GameActivity.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace cs {
namespace {

constexpr double kFrame = 1.0 / 60;

void Drive(GameRun& rig, double seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5); i < n; ++i) rig.engine().Step(kFrame);
}

VehicleCameraController* CameraOf() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponent<VehicleCameraController>() : nullptr;
}

// C twice in level 3: top-down. The level started again (a restart, or the
// next level) opens from above the car, without a key.
TEST(ShippedCarViews, TheViewChosenInALevelOpensTheNextOne) {
    MemoryStore store;  // one player's settings over both runs
    {
        GameRun rig({.store = &store, .level = 3, .car = 0});
        Drive(rig, 0.5);
        ASSERT_TRUE(CameraOf());
        EXPECT_EQ(CameraOf()->view(), VehicleCameraController::Chase);
        for (int i = 0; i < 2; ++i) {
            Input::PressKey(KeyCode::C);
            Drive(rig, kFrame);
            Input::BeginFrame();
            Input::ReleaseKey(KeyCode::C);
            Drive(rig, kFrame);
        }
        EXPECT_EQ(CameraOf()->view(), VehicleCameraController::TopDown);
    }
    GameRun again({.store = &store, .level = 4, .car = 0});
    Drive(again, 0.2);
    ASSERT_TRUE(CameraOf() && GameActivity::Instance && GameActivity::Instance->car());
    EXPECT_EQ(CameraOf()->view(), VehicleCameraController::TopDown);
    const Vector3 car = GameActivity::Instance->car()->transform().position();
    const Vector3 cam = CameraOf()->transform().position();
    EXPECT_NEAR(cam.x, car.x, 1e-3f);
    EXPECT_NEAR(cam.z, car.z, 1e-3f);
    EXPECT_GT(cam.y, car.y + 8.f) << "high enough to see the bays round the car";
}

// Every car: reversing lights the reverse lamps, a push forward while it
// still rolls back adds the brake lamps.
TEST(ShippedCarViews, EveryCarsLampsLightAsItReversesAndBrakes) {
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        GameRun rig({.level = 1, .car = id});
        Drive(rig, 0.5);
        GameObject* car = GameActivity::Instance ? GameActivity::Instance->car() : nullptr;
        ASSERT_TRUE(car);
        Transform* brake = car->transform().Find("Bodywork/BrakeLights");
        Transform* reverse = car->transform().Find("Bodywork/ReverseLights");
        ASSERT_TRUE(brake && reverse);
        EXPECT_FALSE(brake->gameObject().activeSelf());
        EXPECT_FALSE(reverse->gameObject().activeSelf());
        Input::SetAxis("Vertical", -1);
        Drive(rig, 1.5);
        EXPECT_FALSE(brake->gameObject().activeSelf());
        EXPECT_TRUE(reverse->gameObject().activeSelf());
        Input::SetAxis("Vertical", 1);
        Drive(rig, 0.1);
        EXPECT_TRUE(brake->gameObject().activeSelf());
        EXPECT_TRUE(reverse->gameObject().activeSelf());
        Input::SetAxis("Vertical", 0);
    }
}

}  // namespace
}  // namespace cs
