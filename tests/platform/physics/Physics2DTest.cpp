/*
 * Checks the 2D queries (point, ray in the plane, ray through the depth) and the motion of a 2D
 * body. Colliders are flat shapes in x/y, and the z of their object serves as depth, with lower z
 * in front. The query tests never step the engine, so they also require that colliders can be
 * found as soon as they are created, moved or disabled. Only the last test runs frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace cs {
namespace {

class Flat : public ::testing::Test {
protected:
    Engine engine;
    // Built from the engine, so it must be declared after it; members are destroyed in reverse
    // order, which lets the world go first.
    PhysicsWorld physics{engine};

    // The size is the full width and height around the position: {4, 4} at the origin covers -2 to
    // 2 on both axes.
    GameObject* Button(const char* name, Vector3 pos, Vector2 size) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().setPosition(pos);
        go->AddComponent<BoxCollider2D>()->size = size;
        return go;
    }
    GameObject* Disc(const char* name, Vector3 pos, float radius) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().setPosition(pos);
        go->AddComponent<CircleCollider2D>()->radius = radius;
        return go;
    }
    // A miss becomes an empty name, so hits and misses can be compared in the same way.
    static std::string NameAt(Vector2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->gameObject().name() : "";
    }
};

TEST_F(Flat, PointHitsTopMostColliderByDepth) {
    Button("Back", {0, 0, 5}, {4, 4});
    Button("Front", {1, 0, 1}, {2, 2});
    Disc("Coin", {-1.5f, 1.5f, 0}, 0.5f);
    // Front covers x from 0 to 2, so the first point lies right on its left edge and the border
    // has to count as inside. The point (-1.9, 1.9) is about 0.57 from the coin's centre, just
    // beyond its radius of 0.5.
    struct Case {
        Vector2 p;
        const char* expect;
    } cases[] = {
        {{0, 0}, "Front"},        // both boxes: lower z wins
        {{1.9f, 0.9f}, "Front"},  // inside the front box's corner
        {{-1, -1}, "Back"},       // only the back box
        {{-1.5f, 1.5f}, "Coin"},  // circle in front of the back box
        {{-1.9f, 1.9f}, "Back"},  // outside the circle, inside the box corner
        {{5, 5}, ""},             // nothing
    };
    for (auto& c : cases) EXPECT_EQ(NameAt(c.p), c.expect) << c.p.x << "," << c.p.y;
}

TEST_F(Flat, ScaledAndRotatedBoxAndDisabledCollider) {
    GameObject* bar = Button("Bar", {0, 0, 0}, {1, 1});
    // The scaled bar spans x = -2 to 2 and y = -0.5 to 0.5. The quarter turn swaps the two, so 1.9
    // along x misses and 1.9 along y hits.
    bar->transform().setLocalScale({4, 1, 1});
    EXPECT_EQ(NameAt({1.9f, 0}), "Bar");
    bar->transform().setRotation(math::Euler(0, 0, 90));
    EXPECT_EQ(NameAt({1.9f, 0}), "");
    EXPECT_EQ(NameAt({0, 1.9f}), "Bar");
    bar->GetComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(NameAt({0, 1.9f}), "");
}

TEST_F(Flat, RayAlongThePlaneHitsNearestEdge) {
    Button("Wall", {5, 0, 0}, {1, 4});
    Disc("Ball", {10, 0, 0}, 1.f);
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    // The direction has length 2, yet the distance is in world units: from x = 20 to the ball's
    // edge at 11 is 9, not 4.5.
    hit = Physics2D::Raycast({20, 0}, {-2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_NEAR(hit.distance, 9.f, 1e-4f);
    // The wall's edge at 4.5 lies beyond the reach of 4. The next ray, at y = 3, passes above both
    // the wall's top at 2 and the ball's at 1.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.f));
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0}));
}

TEST_F(Flat, CameraRayMeetsNearestColliderAlongIt) {
    Button("Back", {0, 0, 5}, {4, 4});
    Button("Front", {0, 0, 1}, {2, 2});
    // A ray from a camera at z = -10 looking along +z, through (0.5, 0.5).
    RaycastHit2D hit = Physics2D::GetRayIntersection({0.5f, 0.5f, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Front");
    EXPECT_NEAR(hit.distance, 11.f, 1e-4f);
    // Outside Front, which ends at 1, but inside Back, which ends at 2, so the ray goes on to the
    // deeper one.
    hit = Physics2D::GetRayIntersection({1.5f, 1.5f, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Back");
    // The ray straight into the screen, flattened to x/y, is a point test.
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {0, 0}).collider->gameObject().name(), "Front");
}

TEST_F(Flat, BodyMovesByItsVelocity) {
    GameObject* go = engine.scene().CreateGameObject("Player");
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->velocity = {3, 0};
    rb->gravityScale = 0;
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    EXPECT_NEAR(go->transform().position().x, 3.f, 1e-3f);
    // The velocity is still 3 here, so the unchanged position shows that a static body ignores it.
    rb->bodyType = RigidbodyType2D::Static;
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    EXPECT_NEAR(go->transform().position().x, 3.f, 1e-3f);
}

}  // namespace
}  // namespace cs
