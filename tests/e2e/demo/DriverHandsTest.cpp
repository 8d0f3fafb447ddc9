// The driver of every car holds the steering wheel with both hands: the hand
// IK keeps each hand on its grip as the wheel turns, elbows bending down and
// out, and the driver's arms add nothing to the car's physics.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "level/SteeringWheel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace cs::demo_test {
namespace {

constexpr float kOnGrip = 0.01f;  // metres from hand to grip

const char* const kCars[] = {"Hatchback", "Saloon", "Suv", "Pickup", "SportsCar"};

class DriverHands : public ::testing::TestWithParam<const char*> {};

TEST_P(DriverHands, StayOnTheGripsFromLockToLock) {
    DemoFixture f;
    f.AddGround();
    GameObject* car = f.SpawnCar(GetParam());
    ASSERT_TRUE(car);
    auto* vc = car->GetComponent<VehicleController>();
    auto* wheel = car->GetComponentInChildren<SteeringWheel>();
    auto* driver = car->GetComponentInChildren<Animator>();
    ASSERT_TRUE(vc && wheel && driver);
    vc->useInput = false;
    Transform& body = driver->transform();
    for (float steer : {0.f, -1.f, 1.f}) {
        SCOPED_TRACE(steer);
        vc->SetInput(steer, 0, true);
        f.Seconds(1.0);
        const std::pair<Transform*, Transform*> hands[] = {
            {driver->leftHand.get(), wheel->leftHandObj.get()},
            {driver->rightHand.get(), wheel->rightHandObj.get()}};
        for (auto [hand, grip] : hands) {
            ASSERT_TRUE(hand && grip);
            EXPECT_LT(glm::distance(hand->position(), grip->position()), kOnGrip)
                << hand->gameObject().name();
            // The elbow sits below the shoulder-to-hand line and out from the body.
            const Vector3 s = body.InverseTransformPoint(hand->parent()->parent()->position());
            const Vector3 e = body.InverseTransformPoint(hand->parent()->position());
            const Vector3 h = body.InverseTransformPoint(hand->position());
            const Vector3 dir = glm::normalize(h - s);
            const Vector3 off = (e - s) - glm::dot(e - s, dir) * dir;
            EXPECT_LT(off.y, 0.f) << hand->gameObject().name() << ": elbow down";
            EXPECT_GT(s.x < 0 ? -off.x : off.x, 0.f) << hand->gameObject().name() << ": elbow out";
        }
    }
}

TEST_P(DriverHands, TheDriverHasNoCollidersOrBodies) {
    DemoFixture f;
    GameObject* car = f.SpawnCar(GetParam());
    ASSERT_TRUE(car);
    GameObject& driver = car->GetComponentInChildren<Animator>()->gameObject();
    EXPECT_TRUE(driver.GetComponentsInChildren<Collider>().empty());
    EXPECT_TRUE(driver.GetComponentsInChildren<Rigidbody>().empty());
}

INSTANTIATE_TEST_SUITE_P(Cars, DriverHands, ::testing::ValuesIn(kCars));

}  // namespace
}  // namespace cs::demo_test
