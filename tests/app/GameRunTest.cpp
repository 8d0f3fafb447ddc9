// A run owns what the game's code reaches: it installs the store, the adverts,
// the URL opener, its resource roots and the game's fixed component and action
// tables for its life, starts the game's class-wide state afresh,
// and runs exactly one frame per Step(). With no run, reaching a service is a
// wiring fault that says which service, never a quiet stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/GameRun.h"
#include "frontend/GarageParking.h"
#include "platform/ads/AdsPackage.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceRoots.h"
#include "platform/core/Screen.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/io/Store.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/ui/UiAction.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

// A type only this test registers.
struct TestOnlyProbe : Component {
    CS_COMPONENT(TestOnlyProbe)
};

TEST(GameRunDeathTest, AServiceNoRunInstalledIsReportedByNameNotSubstituted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing installed: not even the services every test starts with.
    Prefs::Use(nullptr);
    AdsPackage::Use(nullptr);
    Application::SetUrlOpener(nullptr);
    ResourceRoots::Use(nullptr);
    ComponentRegistry::Use(nullptr);
    UiActionTable::Use(nullptr);
    const struct {
        const char* service;
        std::function<void()> reach;
    } cases[] = {
        {"store", [] { Prefs::SetInt("money", 100); }},
        {"store", [] { (void)Prefs::GetInt("money"); }},
        {"advert package", [] { (void)AdsPackage::Get().ShowInterstitial(); }},
        {"URL opener", [] { Application::OpenURL("https://example.org/"); }},
        {"set of resource roots", [] { (void)Resources::LoadText("xml/localisation"); }},
        {"set of resource roots", [] { (void)LoadTemplate("cars/Saloon"); }},
        {"component registry", [] { (void)Registry().Has("GameActivity"); }},
        {"UI action table", [] { (void)FindUiAction("MainMenu", "PlayButton"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_DEATH(c.reach(), std::string("SERVICE: no ") + c.service + " is installed");
    }
}

TEST(GameRunTest, ARunInstallsItsServicesAndStartsTheGamesStateAfresh) {
    // What an earlier run (or test) left behind.
    Screen::SetSize(333, 444);
    GarageParking::CarID = 5;
    LevelsInfo::LevelsCount = 7;
    LevelsInfo::SetSingleSceneMode(true);
    Store* const testStore = Prefs::Installed();
    AdsPackage* const testAds = AdsPackage::Installed();
    UrlOpener* const testOpener = Application::urlOpener();
    {
        GameRun run({.width = 800, .height = 600, .car = 2, .openScene = false});
        ASSERT_TRUE(run.started());
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_EQ(Screen::height(), 600);
        EXPECT_EQ(GarageParking::CarID, 2);
        EXPECT_EQ(LevelsInfo::LevelsCount, 0);
        EXPECT_FALSE(LevelsInfo::OnlyOneLvlsScene());
        ASSERT_NE(Prefs::Installed(), nullptr);
        EXPECT_NE(Prefs::Installed(), testStore);
        EXPECT_NE(AdsPackage::Installed(), testAds);
        EXPECT_NE(Application::urlOpener(), testOpener);
        EXPECT_FALSE(AdsPackage::Get().ShowInterstitial()) << "a run without adverts shows none";
        Prefs::SetInt("money", 500);
    }
    // Gone with the run: what was there before is back, nothing points at its store.
    EXPECT_EQ(Prefs::Installed(), testStore);
    EXPECT_EQ(AdsPackage::Installed(), testAds);
    EXPECT_EQ(Application::urlOpener(), testOpener);
    GameRun next({.openScene = false});
    EXPECT_EQ(Prefs::GetInt("money", -1), -1) << "a memory store is the run's own";
}

// Whatever a test registered or pointed the roots at, a run reads the game's
// own folders and its whole, fixed tables, and hands the test's back as it goes.
TEST(GameRunTest, ARunReadsTheGamesOwnRootsAndTablesWhateverCameBefore) {
    Resources::SetRoots({"/nonexistent"});
    Registry().Register<TestOnlyProbe>();
    RegisterUiAction("TestOnlyProbe", "Poke", [](Component&) {});
    ResourceRoots* const testRoots = ResourceRoots::Installed();
    ComponentRegistry* const testRegistry = ComponentRegistry::Installed();
    UiActionTable* const testActions = UiActionTable::Installed();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GameRun game({.openScene = false});
        ASSERT_TRUE(game.started());
        EXPECT_EQ(Resources::Roots(),
                  (std::vector<std::string>{CURBSIDE_ASSET_DIR "/resources",
                                            CURBSIDE_GENERATED_DIR "/resources"}));
        EXPECT_EQ(AssetRoot(), CURBSIDE_ASSET_DIR);
        EXPECT_TRUE(Registry().Has("GameActivity"));
        EXPECT_FALSE(Registry().Has("TestOnlyProbe"));
        EXPECT_NE(FindUiAction("MainMenu", "PlayButton"), nullptr);
        EXPECT_EQ(FindUiAction("TestOnlyProbe", "Poke"), nullptr);
        EXPECT_NE(LoadTemplate("cars/Saloon"), nullptr);
        // A run's folder is its own: changing it leaves the next run's alone.
        Resources::SetRoots({"/elsewhere"});
    }
    EXPECT_EQ(ResourceRoots::Installed(), testRoots);
    EXPECT_EQ(ComponentRegistry::Installed(), testRegistry);
    EXPECT_EQ(UiActionTable::Installed(), testActions);
    EXPECT_EQ(Resources::Roots(), std::vector<std::string>{"/nonexistent"});
    EXPECT_TRUE(Registry().Has("TestOnlyProbe"));
    // A template the run parsed points into the game's table: the test's own
    // registry, which lacks the car's types, reads it afresh and refuses it.
    Log::SetEchoToStderr(false);
    LogSink log;
    EXPECT_EQ(LoadTemplate("cars/Saloon"), nullptr);
    EXPECT_TRUE(log.Contains("cars/Saloon")) << "the refusal names the template";
    Log::SetEchoToStderr(true);
}

TEST(GameRunDeathTest, TheGamesTablesAreFixed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameRun game({.openScene = false});
    ASSERT_TRUE(game.started());
    EXPECT_DEATH(Registry().Register<TestOnlyProbe>(), "TestOnlyProbe was registered into a fixed");
    EXPECT_DEATH(RegisterUiAction("TestOnlyProbe", "Poke", [](Component&) {}),
                 "TestOnlyProbe.Poke was registered into a fixed");
}

TEST(GameRunTest, EachStepIsOneFrameUntilTheRunsFramesAreDone) {
    GameRun run({.openScene = false, .frames = 3});
    ASSERT_TRUE(run.started());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(run.Finished());
        run.Step();
        EXPECT_NEAR(run.engine().time().unscaledTime, (i + 1) / 60.0, 1e-9);
    }
    EXPECT_TRUE(run.Finished());
    run.Step();
    EXPECT_EQ(run.frames(), 3) << "a finished run steps no further";
    EXPECT_EQ(run.Finish(), 0);
}

TEST(GameRunTest, ARunThatCannotStartIsFinishedWithItsExitStatus) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / "game_run_test_bad_script.txt";
    std::ofstream(script) << "at 1 press nokey\n";
    struct {
        const char* what;
        RunOptions options;
        int status;
    } cases[] = {
        {"a script that does not parse", {.inputScript = script.string()}, 2},
        {"a scene the build does not have", {.scene = "NoSuchScene", .report = true}, 2},
        {"no content", {.assetDir = "/nonexistent", .generatedDir = "/nonexistent"}, 1},
    };
    Store* const testStore = Prefs::Installed();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(std::move(c.options));
        EXPECT_FALSE(run.started());
        EXPECT_TRUE(run.Finished());
        EXPECT_EQ(run.Finish(), c.status);
        EXPECT_EQ(Prefs::Installed(), testStore) << "nothing of the run is left installed";
    }
    std::filesystem::remove(script);
}

}  // namespace
}  // namespace cs
