// What the car shows and sounds like as it drives: its lamps, its body on
// the springs and its tyres, read from a real car on the driving model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBodyMotion.h"
#include "platform/vehicle/VehicleContactAudio.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleLights.h"

namespace cs {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class CarShows : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics{engine};
    GameObject* car = nullptr;
    Rigidbody* rb = nullptr;
    VehicleController* vc = nullptr;
    Transform* bodywork = nullptr;

    void SetUp() override {
        GameObject* ground = engine.scene().CreateGameObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {600, 1, 600};
    }
    // A car with its lamps and body as the templates have them; `visuals`
    // false leaves out the components that only show.
    void MakeCar(bool visuals = true) {
        car = engine.scene().CreateGameObject("Car");
        car->transform().setPosition({0, 0.05f, 0});
        rb = car->AddComponent<Rigidbody>();
        rb->mass = 1200.f;
        rb->centerOfMass = {0, 0.55f, 0};
        auto* box = car->AddComponent<BoxCollider>();
        box->size = {1.7f, 0.9f, 4.f};
        box->center = {0, 0.85f, 0};
        vc = car->AddComponent<VehicleController>();
        vc->useInput = false;
        vc->axleHeight = 0.55f;
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
            engine.scene().CreateGameObject(name, &car->transform());
        bodywork = &engine.scene().CreateGameObject("Bodywork", &car->transform())->transform();
        for (const char* name : {"BrakeLights", "ReverseLights"})
            engine.scene().CreateGameObject(name, bodywork);
        if (!visuals) return;
        car->AddComponent<VehicleLights>();
        car->AddComponent<VehicleBodyMotion>();
        car->AddComponent<VehicleContactAudio>();
    }
    void Seconds(double s) {
        for (int i = 0, n = int(s / kFrame + 0.5); i < n; ++i) engine.Step(kFrame);
    }
    bool Shown(const char* path) const {
        return car->transform().Find(path)->gameObject().activeSelf();
    }
};

// The lamps follow the driver's pedal and the gear: brake lamps only while
// the pedal slows the car (not while the car is held at a standstill or
// engine-brakes), reverse lamps while reverse is in or the car rolls back.
TEST_F(CarShows, LampsFollowThePedalsAndTheGear) {
    struct Step {
        float throttle;
        double seconds;
    };
    const struct {
        const char* what;
        std::vector<Step> drive;
        VehicleLights::Lamps lit;
    } cases[] = {
        {"standing", {{0, 1}}, {false, false}},
        {"driving on", {{1, 2}}, {false, false}},
        {"braking", {{1, 2}, {-1, 0.2}}, {true, false}},
        {"coasting in gear", {{1, 2}, {0, 0.3}}, {false, false}},
        {"held back until it reverses", {{1, 2}, {-1, 4}}, {false, true}},
        {"braking while rolling back", {{-1, 2}, {1, 0.1}}, {true, true}},
        {"stopped after reversing", {{-1, 2}, {0, 5}}, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (car) engine.scene().Destroy(car);
        Seconds(kFrame);
        MakeCar();
        Seconds(0.5);  // settle on the springs
        for (const Step& s : c.drive) {
            vc->SetInput(0, s.throttle, false);
            Seconds(s.seconds);
        }
        const auto* lights = car->GetComponent<VehicleLights>();
        EXPECT_EQ(lights->lit().brake, c.lit.brake) << "speed " << vc->speed();
        EXPECT_EQ(lights->lit().reverse, c.lit.reverse) << "gear " << vc->gear();
        EXPECT_EQ(Shown("Bodywork/BrakeLights"), c.lit.brake);
        EXPECT_EQ(Shown("Bodywork/ReverseLights"), c.lit.reverse);
    }
}

// Braking dips the nose, a right turn leans the body out to the left, both
// by a few degrees at most, and the body comes back level once the car is
// still. The colliders and the driving never see it: the same drive without
// the body's motion ends in exactly the same place.
TEST_F(CarShows, TheBodyPitchesUnderBrakingRollsInATurnAndSettles) {
    MakeCar();
    const auto* motion = car->GetComponent<VehicleBodyMotion>();
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    Seconds(2.5);
    vc->SetInput(0, -1, false);
    float deepest = 0;
    for (int i = 0; i < 30; ++i) {
        Seconds(kFrame);
        deepest = std::max(deepest, motion->pitch());
        EXPECT_LE(std::fabs(motion->pitch()), motion->maxAngle + 1e-4f);
    }
    EXPECT_GT(deepest, 1.f);
    EXPECT_LT((bodywork->localRotation() * Vector3(0, 0, 1)).y, 0.f) << "the nose goes down";

    vc->SetInput(1, 0.6f, false);
    Seconds(3);
    EXPECT_GT(motion->roll(), 0.5f);
    EXPECT_LT((bodywork->localRotation() * Vector3(0, 1, 0)).x, 0.f) << "the roof leans left";
    // The tilt is about a point in the body, not the car's origin at the ground.
    const Vector3 pivot(0, motion->pivotHeight, 0);
    EXPECT_LT(glm::length(bodywork->localPosition() + bodywork->localRotation() * pivot - pivot),
              1e-4f);

    vc->SetInput(0, 0, false);
    Seconds(6);
    EXPECT_LT(std::fabs(motion->pitch()), 0.05f);
    EXPECT_LT(std::fabs(motion->roll()), 0.05f);
    const Vector3 withMotion = rb->position();

    engine.scene().Destroy(car);
    Seconds(kFrame);
    MakeCar(false);
    Seconds(0.5);
    vc->SetInput(0, 1, false);
    Seconds(2.5);
    vc->SetInput(0, -1, false);
    Seconds(30 * kFrame);
    vc->SetInput(1, 0.6f, false);
    Seconds(3);
    vc->SetInput(0, 0, false);
    Seconds(6);
    EXPECT_EQ(rb->position(), withMotion);
}

// The tyres squeal past a sideways slide of squealSlip or a braking of
// squealDecel, and not at or below either.
TEST(TyreSqueal, StartsAboveASlideOrADecelerationAndNotBelow) {
    VehicleContactAudio a;  // squealSlip 1.5 to 4 m/s, squealDecel 6 to 9 m/s²
    const struct {
        float slip, decel, level;
    } cases[] = {
        {0, 0, 0},       {1.5f, 0, 0}, {1.4f, 5.9f, 0}, {0, 6, 0},     {2.75f, 0, 0.5f},
        {0, 7.5f, 0.5f}, {4, 0, 1},    {0, 9, 1},       {2.75f, 9, 1}, {20, 40, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(a.SquealLevel(c.slip, c.decel), c.level, 1e-4f)
            << "slip " << c.slip << " m/s, decel " << c.decel << " m/s²";
}

// On the road: a stamp on the brakes squeals, a gentle stop and a parking
// turn at full lock do not.
TEST_F(CarShows, HardBrakingSquealsAndParkingDoesNot) {
    const struct {
        const char* what;
        float steer, throttle;
        bool squeals;
    } cases[] = {
        {"full brake", 0, -1, true},
        {"gentle stop", 0, -0.1f, false},
        {"parking turn", 1, 0.1f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (car) engine.scene().Destroy(car);
        Seconds(kFrame);
        MakeCar();
        Seconds(0.5);
        vc->SetInput(0, c.throttle < 0 ? 1.f : c.throttle, false);
        Seconds(c.throttle < 0 ? 2.5 : 3.0);
        vc->SetInput(c.steer, c.throttle, false);
        float loudest = 0;
        for (int i = 0; i < 120; ++i) {
            Seconds(kFrame);
            loudest = std::max(loudest, car->GetComponent<VehicleContactAudio>()->squealLevel());
        }
        EXPECT_EQ(loudest > 0, c.squeals) << loudest;
    }
}

// Along a wall: the body scrapes while it slides on it, and falls quiet
// once the car stands still against it. A soft touch bumps, a graze
// under bumpSpeed does not.
TEST_F(CarShows, TheBodyScrapesWhileItSlidesAlongAWall) {
    GameObject* wall = engine.scene().CreateGameObject("Wall");
    wall->transform().setPosition({1.15f, 1, 0});
    wall->AddComponent<BoxCollider>()->size = {0.2f, 2, 60};
    MakeCar();
    const auto* sound = car->GetComponent<VehicleContactAudio>();
    Seconds(0.5);
    EXPECT_EQ(sound->touching(), 0);
    vc->SetInput(0.25f, 0.5f, false);
    float loudest = 0;
    bool touched = false;
    for (int i = 0; i < 240; ++i) {
        Seconds(kFrame);
        loudest = std::max(loudest, sound->scrapeLevel());
        touched = touched || sound->touching() > 0;
    }
    EXPECT_TRUE(touched) << "the car reached the wall";
    EXPECT_GT(loudest, 0.f);
    vc->SetInput(0.25f, 0, false);
    Seconds(4);
    EXPECT_LT(std::fabs(vc->speed()), 0.1f);
    EXPECT_EQ(sound->scrapeLevel(), 0.f) << "touching " << sound->touching();

    const VehicleContactAudio a;  // bumpSpeed 0.4 m/s
    EXPECT_EQ(a.BumpLevel(0.4f), 0.f);
    EXPECT_GT(a.BumpLevel(0.5f), 0.f);
    EXPECT_EQ(a.BumpLevel(a.fullBumpSpeed), 1.f);
}

}  // namespace
}  // namespace cs
