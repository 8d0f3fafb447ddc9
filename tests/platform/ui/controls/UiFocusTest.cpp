// Keyboard and gamepad use of the menus: the newest shown panel's buttons
// take the focus in order, skipping what cannot be pressed, and Return
// clicks the focused one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFocus.h"
#include "support/FrameInput.h"

namespace cs {
namespace {

class UiFocusTest : public ::testing::Test {
protected:
    // Buttons become children in list order, which is the order the focus walks and the index the
    // tests use to reach them.
    GameObject* Panel(const std::string& name, std::initializer_list<const char*> buttons) {
        GameObject* panel = engine.scene().CreateGameObject(name);
        panel->AddComponent<UiFocus>();
        for (const char* b : buttons) {
            GameObject* o = engine.scene().CreateGameObject(b);
            o->transform().SetParent(&panel->transform(), false);
            // Each click appends the button's name, so an exact match on clicked also catches a
            // double click, which would read PlayPlay. The lambda keeps b as a pointer, so names
            // must outlive the panel, as string literals do.
            o->AddComponent<Button>()->onClick().Subscribe([this, b] { clicked += b; });
        }
        return panel;
    }
    UiFocusTest() { engine.AddSubsystem(&device); }
    void Frame(std::function<void()> input = {}) {
        test::FrameWithInput(engine, device, std::move(input));
    }
    // Press and release fall in separate frames, so a second Tap of the same key counts as a new
    // press.
    void Tap(KeyCode key) {
        Frame([key] { Input::PressKey(key); });
        Frame([key] { Input::ReleaseKey(key); });
    }
    std::string Focused(GameObject* panel) {
        Button* b = panel->GetComponent<UiFocus>()->focused();
        return b ? b->gameObject().name() : "";
    }
    Engine engine;
    test::FrameInput device;
    std::string clicked;
};

TEST_F(UiFocusTest, ArrowsWalkThePressableButtonsRoundAndReturnClicks) {
    GameObject* menu = Panel("Menu", {"Play", "Locked", "Hidden", "Exit"});
    menu->transform().children()[1]->gameObject().GetComponent<Button>()->setInteractable(false);
    menu->transform().children()[2]->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(Focused(menu), "") << "no focus shows before a key";
    Tap(KeyCode::Return);  // the first key only shows the focus
    EXPECT_EQ(Focused(menu), "Play");
    EXPECT_EQ(clicked, "");
    // Only Play and Exit can be pressed, so each step flips between them: RightArrow on Exit wraps
    // round to Play, and UpArrow on Play wraps back to Exit.
    const struct {
        KeyCode key;
        const char* focused;
    } steps[] = {{KeyCode::DownArrow, "Exit"},
                 {KeyCode::RightArrow, "Play"},
                 {KeyCode::UpArrow, "Exit"},
                 {KeyCode::LeftArrow, "Play"}};
    for (const auto& s : steps) {
        Tap(s.key);
        EXPECT_EQ(Focused(menu), s.focused) << KeyName(s.key);
    }
    EXPECT_TRUE(menu->transform().children()[0]->gameObject().GetComponent<Button>()->isFocused());
    Tap(KeyCode::Return);
    EXPECT_EQ(clicked, "Play");
}

TEST_F(UiFocusTest, TheNewestShownPanelHasTheKeysUntilItCloses) {
    GameObject* menu = Panel("Menu", {"Play", "Exit"});
    GameObject* question = Panel("Question", {"Yes", "No"});
    engine.Step(1.0 / 60.0);
    // The first tap only shows the focus, on Yes; the second moves it to No.
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Focused(question), "No");
    EXPECT_EQ(Focused(menu), "");
    question->SetActive(false);
    // Menu has had no focus yet, so this tap shows it on Play instead of moving to Exit.
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Focused(menu), "Play");
    question->SetActive(true);
    EXPECT_EQ(Focused(question), "") << "a panel shown again starts without focus";
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    EXPECT_EQ(clicked, "Yes");
}

TEST_F(UiFocusTest, TheStickMovesOncePerPush) {
    GameObject* menu = Panel("Menu", {"A", "B", "C"});
    engine.Step(1.0 / 60.0);
    Frame([] { Input::SetAxis("Vertical", -1); });  // held down for many frames
    // The first push showed the focus on A; a repeat in one of these frames would carry it on to
    // B.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Focused(menu), "A");
    // Passing through 0 ends the push, so the next one, at -0.8 and short of full travel, moves on
    // by one button.
    Frame([] { Input::SetAxis("Vertical", 0); });
    Frame([] { Input::SetAxis("Vertical", -0.8f); });
    EXPECT_EQ(Focused(menu), "B");
}

}  // namespace
}  // namespace cs
