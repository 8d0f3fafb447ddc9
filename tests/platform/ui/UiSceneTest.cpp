/*
 * Loads UI objects from scene JSON and follows a click from the screen into game code. The fixture
 * registers the component types and one named action, then the first test builds the scene, runs a
 * frame and clicks the button; the counter in PauseMenu shows whether the bound action ran. The
 * second test feeds in bad fields and expects no builder, with the file name and the cause in the
 * log.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace cs::test {
namespace {

class PauseMenu : public Component {
public:
    CS_COMPONENT(PauseMenu)
    int pauses = 0;
};

// The 400x300 reference doubles on an 800x600 screen, so the button's offset of -10 becomes 20
// pixels and its size 120x60. Its right edge is 800 - 20 = 780 and its left 660; its top is 600 -
// 20 = 580 and its bottom 520, with y counted upward.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "PauseMenu" } ] },
  { "name": "HUD", "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "referenceResolution": [400, 300], "sortingOrder": 2 } ],
    "children": [
      { "name": "PauseButton", "components": [
          { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
            "anchoredPosition": [-10, -10], "sizeDelta": [60, 30] },
          { "type": "Image", "color": "#ff8800" },
          { "type": "Button", "onClick": [ { "target": "/Menu", "component": "PauseMenu", "method": "OnPause" } ] } ],
        "children": [
          { "name": "Label", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Text", "text": "Pause", "fontSize": 12, "alignment": "MiddleCenter", "bold": true } ] } ] } ] } ] })";

class UiScene : public UiFixture {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Registry().Register<PauseMenu>();
        // These two strings must match "component" and "method" in the scene's onClick entry. The
        // cast holds only while the action is handed a PauseMenu.
        RegisterUiAction("PauseMenu", "OnPause",
                         [](Component& c) { ++static_cast<PauseMenu&>(c).pauses; });
    }
};

TEST_F(UiScene, SceneFileButtonCallsItsBoundAction) {
    auto builder = PrepareSceneText(kScene, "hud.json");
    ASSERT_TRUE(builder.has_value());
    (*builder)(engine.scene());
    Frame();
    GameObject* label = engine.scene().Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Text>()->text(), "Pause");
    EXPECT_EQ(label->GetComponent<Text>()->alignment(), TextAnchor::MiddleCenter);
    // 800x600 at scale 2: a 120x60 button 20 pixels in from the top-right corner.
    ExpectRect(engine.scene().Find("PauseButton")->GetComponent<RectTransform>()->screenRect(),
               {660, 520, 120, 60});
    const auto centre = ui.ScreenCenterOf("PauseButton");
    ASSERT_TRUE(centre.has_value());
    MouseDown(*centre);
    MouseUp(*centre);
    EXPECT_EQ(engine.scene().Find("Menu")->GetComponent<PauseMenu>()->pauses, 1);
}

TEST_F(UiScene, BadUiFieldsStopTheSceneWithTheirPlace) {
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({ "type": "Button", "onClick": [ { "target": "/Menu", "component": "PauseMenu", "method": "Resume" } ] })",
         "no UI action PauseMenu.Resume"},
        {R"({ "type": "Image", "fillMethod": "Spiral" })", "fillMethod"},
        {R"({ "type": "Text", "alignment": "Middle" })", "alignment"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message logged for one case cannot satisfy the checks of
        // the next.
        LogSink log;
        const std::string text =
            std::string(R"({ "objects": [ { "name": "Menu" }, { "name": "Bad", "components": [ )") +
            c.component + " ] } ] }";
        EXPECT_FALSE(PrepareSceneText(text, "bad.json").has_value()) << c.component;
        EXPECT_TRUE(log.Contains("bad.json")) << c.component;
        EXPECT_TRUE(log.Contains(c.message)) << c.component;
    }
}

}  // namespace
}  // namespace cs::test
