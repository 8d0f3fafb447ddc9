/*
 * Checks what renderers report and where they are listed, on objects made in a real scene. World
 * bounds come from the mesh or sprite together with the transform, and a scene's RenderWorld holds
 * the renderers to draw. Other tests cover the private copy of a shared material, the quad and
 * texture coordinates of a sprite, and sorting layers chosen by id or name.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace cs {
namespace {

// Each test gets a new fixture and so a new engine with an empty scene; the checks for an empty
// renderer list depend on that.
class RendererTest : public ::testing::Test {
protected:
    GameObject* Make(const char* name) { return engine.scene().CreateGameObject(name); }
    Engine engine;
};

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
    GameObject* go = Make("Crate");
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = MeshFactory::Box({2, 2, 2});
    go->transform().setPosition({10, 0, 5});
    EXPECT_EQ(r->bounds().center, Vector3(10, 0, 5));
    EXPECT_EQ(r->bounds().extents, Vector3(1, 1, 1));
    go->transform().setLocalScale({2, 1, 1});
    // Scaling first makes the half sizes (2, 1, 1), and the quarter turn swaps x and z to (1, 1,
    // 2). The wider box set later has half width 2, which the scale of 2 makes 4 along z, so
    // bounds must follow a new mesh too.
    go->transform().setEulerAngles({0, 90, 0});
    // Turned a quarter about y, the long side now runs along z.
    EXPECT_NEAR(r->bounds().extents.x, 1, 1e-4f);
    EXPECT_NEAR(r->bounds().extents.z, 2, 1e-4f);
    r->mesh = MeshFactory::Box({4, 2, 2});
    EXPECT_NEAR(r->bounds().extents.z, 4, 1e-4f);
}

TEST_F(RendererTest, EnabledRenderersAreListedForDrawing) {
    GameObject* go = Make("Crate");
    auto* r = go->AddComponent<MeshRenderer>();
    const RenderWorld& world = engine.scene().Registry<RenderWorld>();
    // Reads the list anew on each call, so one reference to the world serves the whole test.
    auto listed = [r, &world] {
        const auto& all = world.renderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    EXPECT_TRUE(listed());
    r->setEnabled(false);
    EXPECT_FALSE(listed());
    // The component is switched on again first, so that the next check depends on the object's
    // active state alone.
    r->setEnabled(true);
    go->SetActive(false);
    EXPECT_FALSE(listed());
    go->SetActive(true);
    EXPECT_TRUE(listed());
    go->RemoveComponent(r);
    EXPECT_TRUE(world.renderers().empty());
}

TEST_F(RendererTest, EachSceneListsOnlyItsOwnRenderers) {
    Scene scratch;
    auto* r = scratch.CreateGameObject("Crate")->AddComponent<MeshRenderer>();
    EXPECT_EQ(scratch.Registry<RenderWorld>().renderers(), std::vector<Renderer*>{r});
    EXPECT_TRUE(engine.scene().Registry<RenderWorld>().renderers().empty());
}

TEST_F(RendererTest, OwnMaterialLeavesTheSharedOneAlone) {
    MaterialDesc grey;
    grey.color = Color(0.5f, 0.5f, 0.5f);
    MaterialRef shared = Material::Shared(grey);
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = b->sharedMaterial = shared;
    // Asking for material() gives this renderer a copy of its own, and the edit lands there.
    // Reading through it is therefore not free of effects; drawMaterial() is the way to look at
    // what is drawn.
    a->material()->color.a = 0.25f;
    EXPECT_EQ(a->drawMaterial().color.a, 0.25f);
    EXPECT_EQ(b->drawMaterial().color.a, 1.f);
    EXPECT_EQ(shared->color.a, 1.f);
    // A second call must return the same copy, or earlier edits would be lost.
    EXPECT_EQ(a->material(), a->material());
}

TEST_F(RendererTest, SpriteQuadUsesPivotPixelsPerUnitAndFlips) {
    auto texture = std::make_shared<Texture>(200, 100, std::vector<uint8_t>());
    auto* r = Make("Sprite")->AddComponent<SpriteRenderer>();
    Rect q, uv;
    EXPECT_FALSE(r->GetQuad(q, uv));
    // 100 x 50 pixels at 50 per unit make a 2 x 1 quad, and in the 200 x 100 texture they cover
    // half of each axis. The pivot sits in the corner, so a flip moves the quad to x = -2; a
    // centred pivot would hide that.
    r->sprite = Sprite::Create(texture, {0, 0, 100, 50}, {0, 0}, 50);
    ASSERT_TRUE(r->GetQuad(q, uv));
    EXPECT_EQ(q, (Rect{0, 0, 2, 1}));
    EXPECT_EQ(uv, (Rect{0, 0, 0.5f, 0.5f}));
    r->flipX = true;
    ASSERT_TRUE(r->GetQuad(q, uv));
    EXPECT_EQ(q, (Rect{-2, 0, 2, 1}));  // mirrored about the pivot
    // The flip starts at the right edge of the picture and runs back with a negative width.
    EXPECT_EQ(uv, (Rect{0.5f, 0, -0.5f, 0.5f}));
    r->transform().setPosition({3, 0, 0});
    EXPECT_NEAR(r->bounds().min().x, 1, 1e-5f);
    EXPECT_NEAR(r->bounds().max().x, 3, 1e-5f);
}

TEST_F(RendererTest, SortingLayerByNameOnlyWhenItExists) {
    const int ui = SortingLayers::Add("UI");
    auto* r = Make("Label")->AddComponent<SpriteRenderer>();
    r->setSortingLayerID(ui);
    EXPECT_EQ(r->sortingLayerName(), "UI");
    // An unknown name leaves the layer as it was instead of falling back to the default, which has
    // id 0.
    r->setSortingLayerName("Nowhere");
    EXPECT_EQ(r->sortingLayerID(), ui);
    r->setSortingLayerName("Default");
    EXPECT_EQ(r->sortingLayerID(), 0);
    EXPECT_GT(SortingLayers::OrderOf(ui), SortingLayers::OrderOf(0));
}

}  // namespace
}  // namespace cs
