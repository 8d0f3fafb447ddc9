/*
 * Checks the transform hierarchy on a bare scene with one parent and one child, without an engine
 * or frames. Each test changes a pose or a link and reads the result back at once, from the same
 * transform or from the other end of the link. The expected values show the conventions in use:
 * forward is +Z, up is +Y, and a yaw of 90 degrees turns +Z to +X.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/ExpectNear.h"

namespace cs {
namespace {

using test::ExpectNear;

class TransformTest : public ::testing::Test {
protected:
    Scene scene;
    GameObject* parent = scene.CreateGameObject("Parent");
    GameObject* child = scene.CreateGameObject("Child", &parent->transform());
    Transform& p = parent->transform();
    Transform& c = child->transform();
};

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    p.setPosition({10, 0, 0});
    p.setEulerAngles({0, 90, 0});
    p.setLocalScale({2, 2, 2});
    // Scale is applied first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the
    // yaw turns it to (2, 0, 0), and the parent's place makes it (12, 0, 0).
    c.setLocalPosition({0, 0, 1});
    ExpectNear(c.position(), {12, 0, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.right(), {0, 0, -1});
    ExpectNear(c.up(), {0, 1, 0});
    ExpectNear(c.lossyScale(), {2, 2, 2});
    ExpectNear(c.eulerAngles(), {0, 90, 0}, 1e-2f);
    ExpectNear(p.InverseTransformPoint(c.position()), {0, 0, 1});
    // The result has length 1 although the parent's scale is 2, so directions are turned but not
    // scaled.
    ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});

    // Setting a world position solves for the local one: 5 above the parent at scale 2 is 2.5. The
    // local value then stays put when the parent moves.
    c.setPosition({10, 5, 0});
    ExpectNear(c.localPosition(), {0, 2.5f, 0});
    p.setPosition({0, 0, 0});
    ExpectNear(c.position(), {0, 5, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseOrLocalPose) {
    p.SetPositionAndRotation({5, 0, 0}, math::Euler(0, 90, 0));
    GameObject* other = scene.CreateGameObject("Other");
    other->transform().setPosition({1, 2, 3});

    other->transform().SetParent(&p, true);
    ExpectNear(other->transform().position(), {1, 2, 3});
    EXPECT_EQ(p.childCount(), 2);
    EXPECT_EQ(other->transform().GetSiblingIndex(), 1);

    // With false the local pose is kept, so the world position jumps from (1, 2, 3) to the local
    // (-3, 2, -4) it had under the parent.
    other->transform().SetParent(nullptr, false);
    ExpectNear(other->transform().position(), other->transform().localPosition());
    EXPECT_EQ(scene.roots().back(), other);
}

TEST_F(TransformTest, ParentUnderOwnChildIsRefused) {
    LogSink sink;
    Log::SetEchoToStderr(false);
    // Accepting this would close a loop in the hierarchy, so the call must log and leave both
    // links as they were.
    p.SetParent(&c);
    Log::SetEchoToStderr(true);
    EXPECT_EQ(c.parent(), &p);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_TRUE(sink.Contains("under its own child"));
}

TEST_F(TransformTest, TranslateInOwnOrWorldAxes) {
    p.setEulerAngles({0, 90, 0});
    // Without a Space argument the move follows the object's own axes, so 2 along forward goes to
    // world +X. The later turn adds to the first yaw, making 180 degrees.
    p.Translate({0, 0, 2});
    ExpectNear(p.position(), {2, 0, 0});
    p.Translate({0, 0, 2}, Space::World);
    ExpectNear(p.position(), {2, 0, 2});
    p.Rotate({0, 90, 0});
    ExpectNear(p.forward(), {0, 0, -1});
}

TEST_F(TransformTest, LookAtTurnsForwardToTarget) {
    p.setPosition({1, 0, 1});
    p.LookAt(Vector3(1, 0, 5));
    ExpectNear(p.forward(), {0, 0, 1});
    p.LookAt(Vector3(-3, 0, 1));
    ExpectNear(p.forward(), {-1, 0, 0});
    ExpectNear(p.up(), {0, 1, 0});
    // Local zero puts the child at its parent's (1, 0, 1), so the next target lies exactly 4 above
    // it and forward runs along the usual up axis.
    c.setLocalPosition({0, 0, 0});
    c.LookAt(Vector3(1, 4, 1));  // straight up: still a valid rotation
    ExpectNear(c.forward(), {0, 1, 0});
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
    uint64_t v = c.version();
    p.setPosition({1, 0, 0});
    EXPECT_NE(c.version(), v);
    v = c.version();
    uint64_t pv = p.version();
    c.setLocalPosition({0, 1, 0});
    EXPECT_NE(c.version(), v);
    EXPECT_EQ(p.version(), pv) << "a child moving leaves its parent alone";
    v = c.version();
    c.position();
    EXPECT_EQ(c.version(), v) << "reading does not count as a change";
}

TEST_F(TransformTest, FindByPathIncludesInactiveChildren) {
    GameObject* wheel = scene.CreateGameObject("Wheel", &c);
    wheel->SetActive(false);
    EXPECT_EQ(p.Find("Child"), &c);
    EXPECT_EQ(p.Find("Child/Wheel"), &wheel->transform());
    // A bare name matches direct children only; Wheel is a grandchild and needs the path
    // "Child/Wheel". An empty path finds nothing, not the transform itself.
    EXPECT_EQ(p.Find("Wheel"), nullptr);
    EXPECT_EQ(p.Find(""), nullptr);
    EXPECT_EQ(&wheel->transform().root(), &p);
    EXPECT_TRUE(wheel->transform().IsChildOf(p));
    EXPECT_FALSE(p.IsChildOf(c));
}

}  // namespace
}  // namespace cs
