/*
 * Checks how renderers are gathered into merged meshes, and when that work is done again. Props
 * that stand still are merged in world space into a batch whose carrier is null, while props that
 * move are merged in their carrier's space and drawn as instances with one matrix each. Renderers
 * that can't be merged go to the loose list. The tests build a small scene, call Update, change
 * something and call Update again, then read the counters to tell a full rebuild from a mere
 * refresh of matrices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace cs {
namespace {

// Builds props in a new engine for each test, so the counters start afresh. The engine is never
// stepped here: a change to the scene shows in the batches only after the test calls Update
// itself.
class DrawBatchesTest : public ::testing::Test {
protected:
    // The position is local to the parent, and so a world position when there is none. Each box
    // adds 24 vertices and 12 triangles to a merged mesh, which the expected counts below build
    // on.
    MeshRenderer* Box(const char* name, Vector3 at, Color color, Transform* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent);
        go->transform().setLocalPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = MeshFactory::Box({1, 1, 1});
        MaterialDesc d;
        d.color = color;
        r->sharedMaterial = Material::Shared(d);
        return r;
    }
    // A prop that a rigid body drives, with a red base and a white top.
    Transform* Cone(Vector3 at, Color top = Color(1, 1, 1)) {
        GameObject* go = engine.scene().CreateGameObject("Cone");
        go->transform().setPosition(at);
        // The mark makes this transform a carrier from the first Update on. Without it the two
        // boxes would join the still world until they were seen to move.
        go->transform().MarkMovesAtRunTime();
        Box("Base", {0, 0.5f, 0}, Color(1, 0, 0), &go->transform());
        Box("Top", {0, 1.5f, 0}, top, &go->transform());
        return &go->transform();
    }
    RenderWorld& world() { return engine.scene().Registry<RenderWorld>(); }
    DrawBatches& batches() { return world().batches(); }
    void Update() { batches().Update(world().renderers()); }
    // Null finds the first batch of the still world. The result points into the batch list, so ask
    // again after an Update instead of keeping it.
    const DrawBatch* CarriedBy(const Transform* carrier) {
        for (const DrawBatch& b : batches().batches())
            if (std::find(b.carriers.begin(), b.carriers.end(), carrier) != b.carriers.end())
                return &b;
        return nullptr;
    }
    bool Loose(const Renderer* r) {
        const auto& l = batches().loose();
        return std::find(l.begin(), l.end(), r) != l.end();
    }
    Engine engine;
};

TEST_F(DrawBatchesTest, StillPropsMergeIntoOneWorldMeshPerLook) {
    Box("Red", {4, 0, 0}, Color(1, 0, 0));
    Box("Blue", {-4, 0, 2}, Color(0, 0, 1));
    MeshRenderer* shadowless = Box("Shadowless", {0, 0, 9}, Color(0, 1, 0));
    shadowless->castShadows = false;
    MeshRenderer* glass = Box("Glass", {0, 0, 0}, Color(1, 1, 1, 0.5f));
    MeshRenderer* own = Box("Own", {0, 0, 0}, Color(1, 1, 1));
    // Asking for material() gives the renderer a material of its own, which keeps it out of the
    // merged meshes.
    own->material()->color = Color(0, 1, 1);
    Update();

    ASSERT_EQ(batches().batches().size(), 2u);  // the colours go into one mesh, not the shadows
    const DrawBatch& still = batches().batches()[0];
    EXPECT_EQ(still.carriers, std::vector<const Transform*>{nullptr});
    EXPECT_EQ(still.look.castShadows, true);
    const Mesh& m = *still.mesh;
    EXPECT_EQ(m.vertexCount(), 48);
    EXPECT_EQ(m.triangleCount(), 24);
    // World positions and each box's colour in its own vertices.
    EXPECT_EQ(m.bounds().center, Vector3(0, 0, 1));
    // The boxes span x from -4.5 to 4.5 and z from -0.5 to 2.5, hence the centre at z 1 and the
    // extents 4.5 and 1.5.
    EXPECT_EQ(m.bounds().extents, Vector3(4.5f, 0.5f, 1.5f));
    // The red box was made first, so its vertices come first, with x from 3.5 to 4.5; the blue
    // box's end the list.
    EXPECT_GT(m.vertices()[0].x, 3.f);
    EXPECT_EQ(m.colors()[0], Color(1, 0, 0));
    EXPECT_EQ(m.colors()[47], Color(0, 0, 1));
    EXPECT_EQ(batches().batches()[1].look.castShadows, false);
    EXPECT_TRUE(Loose(glass));
    EXPECT_TRUE(Loose(own));
    EXPECT_EQ(batches().loose().size(), 2u);
}

TEST_F(DrawBatchesTest, AMovedStillPropRebuildsItsBatchOnceAndIsThenFollowed) {
    MeshRenderer* crate = Box("Crate", {4, 0, 0}, Color(1, 0, 0));
    Box("Wall", {-4, 0, 0}, Color(0, 0, 1));
    Update();
    const long long merged = batches().meshesMerged();
    Update();
    Update();
    EXPECT_EQ(batches().rebuilds(), 1) << "nothing moved: nothing rebuilt";

    crate->transform().setPosition({6, 0, 0});
    Update();
    EXPECT_EQ(batches().rebuilds(), 2);
    const DrawBatch* own = CarriedBy(&crate->transform());
    ASSERT_NE(own, nullptr) << "a prop seen moving is carried by its own transform";
    // The matrix's fourth column is the translation, here the crate's world position.
    EXPECT_EQ(own->instances[0].model[3], Vector4(6, 0, 0, 1));
    const DrawBatch* still = CarriedBy(nullptr);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->mesh->vertexCount(), 24) << "the wall alone stays merged";
    // The move costs two merges: the crate in its own space and the wall without the crate.
    EXPECT_EQ(batches().meshesMerged(), merged + 2);

    // From now on a move only refreshes the matrix.
    crate->transform().setPosition({7, 0, 1});
    Update();
    EXPECT_EQ(batches().rebuilds(), 2);
    own = CarriedBy(&crate->transform());
    EXPECT_EQ(own->instances[0].model[3], Vector4(7, 0, 1, 1));
    EXPECT_TRUE(own->instancesChanged);
    EXPECT_NEAR(own->bounds.center.x, 7, 1e-5f);
}

TEST_F(DrawBatchesTest, RepeatedPropsShareOneMeshAsInstances) {
    Transform* a = Cone({0, 0, 0});
    Transform* b = Cone({3, 0, 0});
    Transform* c = Cone({6, 0, 0});
    Transform* odd = Cone({9, 0, 0}, Color(0, 0, 1));
    Update();
    const DrawBatch* cones = CarriedBy(a);
    ASSERT_NE(cones, nullptr);
    // Carriers and instances share one order, so instances[2] below belongs to c.
    EXPECT_EQ(cones->carriers, (std::vector<const Transform*>{a, b, c}));
    // Two boxes of 24 vertices, counted once however many cones share the mesh.
    EXPECT_EQ(cones->mesh->vertexCount(), 48) << "merged in the cone's own space";
    EXPECT_EQ(cones->instances[2].model[3], Vector4(6, 0, 0, 1));
    EXPECT_NE(CarriedBy(odd), cones) << "a different colour is another mesh";
    EXPECT_EQ(batches().batches().size(), 2u);

    // One cone moving sends the matrices again, without rebuilding.
    b->setPosition({3, 0, 5});
    Update();
    EXPECT_EQ(batches().rebuilds(), 1);
    EXPECT_EQ(CarriedBy(b)->instances[1].model[3], Vector4(3, 0, 5, 1));

    // One gone: the others keep the mesh already merged.
    const long long merged = batches().meshesMerged();
    c->gameObject().SetActive(false);
    Update();
    // The set of renderers changed, so the batches are built again, but the unchanged count of
    // merges shows that the cones' mesh was found and used again.
    EXPECT_EQ(batches().rebuilds(), 2);
    EXPECT_EQ(batches().meshesMerged(), merged);
    EXPECT_EQ(CarriedBy(a)->carriers.size(), 2u);
}

TEST_F(DrawBatchesTest, RepeatedRoundPropsGetACoarseMeshAndTellWhenTheyLastMoved) {
    std::vector<Transform*> cones;
    for (float x : {0.f, 3.f, 6.f}) {
        cones.push_back(Cone({x, 0, 0}));
        MeshRenderer* top = Box("Tip", {0, 2.5f, 0}, Color(1, 1, 1), cones.back());
        top->mesh = MeshFactory::Cylinder(0.3f, 1, 14);
    }
    MeshRenderer* post = Box("Post", {0, 0, 9}, Color(0, 0, 1));
    // As round as the tips, but unmarked, so it lands in the still world, which gets no coarse
    // mesh.
    post->mesh = MeshFactory::Cylinder(0.3f, 1, 14);
    Update();
    const DrawBatch* b = CarriedBy(cones[0]);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->coarseMesh);
    // Two boxes kept as they are, the cylinder at 7 segments instead of 14.
    EXPECT_EQ(b->coarseMesh->vertexCount(), 48 + 32);
    EXPECT_EQ(b->mesh->vertexCount(), 48 + 60);
    EXPECT_EQ(b->coarseMesh->colors().back(), Color(1, 1, 1));
    EXPECT_FALSE(CarriedBy(nullptr)->coarseMesh) << "the still world is one mesh, never far off";
    ASSERT_EQ(b->instanceBounds.size(), 3u);
    EXPECT_NEAR(b->instanceBounds[2].center.x, 6, 1e-5f);
    // movedAt holds the number of the Update in which the batch last changed, and building it
    // counts as a change.
    EXPECT_EQ(b->movedAt, batches().updates());

    Update();
    Update();
    b = CarriedBy(cones[0]);
    EXPECT_EQ(b->movedAt, batches().updates() - 2) << "nothing moved: still since it was built";
    // One moving cone marks the whole batch as moved, while only its own entry in instanceBounds
    // gets a new place.
    cones[1]->setPosition({3, 0, 4});
    Update();
    b = CarriedBy(cones[0]);
    EXPECT_EQ(b->movedAt, batches().updates());
    EXPECT_NEAR(b->instanceBounds[1].center.z, 4, 1e-5f);
    EXPECT_EQ(batches().rebuilds(), 1);

    // A rebuild keeps the coarse mesh along with the mesh.
    const MeshRef coarse = b->coarseMesh;
    cones[2]->gameObject().SetActive(false);
    Update();
    EXPECT_EQ(CarriedBy(cones[0])->coarseMesh, coarse);
}

TEST_F(DrawBatchesTest, ARendererThatTakesItsOwnMaterialLeavesTheMergedMesh) {
    MeshRenderer* marker = Box("Marker", {0, 0, 0}, Color(1, 0, 0));
    Box("Wall", {4, 0, 0}, Color(0, 0, 1));
    Update();
    EXPECT_FALSE(Loose(marker));
    // The renderer was already merged, so the next Update has to notice the change of material and
    // take its box out, leaving the wall's 24 vertices.
    marker->material()->color = Color(0, 1, 0);
    Update();
    EXPECT_TRUE(Loose(marker));
    EXPECT_EQ(CarriedBy(nullptr)->mesh->vertexCount(), 24);
}

TEST_F(DrawBatchesTest, WithMergingOffEveryRendererIsDrawnOnItsOwn) {
    Box("Red", {4, 0, 0}, Color(1, 0, 0));
    Cone({0, 0, 0});
    batches().setMerging(false);
    Update();
    EXPECT_TRUE(batches().batches().empty());
    // The red box and the cone's base and top, each counted by itself; the cone's mark makes no
    // difference with merging off.
    EXPECT_EQ(batches().loose().size(), 3u);
}

}  // namespace
}  // namespace cs
