/*
 * Tests how the instances of one draw batch are split for a camera into those drawn with the full
 * mesh, those drawn with a coarser one and those left out. The fixture fills a scene with equal
 * cones, takes the batch they fall into and has CullInstances write two index lists, which are
 * compared with exact expectations. Cones must be placed before Batch() is called, and the camera
 * aimed before InstanceView::Of reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/InstanceCulling.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace cs {
namespace {

using Indices = std::vector<uint32_t>;

class InstanceCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = engine.scene().CreateGameObject("Camera");
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->farClipPlane = 2000;
    }
    // Equal MeshFactory calls return one shared mesh, so the same part of two cones has the same
    // mesh.
    MeshRenderer* Part(Transform& parent, MeshRef mesh, Vector3 at, Color color) {
        GameObject* go = engine.scene().CreateGameObject("Part", &parent);
        go->transform().setLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = std::move(mesh);
        MaterialDesc d;
        d.color = color;
        r->sharedMaterial = Material::Shared(d);
        return r;
    }
    // A prop a rigid body drives: a base and a round body, about 1.4 m across
    // its box, so it covers 20 pixels of a 720-pixel view at 45 m.
    void Cone(Vector3 at, bool round = true) {
        GameObject* go = engine.scene().CreateGameObject("Cone");
        go->transform().setPosition(at);
        go->transform().MarkMovesAtRunTime();
        Part(go->transform(), MeshFactory::Box({0.8f, 0.1f, 0.8f}), {0, 0.05f, 0}, Color(1, 0, 0));
        Part(go->transform(),
             round ? MeshFactory::Cylinder(0.3f, 0.8f, 14) : MeshFactory::Box({0.6f, 0.8f, 0.6f}),
             {0, 0.5f, 0}, Color(1, 0.5f, 0));
    }
    // Update must run first, as cones are created after the last one. The search passes over
    // batches with a single instance, so at least two active cones of a kind are needed. The
    // reference points into the world's own list; take it again after the scene changes.
    const DrawBatch& Batch() {
        RenderWorld& world = engine.scene().Registry<RenderWorld>();
        world.batches().Update(world.renderers());
        const auto& all = world.batches().batches();
        auto it = std::find_if(all.begin(), all.end(),
                               [](const DrawBatch& b) { return b.instances.size() > 1; });
        EXPECT_NE(it, all.end());
        return *it;
    }
    void Look(Vector3 from, Vector3 euler) {
        cam->transform().setPosition(from);
        cam->transform().setEulerAngles(euler);
    }
    Engine engine;
    Camera* cam = nullptr;
    Indices fine, coarse;
};

TEST_F(InstanceCullingTest, DrawsExactlyTheInstancesInViewAndTheFarOnesCoarse) {
    // 0-2 ahead, 3 and 4 far out to the sides, 5 behind, 6 far ahead.
    for (Vector3 at :
         {Vector3(0, 0, 10), Vector3(-3, 0, 10), Vector3(3, 0, 10), Vector3(-30, 0, 10),
          Vector3(30, 0, 10), Vector3(0, 0, -10), Vector3(0, 0, 200)})
        Cone(at);
    // The expected lists below use the order in which the cones were created as instance indices.
    // At 60 degrees and 720 pixels, a cone 10 m away covers about 90 pixels, one 200 m away about
    // 4.5, well on either side of 20. One 30 m off still covers about 30, which is why cone 4 is
    // fine when seen from the row.
    const DrawBatch& b = Batch();
    ASSERT_EQ(b.instances.size(), 7u);
    ASSERT_TRUE(b.coarseMesh);
    struct Case {
        const char* view;
        Vector3 from, euler;
        Indices fine, coarse;
    } cases[] = {
        {"ahead: the near row in full, the far one coarse", {0, 1, 0}, {0, 0, 0}, {0, 1, 2}, {6}},
        {"turned round: only the one behind", {0, 1, 0}, {0, 180, 0}, {5}, {}},
        {"turned right, by the row: the row's right one and the one far out",
         {0, 1, 12},
         {0, 90, 0},
         {2, 4},
         {}},
        {"turned left, by the row", {0, 1, 12}, {0, -90, 0}, {1, 3}, {}},
        {"at the sky: none", {0, 1, 0}, {-89, 0, 0}, {}, {}},
        {"far back and high: all, every one far off",
         {0, 400, -300},
         {50, 0, 0},
         {},
         {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Look(c.from, c.euler);
        // The two lists are reused from case to case, so CullInstances has to replace their
        // contents, not add to them.
        CullInstances(b, InstanceView::Of(*cam, 720), fine, coarse);
        EXPECT_EQ(fine, c.fine);
        EXPECT_EQ(coarse, c.coarse);
    }
}

TEST_F(InstanceCullingTest, WithoutACoarseMeshOrInAFlatViewEverySeenInstanceIsDrawnInFull) {
    for (float z : {10.f, 200.f}) Cone({0, 0, z}, false);
    Look({0, 1, 0}, {0, 0, 0});
    const DrawBatch& boxes = Batch();
    EXPECT_FALSE(boxes.coarseMesh) << "boxes have no coarser shape";
    CullInstances(boxes, InstanceView::Of(*cam, 720), fine, coarse);
    EXPECT_EQ(fine, (Indices{0, 1}));
    EXPECT_TRUE(coarse.empty());

    // The box cones go out first, or Batch() could pick their batch again.
    for (GameObject* go : engine.scene().roots())
        if (go->name() == "Cone") go->SetActive(false);
    for (float z : {10.f, 200.f}) Cone({0, 0, z});
    cam->orthographic = true;
    // In a view this tall a cone is only a few pixels high, yet both stay in the fine list.
    cam->orthographicSize = 300;
    const DrawBatch& round = Batch();
    ASSERT_TRUE(round.coarseMesh);
    CullInstances(round, InstanceView::Of(*cam, 720), fine, coarse);
    EXPECT_EQ(fine, (Indices{0, 1}));
    EXPECT_TRUE(coarse.empty());
}

}  // namespace
}  // namespace cs
