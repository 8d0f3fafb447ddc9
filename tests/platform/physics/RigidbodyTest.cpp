#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace cs::test {
namespace {

using Bodies = PhysicsFixture;

// Each shape dropped from 3 m comes to rest with its lowest point on the ground.
struct DropCase {
    const char* name;
    float restHeight;  // of the object's origin
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DropShapes : public PhysicsFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropShapes, ComesToRestOnTheGround) {
    Ground();
    GameObject* go = scene().CreateGameObject(GetParam().name);
    go->transform().setPosition({0, 3, 0});
    std::string shape = GetParam().name;
    if (shape == "box") go->AddComponent<BoxCollider>()->size = {1, 1, 1};
    if (shape == "sphere") go->AddComponent<SphereCollider>()->radius = 0.4f;
    if (shape == "capsule") {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = 0.3f;
        c->height = 1.6f;
        c->direction = 0;  // lying along x
    }
    Rigidbody* rb = Body(go, 2.f);
    Seconds(4.0);
    EXPECT_NEAR(rb->position().y, GetParam().restHeight, 0.03f);
    EXPECT_LT(glm::length(rb->velocity()), 0.01f);
    EXPECT_NEAR(go->transform().position().y, GetParam().restHeight, 0.03f);  // written back
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropShapes,
                         ::testing::Values(DropCase{"box", 0.5f}, DropCase{"sphere", 0.4f},
                                           DropCase{"capsule", 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, StaticTriangleMeshHoldsABody) {
    GameObject* floor = scene().CreateGameObject("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh(
        {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    GameObject* box = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    Seconds(3.0);
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
}

TEST_F(Bodies, BrokenMeshIsReportedAndIgnored) {
    LogSink sink;
    Log::SetEchoToStderr(false);
    GameObject* floor = scene().CreateGameObject("Floor");
    floor->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    GameObject* box = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    Seconds(1.0);
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(sink.Contains("/Floor"));
    EXPECT_EQ(sink.Lines().size(), 1u);  // once, not every step
    EXPECT_TRUE(sink.Contains("MeshCollider"));
    EXPECT_LT(rb->position().y, -1.f);  // fell through: no floor was made
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBody) {
    Ground();
    GameObject* box = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    Frames(30);
    box->transform().setPosition({5, 0.5f, -3});
    Frames(2);
    EXPECT_NEAR(rb->position().x, 5.f, 0.01f);
    EXPECT_NEAR(rb->position().z, -3.f, 0.01f);
}

// A body marked as placed at rest sleeps from its first step, where one
// without the mark settles awake; a body thrown at it wakes it and moves it.
TEST_F(Bodies, ABodyPlacedAtRestSleepsUntilSomethingTouchesIt) {
    Ground();
    auto place = [&](const char* name, float x, bool asleep) {
        GameObject* go = Box(name, {x, 0.5f, 0}, {1, 1, 1});
        go->SetActive(false);  // fields set before it wakes, as a scene file sets them
        Rigidbody* rb = Body(go);
        rb->startAsleep = asleep;
        go->SetActive(true);
        return rb;
    };
    Rigidbody* resting = place("Resting", 0, true);
    Rigidbody* settling = place("Settling", 6, false);
    Frames(2);
    EXPECT_TRUE(resting->IsSleeping());
    EXPECT_FALSE(settling->IsSleeping());
    EXPECT_NEAR(resting->position().y, 0.5f, 1e-6f);

    GameObject* ball = Box("Ball", {-3, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
    Body(ball, 5.f)->setVelocity({8, 0, 0});
    Frames(60);
    EXPECT_FALSE(resting->IsSleeping());
    EXPECT_GT(resting->position().x, 0.3f);
}

TEST_F(Bodies, TransformIsInterpolatedBetweenTheLastTwoSteps) {
    GameObject* box = Box("Puck", {0, 0, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box, 1.f, false);
    rb->setVelocity({6, 0, 0});  // 0.1 m per fixed step
    Frames(4);
    // Frames of 1/120 s: every other frame has no fixed step, yet the
    // transform moves on each frame, staying between the last two steps.
    float last = box->transform().position().x;
    for (int i = 0; i < 8; ++i) {
        engine.Step(1.0 / 120.0);
        float x = box->transform().position().x;
        float truth = rb->position().x;
        EXPECT_GT(x, last) << i;
        EXPECT_LE(x, truth + 1e-4f) << i;
        EXPECT_GE(x, truth - 0.1f - 1e-4f) << i;
        last = x;
    }
}

TEST_F(Bodies, ForcesAndDragActOverASecond) {
    GameObject* a = Box("Pushed", {0, 0, 0}, {1, 1, 1});
    Rigidbody* pushed = Body(a, 2.f, false);
    GameObject* b = Box("Slowed", {0, 0, 10}, {1, 1, 1});
    Rigidbody* slowed = Body(b, 1.f, false);
    slowed->drag = 1.f;
    slowed->setVelocity({0, 0, 10});
    for (int i = 0; i < 60; ++i) {
        pushed->AddForce({4, 0, 0});  // 2 m/s² for 1 s
        Frames(1);
    }
    EXPECT_NEAR(pushed->velocity().x, 2.f, 0.05f);
    EXPECT_NEAR(pushed->position().x, 1.f, 0.05f);
    EXPECT_NEAR(slowed->velocity().z, 10.f * std::exp(-1.f), 0.1f);
}

TEST_F(Bodies, RaycastFindsNearestSolidColliderAndSkipsTriggers) {
    Ground();
    Box("Sensor", {0, 0.5f, 3}, {2, 1, 1}, true);
    GameObject* car = scene().CreateGameObject("Car");
    car->transform().setPosition({0, 0.5f, 6});
    Rigidbody* rb = Body(car, 1.f, false);
    Box("Front", {0, 0.5f, 5.5f}, {1, 1, 1}, false, &car->transform());
    GameObject* back = Box("Back", {0, 0.5f, 6.5f}, {1, 1, 1}, false, &car->transform());
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Front");
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 5.f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.f, 0.01f);

    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 100.f, true));
    EXPECT_EQ(hit.collider->gameObject().name(), "Sensor");

    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 10}, {0, 0, -1}, 100.f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), back);

    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100.f, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, 5.f, 0.01f);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 4.f, hit));
}

// A car's wheel rays cast together: each finds what a lone ray would, the
// car's own body and triggers skipped, boxes, spheres and other shapes hit.
TEST_F(Bodies, RaysCastTogetherHitWhatEachWouldAlone) {
    Ground();
    Box("Step", {2, 0.1f, 0}, {1, 0.2f, 1});
    Box("Sensor", {-2, 0.2f, 0}, {1, 0.4f, 1}, true);
    scene().CreateGameObject("Ball")->transform().setPosition({0, 0.1f, 2});
    scene().Find("Ball")->AddComponent<SphereCollider>()->radius = 0.25f;
    GameObject* pole = scene().CreateGameObject("Pole");
    pole->transform().setPosition({0, -0.8f, -2});         // its top 0.2 m up
    pole->AddComponent<CapsuleCollider>()->radius = 0.2f;  // cast by Bullet, not solved exactly
    GameObject* car = scene().CreateGameObject("Car");
    car->transform().setPosition({0, 0.5f, 0});
    Rigidbody* rb = Body(car, 1.f, false);
    Box("Body", {0, 0.5f, 0}, {8, 0.6f, 8}, false, &car->transform());
    Frames(1);

    const struct {
        Vector3 origin;
        const char* hits;  // nullptr: nothing within reach
        float distance;
    } rays[] = {
        {{2, 0.6f, 0}, "Step", 0.4f},  {{-2, 0.6f, 0}, "Ground", 0.6f},
        {{0, 0.6f, 2}, "Ball", 0.25f}, {{0, 0.6f, -2}, "Pole", -1},
        {{150, 0.6f, 0}, nullptr, 0},  {{0.5f, 0.6f, 0.5f}, "Ground", 0.6f},
    };
    std::vector<Vector3> origins;
    for (const auto& r : rays) origins.push_back(r.origin);
    std::vector<RaycastHit> hits(origins.size());
    bool found[std::size(rays)];
    physics.RaycastMany(origins, {0, -2, 0}, 0.8f, hits, found, rb);
    for (size_t i = 0; i < std::size(rays); ++i) {
        RaycastHit alone;
        const bool hitAlone = physics.Raycast(rays[i].origin, {0, -1, 0}, 0.8f, alone, rb);
        ASSERT_EQ(found[i], rays[i].hits != nullptr) << i;
        ASSERT_EQ(found[i], hitAlone) << i;
        if (!found[i]) continue;
        EXPECT_EQ(hits[i].collider->gameObject().name(), rays[i].hits) << i;
        if (rays[i].distance >= 0) {
            EXPECT_NEAR(hits[i].distance, rays[i].distance, 1e-4f) << i;
        }
        EXPECT_FLOAT_EQ(hits[i].distance, alone.distance) << i;
        EXPECT_EQ(hits[i].collider, alone.collider) << i;
    }
}

// A sphere swept past a long turned box stops where it reaches the box, its
// faces, ends and edges alike, and passes by when it only grazes the box's
// world bounds. Paths are given in the box's own axes.
TEST_F(Bodies, SphereSweptPastATurnedBoxStopsWhereItTouches) {
    GameObject* beam = Box("Beam", {3, 1, -2}, {4, 2, 0.6f});  // half extents 2, 1, 0.3
    beam->transform().setRotation(math::Euler(0, 30, 0));
    Frames(1);
    const Transform& t = beam->transform();
    const float r = 0.3f;
    const struct {
        Vector3 origin, direction;  // the beam's axes
        float distance;             // < 0: nothing hit
    } sweeps[] = {
        {{1.8f, 0, 5}, {0, 0, -1}, 4.4f},     // the face near one end
        {{-1.8f, 0, -5}, {0, 0, 1}, 4.4f},    // the other side, near the other end
        {{2.2f, 0, 5}, {0, 0, -1}, 4.4764f},  // past the end, touching its edge
        {{2.4f, 0, 5}, {0, 0, -1}, -1},       // past the end, clear of it
        {{-5, 1.35f, 0}, {1, 0, 0}, -1},      // over the top, clear of it
    };
    for (const auto& sw : sweeps) {
        RaycastHit hit;
        const bool found = physics.SphereCast(t.TransformPoint(sw.origin), r,
                                              t.TransformDirection(sw.direction), 10.f, hit);
        ASSERT_EQ(found, sw.distance >= 0) << sw.origin.x;
        if (found) {
            EXPECT_NEAR(hit.distance, sw.distance, 0.03f) << sw.origin.x;
        }
    }
}

// Wheel rays start a few centimetres above a ground slab hundreds of metres
// wide; they must hit it exactly.
TEST_F(Bodies, RayStartingJustAboveALargeSlabHitsIt) {
    Ground(600);
    for (float h : {0.005f, 0.02f, 0.1f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({23.7f, h, -24.2f}, {-0.02f, -1, -0.05f}, 20.f, hit)) << h;
        EXPECT_NEAR(hit.point.y, 0.f, 1e-4f) << h;
    }
}

TEST_F(Bodies, StaticColliderMovesWhenToldItsShapeChanged) {
    GameObject* post = Box("Post", {0, 0, 5}, {1, 1, 1});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    post->transform().setPosition({0, 0, 8});
    post->GetComponent<Collider>()->ShapeChanged();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.f, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

// Rays are exact on large and small shapes alike (a suspension ray on a big
// ground slab must not jitter by centimetres).
TEST_F(Bodies, RayDistanceIsExactOnLargeShapes) {
    Box("Slab", {0, -0.5f, 0}, {2000, 1, 2000});
    GameObject* ball = scene().CreateGameObject("Ball");
    ball->transform().setPosition({30, 10, 0});
    ball->AddComponent<SphereCollider>()->radius = 2.f;
    for (float x : {-700.f, -3.3f, 0.f, 12.7f, 450.f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 0.6f, 0.25f * x}, {0, -1, 0}, 2.f, hit)) << x;
        EXPECT_NEAR(hit.distance, 0.6f, 1e-4f) << x;
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f) << x;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({30, 20, 0}, {0, -1, 0}, 20.f, hit));
    EXPECT_NEAR(hit.distance, 8.f, 1e-4f);
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
}

TEST_F(Bodies, ColliderBoundsFollowScaleAndRotation) {
    GameObject* go = Box("Beam", {1, 2, 3}, {2, 1, 1});
    go->transform().setLocalScale({1, 2, 1});
    go->transform().setRotation(math::Euler(0, 90, 0));
    Bounds b = go->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.center.x, 1.f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.f, 1e-4f);
}

}  // namespace
}  // namespace cs::test
