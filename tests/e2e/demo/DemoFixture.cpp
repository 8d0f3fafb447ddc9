/*
 * Sets up and steps the headless game that the demo tests drive. Simulated time moves only when
 * Seconds is called.
 */
#include "DemoFixture.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/serialize/SceneLoader.h"

namespace cs::demo_test {

DemoFixture::DemoFixture() = default;

DemoFixture::~DemoFixture() = default;

void DemoFixture::AddGround() {
    GameObject* ground = engine.scene().CreateGameObject("Ground");
    // Half the 1 m thickness down, so the top face lies at y = 0.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
}

GameObject* DemoFixture::SpawnCar(const std::string& name, Vector3 position) {
    TemplateRef t = LoadTemplate("cars/" + name);
    if (!t) return nullptr;
    return Instantiate(t, position, Quaternion(1, 0, 0, 0));
}

bool DemoFixture::LoadScene(const std::string& name) {
    return engine.scenes().LoadNow(name, engine.scene());
}

void DemoFixture::Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame: 1.5 s gives 90 steps, and a single 1/60 s
    // gives one.
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) engine.Step(1.0 / 60.0);
}

float Yaw(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

}  // namespace cs::demo_test
