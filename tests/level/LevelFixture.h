#pragma once
// A level scene built in code, loaded through the scene manager like the real
// ones: HUD labels, the three indicators, the in-level menu with its panels,
// the sound player and clips, a chain of parking targets with corner sensors
// under each level's record, a "Break" wall, a main camera with the vehicle
// camera, and a car template parsed from JSON. A headless run of the game
// plays it: physics runs, sound goes to the silent backend (whose voices the
// tests read back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameRun.h"
#include "level/BayInset.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "level/MultipleTrigger.h"
#include "level/Pointer.h"
#include "level/TriggersSystem.h"
#include "platform/ads/AdsPackage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/sound/SilentDevice.h"
#include "support/RecordingAdsPackage.h"
#include "support/SaveCountingStore.h"

namespace cs::test {

// What the next loaded level scene looks like.
struct LevelSetup {
    int records = 5;          // LevelSettings for levels 1 ... records
    int timeToComplete = 60;  // seconds, every record
    int starTime = 0;         // seconds left for the third star, every record
    int health = 3;
    int targets = 2;      // parking targets in each record's chain
    float startYaw = 0;   // degrees; the start point faces +z at 0
    bool noseIn = false;  // every target counts only with the car facing +z, into it
    bool debug = false;   // the menu's F1/F2 keys
    // Real content instead of the hand-made target and car: a bay template
    // ("levels/parts/Bay") for every target and a car template
    // ("cars/Suv"), on a ground; empty keeps the hand-made ones.
    std::string bayTemplate;
    std::string carTemplate;
};

// Handles into the scene loaded last (they test false after a reload).
struct LevelScene {
    Ref<Text> timeText, healthText, mLabel, moneyLabel, addMoneyLabel, finalLabel, starTimeGoal,
        reasonLabel, levelText, lossNoticeText, alignText;
    Ref<BayInset> bayInset;
    Ref<GameObject> pointerImg, alignImg, wrongWayImg, progressImg, lossNotice;
    Ref<Image> progressFill;
    Ref<Image> hitFlash;  // the screen edge's red flash
    Ref<GameObject> gamePanel, pausePanel, endPanel, userPanel, loadingPanel, nextLevelButton,
        winDetails;
    std::vector<Ref<Image>> stars;
    Ref<AudioSource> effects;     // the sound player's source
    Ref<AudioSource> moneySound;  // the count-up sound
    Ref<Pointer> pointer;
    Ref<GameObject> wall;  // tagged "Break"
};

class LevelFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kLevels = 5;  // LevelsCount; scenes "Level1" ... "Level5"

    void SetUp() override;
    void TearDown() override;

    // Loads level n through the catalogue and runs the frames that start it.
    void Play(int level);
    void Frame(double seconds = kFrame);
    void Frames(int n);
    void Seconds(double s);
    // From the end request to an end screen that has filled `stars` stars.
    double EndScreenSettlesAfter(int stars) const;
    // The key goes down (and up) within the next frame.
    void Tap(KeyCode key);

    GameActivity* run() const { return GameActivity::Instance.get(); }
    GameMenuParking* menu() const { return GameMenuParking::Instance.get(); }
    TriggersSystem* chain();
    GameObject* car() const { return run() ? run()->car() : nullptr; }
    // One-shots sounding on the sound player's source.
    int effectsPlaying() const { return level.effects ? level.effects->playingOneShots() : 0; }
    std::string activeScene() const { return SceneManager::GetActiveScene().name; }

    // Moves the car (a teleport) so its centre sits at p, facing +z turned
    // by yaw degrees towards +x.
    void PlaceCar(Vector3 p, float yaw = 0);
    Vector3 TargetPosition(int i) const;

    LevelSetup setup;
    LevelScene level;
    SaveCountingStore store;  // what a win saves shows in store.saved
    RecordingAdsPackage ads;
    LogSink log;
    SilentDevice* speakers = nullptr;
    GameRun game{Options()};
    Engine& engine = game.engine();

    // Clips long enough to still sound when a test looks.
    AudioClipRef winClip, looseClip, alertClip, triggerClip, moneyClip;

private:
    RunOptions Options();
    void BuildLevel(Scene& scene);
    void BuildChain(Scene& scene, Transform& record);
};

}  // namespace cs::test
