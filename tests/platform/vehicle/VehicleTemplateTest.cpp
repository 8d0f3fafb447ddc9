/*
 * Checks that cars and scenes described as JSON text turn into working objects in a running
 * engine. One test parses a car template, instantiates it over a ground box, compares component
 * fields with the text, then steps the physics to see the car settle and drive. The other builds a
 * scene from text and checks that path strings in a camera component end up as pointers to the
 * transforms they name. Component types are registered before any text is parsed, because the JSON
 * refers to them by name.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleComponents.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

// A car as a template file describes it: every handling value comes from its fields.
const char* kCar = R"({
  "name": "Hatch", "tag": "Player",
  "components": [
    {"type": "Rigidbody", "mass": 950, "centerOfMass": [0, 0.5, 0], "angularDrag": 0.1},
    {"type": "BoxCollider", "size": [1.6, 0.8, 3.6], "center": [0, 0.8, 0]},
    {"type": "VehicleController", "wheelbase": 2.4, "track": 1.4, "wheelRadius": 0.3,
     "axleHeight": 0.5, "suspensionRestLength": 0.25, "suspensionStiffness": 30000,
     "suspensionDamping": 3000, "maxSteerAngle": 38, "tyreGrip": 0.9, "useInput": false,
     "gearRatios": [3.0, 1.8, 1.2]}
  ],
  "children": [
    {"name": "Sensor", "components": [{"type": "SphereCollider", "radius": 0.2, "isTrigger": true}]},
    {"name": "Eyes", "position": [-0.35, 1.1, 0.1]}
  ]
})";

TEST(VehicleTemplate, FieldsComeFromTheTemplateAndTheCarDrives) {
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
    Engine engine;
    PhysicsWorld physics(engine);
    GameObject* ground = engine.scene().CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

    TemplateRef t = ParseTemplateText(kCar, "templates/cars/Hatch.json");
    ASSERT_TRUE(t);
    // A yaw of 90 degrees turns the car's forward axis from +z to +x, so driving should change x
    // from 3 and leave z near 4.
    GameObject* car = Instantiate(t, Vector3(3, 0.1f, 4), math::Euler(0, 90, 0));
    ASSERT_NE(car, nullptr);
    auto* rb = car->GetComponent<Rigidbody>();
    auto* vc = car->GetComponent<VehicleController>();
    ASSERT_TRUE(rb && vc);
    EXPECT_FLOAT_EQ(rb->mass, 950.f);
    EXPECT_FLOAT_EQ(vc->wheelbase, 2.4f);
    EXPECT_FLOAT_EQ(vc->maxSteerAngle, 38.f);
    EXPECT_EQ(vc->gearRatios.size(), 3u);
    EXPECT_FALSE(vc->useInput);

    // Sixty steps make one simulated second, time for the car to drop from y = 0.1 and come to
    // rest on its suspension before any input.
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // The template sets useInput to false, so the test supplies the input itself. Two seconds
    // later the car must have covered more than 3 units, from x = 3 past x = 6.
    vc->SetInput(0, 1, false);
    for (int i = 0; i < 120; ++i) engine.Step(1.0 / 60.0);
    EXPECT_GT(rb->position().x, 6.f);  // facing +x, it drove that way
    EXPECT_NEAR(rb->position().z, 4.f, 0.3f);
}

TEST(VehicleTemplate, CameraFieldsResolveToTheCar) {
    RegisterVehicleComponents();
    Engine engine;
    const char* scene = R"({"objects": [
      {"name": "Car", "children": [{"name": "Eyes", "position": [0, 1.2, 0.3]}]},
      {"name": "Main Camera", "components": [
        {"type": "VehicleCameraController", "followTarget": "/Car", "fixedTarget": "/Car/Eyes",
         "distance": 5, "height": 2, "damping": 3}]}
    ]})";
    auto builder = PrepareSceneText(scene, "scenes/CameraTest.json");
    ASSERT_TRUE(builder.has_value());
    (*builder)(engine.scene());
    auto* cam = engine.scene().FindObjectOfType<VehicleCameraController>();
    ASSERT_NE(cam, nullptr);
    // Comparing addresses proves the fields point at the very transforms in this scene, not at
    // copies with equal values.
    EXPECT_EQ(cam->followTarget.get(), &engine.scene().Find("Car")->transform());
    EXPECT_EQ(cam->fixedTarget.get(), engine.scene().Find("Car")->transform().Find("Eyes"));
    EXPECT_FLOAT_EQ(cam->distance, 5.f);
}

}  // namespace
}  // namespace cs
