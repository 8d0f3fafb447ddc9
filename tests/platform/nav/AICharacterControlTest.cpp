// The AI character controller on a navigation mesh built from a small scene's
// static colliders: a 10 m floor with a wall across the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/nav/AICharacterControl.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cs::test {
namespace {

constexpr float kStopped = 0.05f;  // metres across the floor: "at" the target
// The mesh's surface sits up to one cell height above the floor it covers.
constexpr float kSurface = NavMeshSettings{}.cellHeight + 0.01f;

// Distance in the floor plane. Height is left out because a walker stands on the mesh's surface,
// which can lie slightly above the floor.
float Across(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}
constexpr float kRadius = NavMeshSettings{}.agentRadius;

// The scene and the helpers the walking tests share. The physics world is built on the engine, so
// it is declared after it and destroyed before it.
class NavFixture : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics{engine};

    GameObject* Box(const char* name, Vector3 centre, Vector3 size) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().setPosition(centre);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    GameObject* Point(const char* name, Vector3 at, float yaw = 0) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().setPosition(at);
        go->transform().setRotation(math::Euler(0, yaw, 0));
        return go;
    }
    void SetUp() override {
        // The floor's top is at y = 0 (centre -0.5 plus half of 1) and it reaches 5 m each way.
        // The wall ends at x = 3 on either side, which leaves a 2 m gap to walk through.
        Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        Box("Wall", {0, 0.75f, 0}, {6, 1.5f, 1});  // across x -3 ... 3, z -0.5 ... 0.5
    }
    AICharacterControl* Walker(Vector3 at) {
        GameObject* go = engine.scene().CreateGameObject("Walker");
        go->transform().setPosition(at);
        return go->AddComponent<AICharacterControl>();
    }
    // Steps until the walker arrives (or `seconds` run out); the widest |x| it passed.
    float WalkFor(AICharacterControl& a, double seconds) {
        float widest = 0;
        // At most 60 steps for each second, so 20 seconds allow 1200. arrived() is tested before
        // the first step, so after a target has moved the caller must step once itself or the loop
        // may end immediately.
        for (int i = 0; i < int(seconds * 60) && !a.arrived(); ++i) {
            engine.Step(1.0 / 60);
            widest = std::max(widest, std::fabs(a.transform().position().x));
        }
        return widest;
    }
};

TEST_F(NavFixture, WalksRoundTheWallAndStopsAtTheTarget) {
    GameObject* target = Point("Target", {0, 0, 3}, 90);
    AICharacterControl* a = Walker({0, 0, -3});
    a->SetTarget(&target->transform());
    const float widest = WalkFor(*a, 20);
    ASSERT_TRUE(a->arrived());
    // The walker's centre has to keep its radius away from the wall's end at x = 3; the 0.1 is
    // tolerance. A path through the wall would stay near x = 0.
    EXPECT_GT(widest, 3.f + kRadius - 0.1f) << "went round the wall's end, not through it";
    EXPECT_LT(Across(a->transform().position(), target->transform().position()), kStopped);
    EXPECT_NEAR(a->transform().position().y, 0.f, kSurface);
    // It stays, and turns to the target's heading (+x).
    const Vector3 there = a->transform().position();
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
    EXPECT_LT(glm::distance(a->transform().position(), there), 1e-4f);
    // A dot product above 0.999 means within about 2.6 degrees of +x, the heading of the target's
    // 90 degree yaw.
    EXPECT_GT(glm::dot(a->transform().forward(), Vector3(1, 0, 0)), 0.999f);
    EXPECT_NEAR(a->transform().up().y, 1.f, 1e-4f) << "upright";
}

TEST_F(NavFixture, WalkingTurnsSmoothlyAtTheTurnSpeed) {
    GameObject* target = Point("Target", {4, 0, -3});
    AICharacterControl* a = Walker({-4, 0, -3});  // facing +z, target along +x
    a->turnSpeed = 180;
    a->SetTarget(&target->transform());
    // The walker starts unrotated, so the first difference is measured from 0. At 180 degrees a
    // second a frame turns 3 degrees and the quarter turn takes 30 of the 60 frames. The target is
    // 8 m off, so the walker is still under way when the yaw is read.
    float yaw = 0, largestTurn = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0 / 60);
        const float now = a->transform().eulerAngles().y;
        largestTurn = std::max(largestTurn, std::fabs(now - yaw));
        yaw = now;
    }
    EXPECT_NEAR(largestTurn, 180.f / 60, 0.01f) << "each frame turns turnSpeed x dt, no more";
    EXPECT_NEAR(yaw, 90.f, 0.01f) << "and ends facing the way it walks";
}

TEST_F(NavFixture, TargetOffTheMeshIsWalkedToItsNearestReachablePoint) {
    // The floor ends at x = 5 and the mesh one radius before it. The target in the wall has z =
    // 0.1, so it is 0.4 m from the +z face and 0.6 m from the other; the walk should end on the +z
    // side, one radius off the face.
    struct Case {
        const char* what;
        Vector3 target;
        Vector3 nearest;  // where the walk ends, within kNear
    } cases[] = {
        {"beyond the floor's edge", {8, 0, 3}, {5 - kRadius, 0, 3}},
        {"inside the wall", {0, 0.2f, 0.1f}, {0, 0, 0.5f + kRadius}},
    };
    constexpr float kNear = 0.15f;  // metres: the mesh's sampling and edge rounding
    for (const Case& c : cases) {
        GameObject* target = Point("Target", c.target);
        AICharacterControl* a = Walker({0, 0, 3});
        a->SetTarget(&target->transform());
        WalkFor(*a, 20);
        // Arriving means reaching the end of the possible path, even where the target itself
        // cannot be reached.
        EXPECT_TRUE(a->arrived()) << c.what;
        EXPECT_LT(Across(a->transform().position(), c.nearest), kNear)
            << c.what << ": at " << a->transform().position().x << ", "
            << a->transform().position().z;
    }
}

TEST_F(NavFixture, FollowsATargetThatMoves) {
    GameObject* target = Point("Target", {-4, 0, 3});
    AICharacterControl* a = Walker({-4, 0, 2});
    a->SetTarget(&target->transform());
    WalkFor(*a, 5);
    ASSERT_TRUE(a->arrived());
    // Only the target's transform changes and SetTarget is not called again: the controller has to
    // notice the move itself.
    target->transform().setPosition({4, 0, 3});
    // One step lets the controller see the new position. Without it arrived() could still be true
    // and WalkFor would return without walking.
    engine.Step(1.0 / 60);
    EXPECT_FALSE(a->arrived());
    WalkFor(*a, 10);
    EXPECT_LT(Across(a->transform().position(), target->transform().position()), kStopped);
}

// The mesh costs tens of milliseconds: a scene's first frame must not wait for
// walkers that stand still, and several walkers share one build.
TEST_F(NavFixture, MeshIsBuiltOnceWhenAWalkerFirstHasATarget) {
    LogSink log;
    // Counts mesh builds by their log line, so the wording of that message is part of what this
    // test relies on.
    auto builds = [&] {
        return std::count_if(log.Lines().begin(), log.Lines().end(), [](const LogSink::Line& l) {
            return l.text.starts_with("NAV: navigation mesh of ");
        });
    };
    AICharacterControl* a = Walker({-2, 0, -3});
    AICharacterControl* b = Walker({2, 0, -3});
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(builds(), 0) << "built before anyone had somewhere to walk";

    GameObject* near = Point("Near", {-2, 0, -1});
    GameObject* far = Point("Far", {2, 0, 3});
    a->SetTarget(&near->transform());
    // One step with one target is enough to trigger the build, which happens within that frame.
    engine.Step(1.0 / 60);
    EXPECT_EQ(builds(), 1);
    b->SetTarget(&far->transform());
    a->SetTarget(&far->transform());
    // 30 steps at 1.4 m/s cover up to 0.7 m, so the 0.5 m limits below leave some slack.
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(builds(), 1) << "a second walker and a new target use the same mesh";
    // Half a second at 1.4 m/s: both are on their way.
    EXPECT_GT(Across(a->transform().position(), {-2, 0, -3}), 0.5f);
    EXPECT_GT(Across(b->transform().position(), {2, 0, -3}), 0.5f);
}

TEST(NavMeshTest, SceneWithoutCollidersLogsAndTheWalkerStays) {
    Engine engine;
    PhysicsWorld physics{engine};
    LogSink log;
    GameObject* target = engine.scene().CreateGameObject("Target");
    target->transform().setPosition({3, 0, 0});
    GameObject* go = engine.scene().CreateGameObject("Walker");
    auto* a = go->AddComponent<AICharacterControl>();
    // The target is needed: without one no mesh would be asked for and neither message would
    // appear.
    a->SetTarget(&target->transform());
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
    // Compared exactly, because a walker without a mesh must not be moved at all, not even by a
    // rounding error.
    EXPECT_EQ(go->transform().position(), Vector3(0));
    EXPECT_TRUE(log.Contains("NAV: navigation mesh not built"));
    EXPECT_TRUE(log.Contains("NAV: Walker: no navigation mesh, the character stays"));
}

}  // namespace
}  // namespace cs::test
