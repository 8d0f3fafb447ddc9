// The obstacle rule over the shipped levels: every solid thing a car's body
// can touch (walls, kerbs, barriers and the lot's own edge, cones, posts,
// trees, parked cars, garage walls) carries the tag "Break" and costs health
// when hit. What carries none is out of every car's reach and looks it: the
// ground it drives on and the bays' sign boards overhead.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRun.h"
#include "level/GameActivity.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {
namespace {

constexpr float kGroundTop = 0.05f;  // m: a collider ending this low is the ground
constexpr float kCarReach = 2.0f;    // m: no car's body reaches higher (checked below)
constexpr int kLevels = 30;
constexpr int kCars = 5;

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool IsPartOf(const GameObject& go, const GameObject& root) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Runs the frames of the run's level that place its car.
GameObject* Start(GameRun& rig) {
    if (!rig.started()) return nullptr;
    for (int i = 0; i < 3; ++i) rig.engine().Step(1.0 / 60);
    return GameActivity::Instance ? GameActivity::Instance->car() : nullptr;
}

TEST(ShippedObstacles, EverySolidThingACarCanTouchCostsHealth) {
    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameRun rig({.level = level, .car = 0});
        const GameObject* car = Start(rig);
        ASSERT_NE(car, nullptr);
        int obstacles = 0;
        for (const Collider* c : rig.engine().scene().FindObjectsOfType<Collider>()) {
            if (c->isTrigger || !c->isActiveAndEnabled() || IsPartOf(c->gameObject(), *car))
                continue;
            const Bounds b = c->bounds();
            if (b.max().y <= kGroundTop || b.min().y >= kCarReach) continue;
            EXPECT_TRUE(c->gameObject().CompareTag("Break"))
                << PathOf(c->gameObject()) << " is solid within a car's reach but costs nothing";
            ++obstacles;
        }
        EXPECT_GE(obstacles, 4) << "the lot's edge at least";
    }
}

TEST(ShippedObstacles, NoCarReachesAboveTheRulesHeight) {
    for (int id = 0; id < kCars; ++id) {
        SCOPED_TRACE("car " + std::to_string(id));
        GameRun rig({.level = 1, .car = id});
        const GameObject* car = Start(rig);
        ASSERT_NE(car, nullptr);
        for (const Collider* c : car->GetComponentsInChildren<Collider>()) {
            if (c->isTrigger) continue;
            EXPECT_LT(c->bounds().max().y, kCarReach) << PathOf(c->gameObject());
        }
    }
}

// Level 1 is an open lot: the car is put 3 m short of its north edge and
// hits it at 10 m/s.
TEST(ShippedObstacles, ACrashIntoTheLotsEdgeCostsOneHealth) {
    GameRun rig({.level = 1, .car = 0});
    GameObject* car = Start(rig);
    ASSERT_NE(car, nullptr);
    const int health = GameActivity::Instance->health;
    car->transform().setPosition({0, car->transform().position().y, 35.5f});
    car->GetComponent<Rigidbody>()->setVelocity({0, 0, 10});
    for (int i = 0; i < 90; ++i) rig.engine().Step(1.0 / 60);
    EXPECT_GT(car->transform().position().z, 37.f) << "it reached the edge";
    EXPECT_EQ(GameActivity::Instance->health, health - 1);
}

}  // namespace
}  // namespace cs
