#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace cs {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kG = 9.81f;

struct CarSetup {
    float wheelbase = 2.6f;
    float maxSteerAngle = 35.f;  // degrees
    float tyreGrip = 1.f;
};
void PrintTo(const CarSetup& c, std::ostream* os) {
    *os << "wheelbase " << c.wheelbase << " m, lock " << c.maxSteerAngle << " deg, grip "
        << c.tyreGrip;
}

class Driving : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics{engine};
    GameObject* car = nullptr;
    Rigidbody* rb = nullptr;
    VehicleController* vc = nullptr;

    void SetUp() override {
        GameObject* ground = engine.scene().CreateGameObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {600, 1, 600};
    }

    void MakeCar(const CarSetup& setup = {}, float dropHeight = 0.05f) {
        car = engine.scene().CreateGameObject("Car");
        car->transform().setPosition({0, dropHeight, 0});
        rb = car->AddComponent<Rigidbody>();
        rb->mass = 1200.f;
        rb->centerOfMass = {0, 0.55f, 0};
        auto* body = car->AddComponent<BoxCollider>();
        body->size = {1.7f, 0.9f, setup.wheelbase + 1.4f};
        body->center = {0, 0.85f, 0};
        vc = car->AddComponent<VehicleController>();
        vc->useInput = false;
        vc->wheelbase = setup.wheelbase;
        vc->maxSteerAngle = setup.maxSteerAngle;
        vc->tyreGrip = setup.tyreGrip;
        vc->axleHeight = 0.55f;
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
            engine.scene().CreateGameObject(name, &car->transform());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }
    Vector3 Forward() const { return rb->rotation() * Vector3(0, 0, 1); }
    Vector3 RearAxle() const {
        return rb->position() +
               rb->rotation() * Vector3(0, 0, vc->axleOffset - vc->wheelbase * 0.5f);
    }
    // Holds the car near `target` m/s forward with the pedal.
    void Cruise(float steer, float target) {
        float throttle = std::clamp((target - vc->speed()) * 2.f, 0.f, 1.f);
        vc->SetInput(steer, throttle, false);
    }
};

// Throttle comes either from the input axis or from SetInput.
class Throttle : public Driving, public ::testing::WithParamInterface<bool> {};

TEST_P(Throttle, AcceleratesForward) {
    MakeCar();
    Seconds(1.0);
    bool fromAxis = GetParam();
    vc->useInput = fromAxis;
    if (fromAxis)
        Input::SetAxis("Vertical", 1.f);
    else
        vc->SetInput(0, 1, false);
    EXPECT_EQ(vc->gear(), 0);
    Seconds(3.0);
    EXPECT_GT(vc->speed(), 8.f);
    EXPECT_GT(rb->position().z, 10.f);
    EXPECT_NEAR(rb->position().x, 0.f, 0.3f);
    EXPECT_GE(vc->gear(), 1);
    EXPECT_GT(vc->engineRpm(), vc->idleRpm);
}

INSTANTIATE_TEST_SUITE_P(Source, Throttle, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InputAxis" : "SetInput"; });

TEST_F(Driving, HoldingBackBrakesThenReversesOnceStopped) {
    MakeCar();
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    Seconds(2.0);
    float top = vc->speed();
    ASSERT_GT(top, 5.f);
    vc->SetInput(0, -1, false);
    float last = top;
    int framesBraking = 0;
    while (vc->speed() > 0.3f && framesBraking < 600) {
        Frames(1);
        ++framesBraking;
        EXPECT_LE(vc->speed(), last + 1e-3f);  // slowing, not reversing yet
        EXPECT_NE(vc->gear(), -1);
        last = vc->speed();
    }
    float stoppedAt = rb->position().z;
    Seconds(3.0);
    EXPECT_LT(vc->speed(), -2.f);
    EXPECT_EQ(vc->gear(), -1);
    EXPECT_LT(rb->position().z, stoppedAt - 2.f);
}

// Seen from above with z forward and x right: a positive input turns the car
// clockwise (to its right), a negative one to its left.
class Steering : public Driving, public ::testing::WithParamInterface<float> {};

TEST_P(Steering, TurnsTowardTheSideOfTheInput) {
    MakeCar();
    Seconds(0.5);
    float steer = GetParam();
    for (int i = 0; i < 72; ++i) {  // about a quarter of the turning circle
        Cruise(steer, 3.f);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(vc->steerInput(), steer);
    EXPECT_GT(Forward().x * steer, 0.3f);
    EXPECT_GT(rb->position().x * steer, 0.3f);
    EXPECT_GT(rb->position().z, 0.5f);
    // The visual front wheels turn the same way and the wheels spin.
    Transform* fl = car->transform().Find("WheelFL");
    Vector3 axle = fl->localRotation() * Vector3(1, 0, 0);  // spin leaves the axle alone
    float yaw = std::atan2(-axle.z, axle.x) * math::kRad2Deg;
    EXPECT_GT(yaw * steer, 20.f);
    Vector3 spoke = fl->localRotation() * Vector3(0, 1, 0);
    EXPECT_LT(spoke.y, 0.999f);  // it has rolled
    EXPECT_LT(fl->localPosition().y, vc->axleHeight);
}

INSTANTIATE_TEST_SUITE_P(Sides, Steering, ::testing::Values(-1.f, 1.f),
                         [](const auto& info) { return info.param < 0 ? "Left" : "Right"; });

TEST_F(Driving, SteeringMovesTowardTheAxisAtItsSpeed) {
    MakeCar();
    vc->SetInput(1, 0, false);
    Frames(12);  // 0.2 s at 2.5 units/s
    EXPECT_NEAR(vc->steerInput(), 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(vc->steerInput(), 1.f);
    EXPECT_NEAR(vc->steerAngle(), vc->maxSteerAngle, 0.1f);
}

// At walking pace with full lock the rear axle traces a circle of radius
// wheelbase / tan(lock), as in the kinematic bicycle model.
class TurningCircle : public Driving, public ::testing::WithParamInterface<CarSetup> {};

TEST_P(TurningCircle, MatchesTheBicycleModel) {
    MakeCar(GetParam());
    Seconds(0.5);
    for (int i = 0; i < 180; ++i) {  // into the circle
        Cruise(1.f, 1.5f);
        Frames(1);
    }
    std::vector<Vector3> samples;
    float turned = 0;
    Vector3 f0 = Forward();
    float prev = std::atan2(f0.x, f0.z);
    while (turned < 2.f * std::numbers::pi_v<float> && samples.size() < 6000) {
        Cruise(1.f, 1.5f);
        Frames(1);
        Vector3 f = Forward();
        float a = std::atan2(f.x, f.z);
        float d = a - prev;
        if (d > std::numbers::pi_v<float>) d -= 2.f * std::numbers::pi_v<float>;
        if (d < -std::numbers::pi_v<float>) d += 2.f * std::numbers::pi_v<float>;
        turned += d;
        prev = a;
        samples.push_back(RearAxle());
    }
    ASSERT_GE(turned, 2.f * std::numbers::pi_v<float>) << "did not complete a circle";
    Vector3 centre(0);
    for (Vector3 p : samples) centre += p;
    centre /= float(samples.size());
    float radius = 0;
    for (Vector3 p : samples) radius += glm::length(Vector3(p.x - centre.x, 0, p.z - centre.z));
    radius /= float(samples.size());
    float expected = GetParam().wheelbase / std::tan(GetParam().maxSteerAngle * math::kDeg2Rad);
    EXPECT_NEAR(radius, expected, 0.10f * expected);
}

INSTANTIATE_TEST_SUITE_P(Cars, TurningCircle,
                         ::testing::Values(CarSetup{2.6f, 35.f, 1.f}, CarSetup{3.0f, 28.f, 1.f},
                                           CarSetup{2.3f, 40.f, 0.8f}),
                         [](const auto& info) { return "Car" + std::to_string(info.index); });

// Braking hard from 50 km/h stops in v² / (2 μ g).
class Braking : public Driving, public ::testing::WithParamInterface<float> {};

TEST_P(Braking, StopsWithinTheGripDistance) {
    CarSetup setup;
    setup.tyreGrip = GetParam();
    MakeCar(setup);
    Seconds(2.0);
    const float v0 = 50.f / 3.6f;
    rb->setVelocity(Forward() * v0);
    Vector3 start = rb->position();
    vc->SetInput(0, -1, false);
    for (int i = 0; i < 600 && vc->speed() > 0.3f; ++i) Frames(1);
    vc->SetInput(0, 0, false);  // off the pedal once stopped, or it would reverse
    Seconds(1.0);
    float distance = glm::length(rb->position() - start);
    float expected = v0 * v0 / (2.f * GetParam() * kG);
    EXPECT_NEAR(distance, expected, 0.15f * expected);
    EXPECT_LT(std::fabs(vc->speed()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Grip, Braking, ::testing::Values(1.0f, 0.7f, 0.4f), [](const auto& info) {
    return "Mu" + std::to_string(int(info.param * 10)) + "Tenths";
});

// Off the pedal the engine and the tyres bring a parking-speed car to rest in
// a few metres, not a long coast: v² / (2 a) with a ≈ 2 m/s² in low gear.
TEST_F(Driving, ReleasingThePedalStopsWithinAFewMetres) {
    MakeCar();
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    while (vc->speed() < 5.f) Frames(1);
    const float z0 = rb->position().z;
    vc->SetInput(0, 0, false);
    Seconds(6.0);
    EXPECT_LT(std::fabs(vc->speed()), 0.01f);
    const float rolled = rb->position().z - z0;
    EXPECT_GT(rolled, 3.f);  // slows like a car, not like a wall
    EXPECT_LT(rolled, 8.f);
}

// Held down, the car settles at its own car-park top speed, either way.
TEST_F(Driving, FullThrottleSettlesAtTheTopSpeed) {
    MakeCar();
    vc->topSpeed = 8.f;
    vc->reverseTopSpeed = 3.f;
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    Seconds(8.0);
    EXPECT_NEAR(vc->speed(), 8.f, 0.6f);
    vc->SetInput(0, -1, false);
    Seconds(8.0);
    EXPECT_NEAR(vc->speed(), -3.f, 0.4f);
}

// The throttle opens gradually: a short tap from rest creeps the car a
// little, so a bay can be reached on purpose with keys or a screen pedal.
TEST_F(Driving, ATapOfThePedalCreepsTheCarALittle) {
    MakeCar();
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    Frames(18);  // 0.3 s
    vc->SetInput(0, 0, false);
    Seconds(3.0);
    const float moved = rb->position().z;
    EXPECT_GT(moved, 0.05f);
    EXPECT_LT(moved, 0.8f);
}

TEST_F(Driving, SettlesAtRestWithoutJitterSinkingOrBouncing) {
    MakeCar({}, 0.2f);
    Seconds(3.0);
    float y0 = rb->position().y;
    float lo = y0, hi = y0, fastest = 0;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        float y = rb->position().y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        fastest = std::max(fastest, glm::length(rb->velocity()));
    }
    EXPECT_LT(fastest, 0.01f);
    EXPECT_LT(hi - lo, 0.002f);
    EXPECT_GT(y0, -0.05f);  // on its wheels, not sunk onto the body
    EXPECT_NEAR(rb->position().x, 0.f, 0.01f);
    EXPECT_NEAR(rb->position().z, 0.f, 0.01f);
    EXPECT_EQ(vc->gear(), 0);
}

// Pushing on against the wall is one lasting contact, not an impact per step.
TEST_F(Driving, HittingAWallRaisesAnImpactPerNewContact) {
    GameObject* wall = engine.scene().CreateGameObject("Wall");
    wall->transform().setPosition({0, 1, 12});
    wall->AddComponent<BoxCollider>()->size = {10, 2, 1};
    MakeCar();
    std::vector<float> speeds;
    vc->impacts().Subscribe([&](float s, Vector3 p) {
        speeds.push_back(s);
        EXPECT_GT(p.z, 10.f);
    });
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    Seconds(4.0);
    ASSERT_GE(speeds.size(), 1u);
    EXPECT_LE(speeds.size(), 4u);  // the first hit and a bounce or two
    EXPECT_GT(speeds[0], 4.f);
    for (size_t i = 1; i < speeds.size(); ++i) EXPECT_LT(speeds[i], speeds[0] * 0.5f);
    EXPECT_LT(rb->position().z, 12.f);
}

// The body may go while the car drives: the controller's handle to it tests
// false, so the car stops pushing and reads nothing freed; a new body on the
// car is driven again.
TEST_F(Driving, RemovingTheBodyUnderARunningCarThenAddingOneBack) {
    MakeCar();
    vc->SetInput(0.3f, 1, false);
    Seconds(1.5);
    ASSERT_GT(vc->speed(), 2.f);
    car->RemoveComponent(rb);
    rb = nullptr;
    Seconds(1.0);
    EXPECT_EQ(vc->speed(), 0.f);

    rb = car->AddComponent<Rigidbody>();
    rb->mass = 1200.f;
    rb->centerOfMass = {0, 0.55f, 0};
    const Vector3 restart = rb->position();
    Seconds(2.0);
    EXPECT_GT(vc->speed(), 2.f);
    EXPECT_GT(glm::distance(rb->position(), restart), 2.f);
}

}  // namespace
}  // namespace cs
