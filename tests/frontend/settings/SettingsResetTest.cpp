// "Reset progress": only a confirmed reset opens the Reset scene, which
// leaves the store as a fresh install has it and goes back to the menu.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameRun.h"
#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "frontend/GarageParking.h"
#include "frontend/ResetProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/MemoryStore.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"

namespace cs::test {
namespace {

// Runs the reset through a real GameRun whose store is filled with progress beforehand. The menu
// is a small scene built in code that holds just the confirmation panel and the ResetProgress
// component, while the Reset scene comes from the JSON source. Tests call Ask, Cancel and Confirm
// directly, step some frames so that scene loads can happen, then compare the recorded scene names
// and the store with what they expect. The store must be filled before the run is made, and the
// volumes are applied once the application singleton exists.
class SettingsResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The player's progress: won levels, money, a bought car, own volumes
        // and rating, and a key of the advertising package.
        store.SetInt("money", 5001);
        store.SetString("levelStatus2", "true");
        store.SetInt("levelProgress1", 3);
        store.SetString("car2", "False");
        store.SetFloat("soundVolume", 0.2f);
        store.SetFloat("musicVolume", 0.f);
        store.SetInt("rating", 4);
        store.SetString("ads.consent", "granted");
        store.Save();
        run = std::make_unique<GameRun>(RunOptions{
            .store = &store,
            .buildList = {"MainMenu", "Reset"},
            .sceneSource = [](const std::string& name) -> std::optional<SceneBuilder> {
                if (name != "MainMenu") return JsonSceneSource()(name);  // the shipped Reset scene
                return SceneBuilder([](Scene& scene) {
                    GameObject* panel = scene.CreateGameObject("ConfirmPanel");
                    auto* reset = scene.CreateGameObject("Settings")->AddComponent<ResetProgress>();
                    reset->confirmPanel = panel;
                });
            },
            .car = 2});
        ASSERT_TRUE(run->started());
        MApplication::instance();  // takes the stored volumes, as the game's start does
        // Set to true so that the reset has something to clear; the flag is static and not part of
        // the store.
        GlobalData::useAcceleration = true;
        // Subscribed after the run has started, so the list holds later loads only and stays empty
        // until a confirmed reset.
        loads = SceneManager::sceneLoaded()->Subscribe(
            [this](const SceneInfo& s) { loaded.push_back(s.name); });
        Frames(2);
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the run goes away. The event
        // may be null, in which case there is nothing to unsubscribe from.
        if (auto* e = SceneManager::sceneLoaded()) e->Unsubscribe(loads);
        run.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Step();
    }
    // Looked up on each call instead of being kept, because loading a scene replaces its objects
    // and a stored pointer would not survive the reset.
    ResetProgress* Settings() { return run->engine().scene().FindObjectOfType<ResetProgress>(); }
    // True only if every sampled value is intact. The exact comparison with 0.2f holds because the
    // volume is stored and read back as the same float.
    bool ProgressKept() {
        return store.GetInt("money") == 5001 && LevelsInfo::GetStatus(2) &&
               store.GetString("car2") == "False" && store.GetInt("rating") == 4 &&
               store.HasKey("ads.consent") && MSoundParking::volume() == 0.2f &&
               GarageParking::CarID == 2;
    }

    // Declared before the run, which holds a pointer to it, so it is destroyed after the run.
    MemoryStore store;
    std::unique_ptr<GameRun> run;
    std::vector<std::string> loaded;
    Event<const SceneInfo&>::Id loads = 0;
};

TEST_F(SettingsResetTest, WithoutTheConfirmationNothingIsDeleted) {
    struct Case {
        const char* title;
        std::vector<void (ResetProgress::*)()> steps;
    } cases[] = {
        {"confirm without asking", {&ResetProgress::Confirm}},
        {"asked, then cancelled", {&ResetProgress::Ask, &ResetProgress::Cancel}},
        {"cancelled, then confirm",
         {&ResetProgress::Ask, &ResetProgress::Cancel, &ResetProgress::Confirm}},
    };
    // The cases share one run and follow one another, so each has to leave the panel closed and no
    // question pending for the next. In the last one, Cancel withdraws the question and the
    // Confirm after it deletes nothing.
    for (const Case& c : cases) {
        for (auto step : c.steps) (Settings()->*step)();
        // Gives a wrongly requested scene load time to happen before the list is checked.
        Frames(3);
        EXPECT_TRUE(loaded.empty()) << c.title;
        EXPECT_FALSE(Settings()->confirmPanel->activeSelf()) << c.title;
        EXPECT_TRUE(ProgressKept()) << c.title;
    }
}

TEST_F(SettingsResetTest, AConfirmedResetLeavesAFreshInstallAndReturnsToTheMenu) {
    Settings()->Ask();
    EXPECT_TRUE(Settings()->confirmPanel->activeSelf());
    Settings()->Confirm();
    // Three frames are enough for both loads, Reset and then the menu again.
    Frames(3);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Reset", "MainMenu"}));
    // Index 0 is MainMenu, the first entry of the build list.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    EXPECT_EQ(GarageParking::money(), 0);
    for (int level = 2; level <= 12; ++level) EXPECT_FALSE(LevelsInfo::GetStatus(level)) << level;
    EXPECT_EQ(LevelsInfo::GetProgress(1), 0);
    EXPECT_FALSE(store.HasKey("car2"));
    EXPECT_FALSE(store.HasKey("rating"));
    EXPECT_FALSE(store.HasKey("ads.consent")) << "the packages' keys go too";
    EXPECT_EQ(GarageParking::CarID, 0) << "a car locked again is not driven";
    EXPECT_FALSE(GlobalData::useAcceleration);
    // As on a fresh install's start: the volumes read 1 and their keys exist.
    EXPECT_FLOAT_EQ(MSoundParking::volume(), 1.f);
    EXPECT_FLOAT_EQ(MMusic::volume(), 1.f);
    // Exactly two keys means that nothing else survived, including keys not checked by name above,
    // such as levelStatus2.
    EXPECT_EQ(store.size(), 2u);
    EXPECT_FLOAT_EQ(store.GetFloat("soundVolume"), 1.f);
    EXPECT_FLOAT_EQ(store.GetFloat("musicVolume"), 1.f);
}

}  // namespace
}  // namespace cs::test
