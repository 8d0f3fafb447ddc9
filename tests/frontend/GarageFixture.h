#pragma once
// A small main menu scene with the garage, loaded through the scene manager
// like the real one: the menu (garage and level panels), an advert handler
// over a recording advert package, a camera with the garage camera, a row of
// cars with their records, and the garage with its panels, buttons and
// labels, the purchase question and the money-needed line. The cars' records come from the scene
// (no car data file) unless a test names one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "frontend/GarageCamera.h"
#include "frontend/GarageParking.h"
#include "frontend/MainMenu.h"
#include "platform/ads/AdsPackage.h"
#include "platform/core/Log.h"
#include "platform/io/MemoryStore.h"
#include "support/FrameInput.h"
#include "support/RecordingAdsPackage.h"

namespace cs::test {

struct GarageCar {
    int cost = 0;
    int itemID = 0;
    bool locked = true;
    std::string name;
};

struct GarageSetup {
    std::vector<GarageCar> cars{
        {0, 0, false, "Hatchback"}, {5000, 1, true, "Saloon"}, {12000, 2, true, "SUV"}};
    bool debug = false;
    std::string carsData;  // empty: the records as the scene sets them
    bool withMenu = true;
    bool askToBuy = true;                  // the purchase question with its Yes and No
    Vector3 viewOffset{0}, lookOffset{0};  // the garage camera's viewpoint (zero: it only turns)
    int width = 1280, height = 720;        // the screen
};

class GarageFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // A fresh run of the game on `store` with the set-up's scene and screen,
    // no scene open yet (an earlier run ends first).
    void StartRun();
    // The run's end, before a store of the test's own goes.
    void EndRun() { game.reset(); }
    // Loads the scene in the run and runs the frames that start it (the garage
    // panel opened through the menu's Play button when there is a menu).
    void ShowGarage();
    // A fresh run, then ShowGarage().
    void OpenGarage() {
        StartRun();
        ShowGarage();
    }
    void Frame(double seconds = 1.0 / 60);
    // Buy, then Yes to the question.
    void Purchase();

    GarageParking* garage() const;
    GarageCamera* camera() const;
    CarItemParking* car(int i) const { return garage()->cars[static_cast<size_t>(i)].get(); }
    bool Shown(const std::string& name) const { return FindGameObject(name) != nullptr; }
    std::string TextOf(const std::string& name) const;  // "(hidden)" when not shown
    std::string activeScene() const { return SceneManager::GetActiveScene().name; }
    int interstitials() const { return ads.Count("showInterstitial"); }

    GarageSetup setup;
    MemoryStore memory;
    Store* store = &memory;  // the store the scene runs on
    RecordingAdsPackage ads;
    LogSink log;
    FrameInput input;
    std::unique_ptr<GameRun> game;
};

// The garage scene's text for a set-up (also used by the process-kill test).
std::string GarageSceneText(const GarageSetup& setup);

}  // namespace cs::test
