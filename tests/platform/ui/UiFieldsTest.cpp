/*
 * Checks how UI fields are read from JSON and how overlay drawing ends up in the draw lists. The
 * field tests read through the registry or a FieldCodec, with FakeContext queueing object
 * references until Finish hands them over, so a bound click works only after read, Finish and
 * Click in that order. The overlay tests call UiSystem::Render and then look at the layers kept in
 * a scene's own ScreenLayers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Font.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAction.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

namespace cs {
namespace {

class Menu : public Component {
public:
    CS_COMPONENT(Menu)
    void OnPause() { ++pauses; }
    int pauses = 0;
};

// Resolves object paths against a fixed table, as the scene loader would after reading a file.
class FakeContext : public ReadContext {
public:
    // Keys must equal the path in the JSON, slash included: Finish looks them up with at(), which
    // throws for an unknown path.
    std::map<std::string, GameObject*> objects;
    std::vector<std::pair<std::string, std::function<void(GameObject&)>>> pending;
    // Only queues the request, so a field that was just read has no target object yet.
    void ResolveObject(const std::string& path, std::function<void(GameObject&)> assign) override {
        pending.emplace_back(path, std::move(assign));
    }
    // Throwing makes a field that unexpectedly asks for a template fail its test with a message.
    TemplateRef LoadTemplate(const std::string&) override { throw FieldError("no templates here"); }
    const std::string& fileName() const override { return name_; }
    // Runs the assignments in the order they were read. The queue is not emptied, so a second call
    // would assign everything again.
    void Finish() {
        for (auto& [path, assign] : pending) assign(*objects.at(path));
    }

private:
    std::string name_ = "test.json";
};

// Runs f and hands back the message of a FieldError. Exceptions of other types pass through and
// fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FieldError& e) {
        return e.what();
    }
    return "";
}

TEST(UiActions, SceneBoundClickCallsTheNamedMethod) {
    Engine engine;
    // Registered through the method: found under the component's own type name.
    RegisterUiAction("OnPause", &Menu::OnPause);
    GameObject* menuObject = engine.scene().CreateGameObject("Menu");
    Menu* menu = menuObject->AddComponent<Menu>();
    GameObject* buttonObject = engine.scene().CreateGameObject("PauseButton");
    Button* button = buttonObject->AddComponent<Button>();

    // Must come before the lookup of "Button" below, which the test needs to succeed.
    RegisterUiComponents();
    const ComponentType* type = Registry().Find("Button");
    ASSERT_NE(type, nullptr);
    FakeContext ctx;
    ctx.objects["/Menu"] = menuObject;
    type->FindField("onClick")->read(
        *button,
        nlohmann::json::parse(R"([{"target": "/Menu", "component": "Menu", "method": "OnPause"}])"),
        ctx);
    ctx.Finish();
    int codeClicks = 0;
    // A subscriber from code sits beside the action bound by the scene, and one click has to reach
    // both.
    button->onClick().Subscribe([&] { ++codeClicks; });
    button->Click();
    EXPECT_EQ(menu->pauses, 1);
    EXPECT_EQ(codeClicks, 1);

    // The target's component gone: one error line, no crash.
    LogSink log;
    menuObject->RemoveComponent(menu);
    button->Click();
    EXPECT_TRUE(log.Contains("no enabled Menu"));
    // The failed binding does not stop the code subscriber, which counts its second click.
    EXPECT_EQ(codeClicks, 2);
}

TEST(UiActions, BadBindingsNameTheProblem) {
    // Registering Menu.OnPause leaves each case with a single fault: the one with 'arg' names a
    // known action and can fail only for its extra key.
    RegisterUiAction("Menu", "OnPause", [](Component&) {});
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"target": "/Menu", "component": "Menu", "method": "OnResume"})",
         "no UI action Menu.OnResume"},
        {R"({"target": "/Menu", "component": "Menu"})", "'method' must be a text"},
        {R"({"target": "/Menu", "component": "Menu", "method": "OnPause", "arg": 1})",
         "unknown key 'arg'"},
        {R"("Menu.OnPause")", "expected {"},
    };
    for (const auto& c : cases) {
        // Finish is not called here, so each error has to come from the read itself, before any
        // object is resolved.
        FakeContext ctx;
        UiActionBinding b;
        EXPECT_NE(ErrorOf([&] {
                      FieldCodec<UiActionBinding>::Read(nlohmann::json::parse(c.json), b, ctx);
                  }).find(c.error),
                  std::string::npos)
            << c.json;
    }
}

TEST(UiFieldForms, EnumsReadByNameOrNumber) {
    FakeContext ctx;
    TextAnchor anchor{};
    FieldCodec<TextAnchor>::Read("MiddleCenter", anchor, ctx);
    EXPECT_EQ(anchor, TextAnchor::MiddleCenter);
    // Anchors count row by row, three to a row: 8 = 2 * 3 + 2 is the lower row, right column. It
    // is the last one, so the 9 tried further down must be refused.
    FieldCodec<TextAnchor>::Read(8, anchor, ctx);
    EXPECT_EQ(anchor, TextAnchor::LowerRight);
    FillMethod method{};
    FieldCodec<FillMethod>::Read("Radial360", method, ctx);
    EXPECT_EQ(method, FillMethod::Radial360);
    ImageType type{};
    EXPECT_NE(ErrorOf([&] {
                  FieldCodec<ImageType>::Read("Tiled", type, ctx);
              }).find("Simple, Sliced, Filled"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { FieldCodec<TextAnchor>::Read(9, anchor, ctx); }).find("MiddleCenter"),
              std::string::npos);
    // Starts out set, so that reading null is seen to clear it.
    SpriteRef sprite = std::make_shared<Sprite>();
    FieldCodec<SpriteRef>::Read(nullptr, sprite, ctx);
    EXPECT_EQ(sprite, nullptr);
    EXPECT_NE(ErrorOf([&] { FieldCodec<SpriteRef>::Read(3, sprite, ctx); }), "");
}

// Draws one tinted rectangle whenever the overlay pass calls it. The texture is a raw pointer, so
// the test must keep the owning TextureRef alive while frames are rendered.
class Crosshair : public OverlayDrawer {
public:
    Texture* texture = nullptr;
    void OnOverlay() override {
        Overlay::DrawTexture(Rect{10, 20, 100, 50}, texture, Color(1, 0, 0, 1));
    }
};

TEST(OverlayPass, DrawsTopLeftRectanglesLastAndOnlyForActiveDrawers) {
    Engine engine;
    // Fixes the height that the expected positions are worked out from, since the overlay's y runs
    // down from the top and the vertices' y runs up from the bottom.
    Screen::SetSize(800, 600);
    UiSystem ui;
    GameObject* go = engine.scene().CreateGameObject("Crosshair");
    auto* drawer = go->AddComponent<Crosshair>();
    const TextureRef tex =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    drawer->texture = tex.get();
    ui.Render();
    const ScreenLayers& layers = engine.scene().Registry<ScreenLayers>();
    // This pointer is used again after the second Render, so the test relies on the pass refilling
    // the same list.
    const DrawList2D* overlay = layers.All().back().list;
    EXPECT_EQ(layers.All().back().order, UiSystem::kOverlayOrder);
    ASSERT_EQ(overlay->vertices().size(), 4u);
    EXPECT_EQ(overlay->vertices()[0].position, Vector2(10, 530));  // 600 - 20 - 50
    // The corner opposite vertex 0: 10 + 100 and 530 + 50.
    EXPECT_EQ(overlay->vertices()[2].position, Vector2(110, 580));
    EXPECT_EQ(overlay->batches()[0].texture, tex.get());
    Overlay::DrawTexture(Rect{0, 0, 10, 10}, tex.get());  // outside the pass: ignored
    EXPECT_EQ(overlay->vertices().size(), 4u);
    go->SetActive(false);
    ui.Render();
    EXPECT_TRUE(overlay->vertices().empty());
}

// A scratch scene (a loader's dry run, a tool's) keeps its canvases and
// drawers to itself: the running engine's UI neither lays out nor calls them.
TEST(OverlayPass, ObjectsOfAnotherSceneAreNotDrawn) {
    Engine engine;
    UiSystem ui;
    Scene scratch;
    GameObject* canvas = scratch.CreateGameObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    const TextureRef tex =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    scratch.CreateGameObject("Crosshair")->AddComponent<Crosshair>()->texture = tex.get();
    ui.Render();
    const auto& layers = engine.scene().Registry<ScreenLayers>().All();
    ASSERT_EQ(layers.size(), 1u);  // the overlay pass alone
    EXPECT_TRUE(layers[0].list->vertices().empty());
    // The scratch scene gets no layers either: rendering the engine's UI leaves its registry
    // empty.
    EXPECT_TRUE(scratch.Registry<ScreenLayers>().All().empty());

    // The same kind of canvas in the engine's own scene does get a layer, which with the overlay
    // pass makes two.
    GameObject* own = engine.scene().CreateGameObject("Canvas");
    own->AddComponent<RectTransform>();
    own->AddComponent<Canvas>();
    ui.Render();
    EXPECT_EQ(engine.scene().Registry<ScreenLayers>().All().size(), 2u);
}

}  // namespace
}  // namespace cs
