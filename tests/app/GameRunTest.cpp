// A run owns what the game's code reaches: it installs the store, the adverts
// and the URL opener for its life, starts the game's class-wide state afresh,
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
#include "platform/core/Screen.h"
#include "platform/io/Application.h"
#include "platform/io/Store.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

TEST(GameRunDeathTest, AServiceNoRunInstalledIsReportedByNameNotSubstituted) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Nothing installed: not even the services every test starts with.
    Prefs::Use(nullptr);
    AdsPackage::Use(nullptr);
    Application::SetUrlOpener(nullptr);
    const struct {
        const char* service;
        std::function<void()> reach;
    } cases[] = {
        {"store", [] { Prefs::SetInt("money", 100); }},
        {"store", [] { (void)Prefs::GetInt("money"); }},
        {"advert package", [] { (void)AdsPackage::Get().ShowInterstitial(); }},
        {"URL opener", [] { Application::OpenURL("https://example.org/"); }},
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
