#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/SqliteStore.h"
#include "platform/io/Store.h"
#include "platform/io/TempDir.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace cs {
namespace {

class VehicleCamera : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics{engine};
    GameObject* car = nullptr;
    Transform* driver = nullptr;
    VehicleCameraController* cam = nullptr;

    void SetUp() override {
        car = engine.scene().CreateGameObject("Car");
        car->transform().setPosition({10, 0, 5});
        car->transform().setRotation(math::Euler(0, 90, 0));  // facing +x
        driver = &engine.scene().CreateGameObject("Driver", &car->transform())->transform();
        driver->setLocalPosition({-0.4f, 1.1f, 0.2f});
        GameObject* camera = engine.scene().CreateGameObject("Main Camera");
        cam = camera->AddComponent<VehicleCameraController>();
        cam->followTarget = Ref<Transform>(&car->transform());
        cam->fixedTarget = Ref<Transform>(driver);
        camera->transform().setPosition({8, 0, 5});  // placed behind the car by the level
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }
    Transform& camera() { return cam->transform(); }
};

TEST_F(VehicleCamera, ChaseViewTrailsBehindAboveAndLooksAtTheCar) {
    Frames(1);
    Vector3 early = camera().position();
    EXPECT_LT(glm::length(early - Vector3(8, 0, 5)), 1.f);  // smooth, no jump
    Frames(300);
    Vector3 expected = Vector3(10 - cam->distance, cam->height, 5);
    EXPECT_LT(glm::length(camera().position() - expected), 0.05f);
    Vector3 toCar = glm::normalize(car->transform().position() + Vector3(0, cam->lookHeight, 0) -
                                   camera().position());
    EXPECT_GT(glm::dot(camera().forward(), toCar), 0.999f);
}

// After the car is put somewhere else, Snap puts the chase view behind it at
// once instead of flying it across the lot.
TEST_F(VehicleCamera, SnapPutsTheChaseViewBehindTheCarAtOnce) {
    Frames(300);
    car->transform().setPosition({-30, 0, 40});
    cam->Snap();
    Frames(1);
    EXPECT_LT(glm::length(camera().position() - Vector3(-30 - cam->distance, cam->height, 40)),
              0.05f);
}

TEST_F(VehicleCamera, CockpitViewSitsAtTheDriverViewpoint) {
    cam->SetView(VehicleCameraController::Cockpit);
    Frames(1);
    EXPECT_LT(glm::length(camera().position() - driver->position()), 1e-4f);
    EXPECT_LT(math::Angle(camera().rotation(), driver->rotation()), 0.01f);
    car->transform().Translate({0, 0, 3});
    Frames(1);
    EXPECT_LT(glm::length(camera().position() - driver->position()), 1e-4f);
}

TEST_F(VehicleCamera, KeyCAndChangeViewCycleChaseCockpitTopDown) {
    using V = VehicleCameraController;
    EXPECT_EQ(cam->view(), V::Chase);
    Input::PressKey(KeyCode::C);
    Frames(1);
    EXPECT_EQ(cam->view(), V::Cockpit);
    Input::BeginFrame();
    Input::ReleaseKey(KeyCode::C);
    Frames(2);  // held or released, no further switch
    EXPECT_EQ(cam->view(), V::Cockpit);
    cam->ChangeView();
    EXPECT_EQ(cam->view(), V::TopDown);
    cam->ChangeView();
    EXPECT_EQ(cam->view(), V::Chase);
    cam->SetView(4);
    EXPECT_EQ(cam->view(), V::Cockpit);
    cam->SetView(-1);
    EXPECT_EQ(cam->view(), V::TopDown);
}

// Straight above the car, looking down, the top of the screen towards the
// car's nose whichever way it points, and level however the car pitches.
TEST_F(VehicleCamera, TopDownViewSitsAboveTheCarAndTurnsWithIt) {
    cam->SetView(VehicleCameraController::TopDown);
    const struct {
        Vector3 euler;  // the car's
        Vector3 nose;   // its heading on the ground
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 225, 0}, {-0.7071f, 0, -0.7071f}},
        {{-6, 180, 3}, {0, 0, -1}},  // on a ramp, leaning
    };
    for (const auto& c : cases) {
        car->transform().setRotation(math::Euler(c.euler));
        car->transform().Translate({1, 0, 2}, Space::World);
        Frames(1);
        const Vector3 above = car->transform().position() + Vector3(0, cam->topDownHeight, 0);
        EXPECT_LT(glm::length(camera().position() - above), 1e-4f) << c.euler.y;
        EXPECT_GT(glm::dot(camera().forward(), Vector3(0, -1, 0)), 0.9999f) << c.euler.y;
        EXPECT_GT(glm::dot(camera().up(), c.nose), 0.999f) << c.euler.y;
    }
}

// The chosen view is kept under viewKey: a restarted level's new camera and a
// new launch's (a store opened again from its file) open on it; a value no
// view has falls back to the chase view.
TEST(VehicleCameraStore, TheChosenViewOutlivesTheLevelAndTheLaunch) {
    using V = VehicleCameraController;
    test::TempDir dir;
    auto openOn = [](Engine& engine) {
        auto* c = engine.scene().CreateGameObject("Main Camera")->AddComponent<V>();
        c->viewKey = "cameraView";
        engine.Step(1.0 / 60.0);
        return c;
    };
    {
        SqliteStore store(dir.path());
        Prefs::Use(&store);
        {
            Engine first;
            V* c = openOn(first);
            EXPECT_EQ(c->view(), V::Chase);
            c->ChangeView();
            c->ChangeView();
        }
        Engine restarted;
        EXPECT_EQ(openOn(restarted)->view(), V::TopDown);
        ASSERT_TRUE(store.Save());
    }
    SqliteStore reopened(dir.path());
    Prefs::Use(&reopened);
    {
        Engine relaunched;
        EXPECT_EQ(openOn(relaunched)->view(), V::TopDown);
    }
    reopened.SetInt("cameraView", 7);
    {
        Engine broken;
        EXPECT_EQ(openOn(broken)->view(), V::Chase);
    }
}

// A wall 3 m behind the car: the chase view stays on the car's side of it,
// in front of the wall by the camera's radius; pulled in that close it climbs
// to look down on the car from just behind it, and goes back out smoothly
// once the wall is gone. The car's own body never pulls the camera in.
TEST_F(VehicleCamera, ChaseViewStaysInFrontOfAWallBehindTheCarAndClimbsOverTheCar) {
    car->AddComponent<Rigidbody>()->isKinematic = true;
    car->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.2f};
    GameObject* wall = engine.scene().CreateGameObject("Wall");
    wall->transform().setPosition({7, 1.5f, 5});  // across the x axis, 3 m behind
    wall->AddComponent<BoxCollider>()->size = {0.3f, 3, 12};
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        ASSERT_GT(camera().position().x, 7.15f + cam->radius - 0.02f) << "frame " << i;
    }
    EXPECT_NEAR(camera().position().x, 10 - cam->overheadDistance, 0.05f);
    EXPECT_NEAR(camera().position().y, cam->overheadHeight, 0.05f);

    engine.scene().Destroy(wall);
    Frames(1);
    const float justAfter = camera().position().x;
    EXPECT_GT(justAfter, 7.f);  // no jump out
    Frames(300);
    EXPECT_NEAR(camera().position().x, 10 - cam->distance, 0.05f);
}

}  // namespace
}  // namespace cs
