// Hits through the real physics: one collision costs one health however many
// wall pieces and car boxes touch in it, a new collision after the grace
// costs again, and a counted hit flashes the screen's edge and jolts the
// chase view (never the cockpit view).
#include <algorithm>
#include <cmath>

#include "LevelFixture.h"
#include "level/PlayerCarParking.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCameraController.h"

namespace cs::test {
namespace {

class CarHitTest : public LevelFixture {
protected:
    // A solid box standing in the level, centred at `at` (metres).
    GameObject* Block(const char* name, Vector3 at, Vector3 size, const char* tag = "Break") {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->setTag(tag);
        go->transform().setPosition(at);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    Rigidbody* body() { return car()->GetComponent<Rigidbody>(); }
    // Holds the car at velocity v (m/s), straight, for s seconds: a driver
    // steering into whatever it touches.
    void Drive(Vector3 v, double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            body()->setVelocity(v);
            body()->setAngularVelocity({0, 0, 0});
            Frame();
        }
    }
    VehicleCameraController* camera() {
        return Camera::main()->GetComponent<VehicleCameraController>();
    }
};

// Two wall pieces meet at z = 0 on the car's right; the car, pressed against
// them, slides 12 m along the first and over the joint along the second.
// Both of its boxes touch both pieces on the way.
TEST_F(CarHitTest, AScrapeAlongAWallJointIsOneHit) {
    struct Case {
        const char* tag;
        int health, alerts;
    } cases[] = {{"Break", 2, 1}, {"Untagged", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Play(3);
        Block("PieceA", {2.0f, 0, -5}, {0.4f, 4, 10}, c.tag);
        Block("PieceB", {2.0f, 0, 5}, {0.4f, 4, 10}, c.tag);
        PlaceCar({0.25f, 0, -6});
        Drive({0.5f, 0, 4}, 3);
        EXPECT_GT(car()->transform().position().z, 4.f) << "the whole car passed the joint";
        EXPECT_NEAR(car()->transform().position().x, 0.3f, 0.1f) << "it stayed on the wall";
        EXPECT_EQ(run()->health, c.health);
        EXPECT_EQ(effectsPlaying(), c.alerts);
    }
}

// Still scraping along the wall two seconds on, the car knocks a cone
// standing in its way: a thing of its own, so a crash of its own.
TEST_F(CarHitTest, AConeKnockedWhileScrapingAWallIsAHitOfItsOwn) {
    Play(3);
    Block("Wall", {2.0f, 0, 0}, {0.4f, 4, 20});
    GameObject* cone = Block("Cone", {0.9f, 0, 5}, {0.36f, 0.72f, 0.36f});
    auto* rb = cone->AddComponent<Rigidbody>();
    rb->mass = 4;
    rb->useGravity = false;
    PlaceCar({0.25f, 0, -6});
    Drive({0.5f, 0, 4}, 3);
    EXPECT_GT(cone->transform().position().z, 5.5f) << "the cone was knocked";
    EXPECT_EQ(run()->health, 1);
    EXPECT_EQ(effectsPlaying(), 2);
}

// Backing at 3.7 m/s into the corner of the back wall and a side wall, and
// holding on: both boxes meet the side wall, then the rear box the back
// wall, within a tenth of a second.
TEST_F(CarHitTest, AReverseIntoACornerIsOneHit) {
    Play(3);
    Block("Side", {2.0f, 0, -17}, {0.4f, 4, 6});
    PlaceCar({0.28f, 0, -16.7f});
    Drive({1.0f, 0, -3.7f}, 0.3);
    EXPECT_GT(car()->transform().position().x, 0.29f) << "on the side wall";
    EXPECT_LT(car()->transform().position().z, -16.85f) << "on the back wall";
    Seconds(1.2);
    EXPECT_EQ(run()->health, 2);
    EXPECT_EQ(effectsPlaying(), 1);
}

// The car backs into the wall, pulls 0.9 m away, waits, and backs in again:
// the second crash is part of the first within the grace, a hit of its own
// after it.
TEST_F(CarHitTest, ASecondCrashCountsOnlyAfterTheGrace) {
    struct Case {
        double wait;  // s from the first hit to backing in again
        int health;
    } cases[] = {{0.4, 2}, {PlayerCarParking::kHitGrace + 0.2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        Play(3);
        PlaceCar({0, 0, -16.5f});
        int frames = 0;
        for (; run()->health == 3 && frames < 120; ++frames) Drive({0, 0, -5}, kFrame);
        ASSERT_EQ(run()->health, 2) << "the first crash";
        Drive({0, 0, 3}, 0.3);
        Drive({0, 0, 0}, c.wait - 0.3);
        Drive({0, 0, -6}, 0.5);
        EXPECT_EQ(run()->health, c.health);
    }
}

// The car, nose a couple of centimetres from the wall and the view settled
// behind it, drives into it: the hit barely moves the car, so what moves the
// chase view is the jolt.
TEST_F(CarHitTest, ACountedHitFlashesTheEdgeAndJoltsOnlyTheChaseView) {
    for (int view : {VehicleCameraController::Chase, VehicleCameraController::Cockpit}) {
        SCOPED_TRACE(view);
        Play(3);
        camera()->SetView(view);
        EXPECT_FALSE(level.hitFlash->gameObject().activeSelf()) << "hidden until a hit";
        PlaceCar({0, 0, -16.88f}, 180);
        Drive({0, 0, 0}, 3);
        const Vector3 settled = Camera::main()->transform().position();
        for (int frames = 0; run()->health == 3 && frames < 10; ++frames) Drive({0, 0, -5}, kFrame);
        ASSERT_EQ(run()->health, 2);
        EXPECT_TRUE(level.hitFlash->gameObject().activeSelf());
        const float bright = level.hitFlash->color().a;
        EXPECT_GT(bright, 0.5f);
        float moved = 0;
        for (int i = 0; i < 10; ++i) {
            Drive({0, 0, 0}, kFrame);
            const Vector3 at = Camera::main()->transform().position();
            moved = std::max(moved, glm::length(at - settled));
            if (view == VehicleCameraController::Cockpit) {
                EXPECT_LT(glm::length(at - camera()->fixedTarget->position()), 1e-5f)
                    << "the driver's eyes stay put";
            }
        }
        EXPECT_LT(level.hitFlash->color().a, bright) << "fading";
        if (view == VehicleCameraController::Chase) {
            EXPECT_GT(moved, 0.03f);
            EXPECT_LT(moved, 0.2f) << "a small jolt";
        }
        Seconds(GameActivity::kHitFlashSeconds + 0.1);
        EXPECT_FALSE(level.hitFlash->gameObject().activeSelf());
        EXPECT_FALSE(camera()->shaking());
    }
}

}  // namespace
}  // namespace cs::test
