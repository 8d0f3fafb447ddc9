// The shipped main menu scene, clicked through as a player does: Escape goes
// exactly one screen back from every screen and question, the garage opens
// on the car the player owns, framed like every other car, and the menu comes
// back over its car park when the garage closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "frontend/GarageCamera.h"
#include "frontend/GarageParking.h"
#include "frontend/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/io/Application.h"
#include "platform/io/MemoryStore.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/ui/Button.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"
#include "screen2d/MLabel.h"
#include "support/FrameInput.h"

namespace cs::test {
namespace {

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The menu opens once the test has put its progress in the store.
        run = std::make_unique<GameRun>(RunOptions{
            .store = &store, .offline = true, .openScene = false, .subsystems = {&input}});
        ASSERT_TRUE(run->started());
    }
    void TearDown() override { run.reset(); }
    void OpenMenu() {
        ASSERT_TRUE(run->engine().scenes().LoadNow("MainMenu", run->engine().scene()));
        Frames(3);
        ASSERT_TRUE(Shown("PlayButton"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->engine().Step(1.0 / 60.0);
    }
    bool Shown(const std::string& name) { return run->engine().scene().Find(name) != nullptr; }
    void Click(const std::string& name) {
        GameObject* go = run->engine().scene().Find(name);
        ASSERT_NE(go, nullptr) << name << " is not shown";
        go->GetComponent<Button>()->Click();
        Frames(2);
    }
    void Escape() {
        FrameWithInput(run->engine(), input, [] { Input::PressKey(KeyCode::Escape); });
        FrameWithInput(run->engine(), input, [] { Input::ReleaseKey(KeyCode::Escape); });
    }
    Transform& Camera() { return run->engine().scene().Find("Main Camera")->transform(); }
    Transform& Car(int i) {
        return run->engine().scene().Find("/GarageHall/Car" + std::to_string(i))->transform();
    }

    MemoryStore store;
    FrameInput input;
    std::unique_ptr<GameRun> run;
};

TEST_F(MenuSceneTest, EscapeGoesExactlyOneScreenBackFromEveryScreen) {
    store.SetInt("money", 6000);  // Buy is offered for the saloon
    const struct {
        const char* screen;
        std::vector<const char*> clicks;  // from the main menu
        const char* shownBefore;          // a button only that screen shows
        const char* shownAfter;           // one the screen before shows
        const char* goneAfter;
    } cases[] = {
        {"main menu", {}, "PlayButton", "ExitYesButton", "PlayButton"},
        {"exit question", {"ExitButton"}, "ExitYesButton", "PlayButton", "ExitYesButton"},
        {"garage", {"PlayButton"}, "NextCarButton", "PlayButton", "NextCarButton"},
        {"control choice",
         {"PlayButton", "SelectCarButton"},
         "PedalsButton",
         "SelectCarButton",
         "PedalsButton"},
        {"purchase question",
         {"PlayButton", "NextCarButton", "BuyButton"},
         "BuyYesButton",
         "BuyButton",
         "BuyYesButton"},
        {"settings", {"SettingsButton"}, "ResetButton", "PlayButton", "ResetButton"},
        {"reset question",
         {"SettingsButton", "ResetButton"},
         "ResetYesButton",
         "ResetButton",
         "ResetYesButton"},
        {"level grid", {"LevelsButton"}, "LevelsBackButton", "PlayButton", "LevelsBackButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        OpenMenu();
        // Exit's own button quits; the question comes from Escape as in the game.
        for (const char* click : c.clicks) {
            if (std::string(click) == "ExitButton")
                Escape();
            else
                Click(click);
        }
        ASSERT_TRUE(Shown(c.shownBefore));
        Escape();
        EXPECT_TRUE(Shown(c.shownAfter));
        EXPECT_FALSE(Shown(c.goneAfter));
        EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
        EXPECT_EQ(store.GetInt("money"), 6000) << "stepping back buys nothing";
    }
}

TEST_F(MenuSceneTest, TheExitQuestionSaysWhatItAsks) {
    OpenMenu();
    Escape();
    GameObject* question = run->engine().scene().Find("/Canvas/ExitPanel/Screen/Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetComponent<MLabel>()->text(), "Exit the game?");
}

// The garage opens on the car the player owns: near, in the middle of the
// view, and every car shown from the same distance.
TEST_F(MenuSceneTest, TheGarageOpensOnTheOwnedCarFramedLikeEveryOther) {
    OpenMenu();
    Click("PlayButton");
    Frames(180);
    const auto distance = [&](int car) {
        return glm::length(Car(car).position() - Camera().position());
    };
    const auto offCentre = [&](int car) {  // degrees between the view and the car
        const Vector3 to = glm::normalize(Car(car).position() - Camera().position());
        return glm::degrees(std::acos(std::clamp(glm::dot(to, Camera().forward()), -1.f, 1.f)));
    };
    const float shownFrom = distance(0);
    EXPECT_LT(shownFrom, 8.f) << "the owned car stands near";
    EXPECT_LT(offCentre(0), 12.f);
    for (int other = 1; other < 5; ++other)
        EXPECT_GT(distance(other), shownFrom + 0.3f) << "car " << other << " stands nearer";
    for (int car = 1; car < 5; ++car) {
        SCOPED_TRACE(car);
        Click("NextCarButton");
        Frames(180);
        EXPECT_NEAR(distance(car), shownFrom, 0.05f);
        EXPECT_LT(offCentre(car), 12.f);
    }
}

TEST_F(MenuSceneTest, LeavingTheGarageBringsBackTheMenusView) {
    OpenMenu();
    const Vector3 position = Camera().position();
    const Vector3 forward = Camera().forward();
    const struct {
        const char* how;
        std::vector<const char*> clicks;  // after the garage has opened
    } cases[] = {
        {"its Back button", {"GarageBackButton"}},
        {"the level grid's Back", {"SelectCarButton", "PedalsButton", "LevelsBackButton"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Click("PlayButton");
        Frames(120);
        ASSERT_GT(glm::length(Camera().position() - position), 1.f) << "the garage view differs";
        for (const char* click : c.clicks) Click(click);
        ASSERT_TRUE(Shown("PlayButton"));
        Frames(60);
        EXPECT_LT(glm::length(Camera().position() - position), 1e-4f);
        EXPECT_LT(glm::length(Camera().forward() - forward), 1e-4f);
    }
}

}  // namespace
}  // namespace cs::test
