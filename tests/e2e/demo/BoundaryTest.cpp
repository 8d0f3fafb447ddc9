// The edge of the world: on the demo lot and in the level scene a car held at
// full throttle stays inside the barriers, and a car that gets out anyway or
// turns over is put back where it started.
#include <gtest/gtest.h>

#include "DemoFixture.h"
#include "level/CarRecovery.h"
#include "level/GameActivity.h"
#include "level/PlayerCarParking.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace cs::demo_test {
namespace {

struct Lot {
    const char* scene;
    float halfX, halfZ;  // metres to the barriers' inner faces, about the origin
};
void PrintTo(const Lot& lot, std::ostream* os) {
    *os << lot.scene;
}

class Boundary : public ::testing::TestWithParam<Lot> {
protected:
    DemoFixture f;
    GameObject* car = nullptr;
    CarRecovery* recovery = nullptr;
    Vector3 start{0};

    void SetUp() override {
        ASSERT_TRUE(f.LoadScene(GetParam().scene));
        f.Seconds(0.5);  // the level run places its car on start
        auto* parking = f.engine.scene().FindObjectOfType<PlayerCarParking>();
        ASSERT_NE(parking, nullptr);
        car = &parking->gameObject();
        recovery = f.engine.scene().FindObjectOfType<CarRecovery>();
        ASSERT_NE(recovery, nullptr);
        start = car->transform().position();
    }
    void TearDown() override { Input::SetAxis("Vertical", 0.f); }
    bool OnTheLot() const {
        Vector3 p = car->transform().position();
        return std::fabs(p.x) < GetParam().halfX && std::fabs(p.z) < GetParam().halfZ &&
               p.y > -0.5f;
    }
};

TEST_P(Boundary, FullThrottleFor20SecondsStaysInside) {
    Input::SetAxis("Vertical", 1.f);
    for (int second = 0; second < 20; ++second) {
        f.Seconds(1.0);
        ASSERT_TRUE(OnTheLot()) << "after " << second + 1 << " s at "
                                << car->transform().position().x << ", "
                                << car->transform().position().z;
    }
    EXPECT_GT(glm::distance(car->transform().position(), start), 10.f) << "it did drive";
    EXPECT_EQ(recovery->resets(), 0) << "the barriers held it, not the rescue";
}

TEST_P(Boundary, ACarOutsideOrOnItsRoofIsPutBackAtItsStart) {
    auto* rb = car->GetComponent<Rigidbody>();
    car->transform().setPosition({GetParam().halfX + 20.f, 5.f, 0.f});  // dropped outside
    f.Seconds(0.1);
    EXPECT_EQ(recovery->resets(), 1);
    EXPECT_LT(glm::distance(car->transform().position(), start), 0.2f);

    car->transform().SetPositionAndRotation(start + Vector3(0, 1.5f, 0), math::Euler(0, 0, 180));
    f.Seconds(0.5);
    EXPECT_EQ(recovery->resets(), 1) << "a moment on its roof is not yet a reset";
    f.Seconds(2.5);
    EXPECT_EQ(recovery->resets(), 2);
    f.Seconds(1.0);
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_LT(glm::length(rb->velocity()), 0.1f);
    EXPECT_TRUE(OnTheLot());
}

INSTANTIATE_TEST_SUITE_P(Scenes, Boundary,
                         ::testing::Values(Lot{"Demo", 27.7f, 24.7f}, Lot{"Level1", 40.7f, 40.7f}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace cs::demo_test
