#pragma once
// A headless run of the game with no scene open, for driving the car
// templates and the demo scene frame by frame.
#include <string>

#include "app/GameRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace cs::demo_test {

class DemoFixture {
public:
    DemoFixture();
    ~DemoFixture();

    // A 400 m square of flat, solid ground at y = 0.
    void AddGround();
    // A copy of "cars/NAME" standing at `position` facing +z; nullptr when it does not load.
    GameObject* SpawnCar(const std::string& name, Vector3 position = {0, 0.02f, 0});
    bool LoadScene(const std::string& name);
    void Seconds(double s);

    GameRun run{{.openScene = false}};
    Engine& engine = run.engine();
};

// Heading of a transform in degrees about +y (0 = +z, 90 = +x).
float Yaw(const Transform& t);

}  // namespace cs::demo_test
