/*
 * Checks the rules by which level unlocks, level progress, profile settings and money are read
 * from and written to the preferences, and how a level number turns into a scene load and back.
 * The fixture installs one store for all of these and steps an engine by hand, since a requested
 * load needs a frame to happen. Level tests first start a LevelsInfo component, which publishes
 * its count and mode in statics that the static calls then use. Written and saved are separate
 * matters here: store holds the current values, store.saved what the last save kept.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../support/SaveCountingStore.h"
#include "frontend/GarageParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"
#include "progress/BaseProfile.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

// An engine whose scenes are empty, named after the build list, so loads can
// be followed through the active scene's name.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Use(&store);
        // The statics outlive a test, so a level count or mode left by an earlier one would change
        // the results here.
        LevelsInfo::ResetStatics();
        SetBuild(10);
    }

    // The menu must come first, as level 0 is expected at build index 0. SetBuild(10) lists
    // MainMenu and Level1 to Level9, then two names for the number parsing: LevelX without a
    // number and Level12 with two digits.
    void SetBuild(int scenes) {
        std::vector<std::string> names{"MainMenu"};
        for (int i = 1; i < scenes; ++i) names.push_back("Level" + std::to_string(i));
        names.push_back("LevelX");
        names.push_back("Level12");
        engine.scenes().SetBuildList(names);
        engine.scenes().SetSource([](const std::string&) { return SceneBuilder([](Scene&) {}); });
    }
    void Frame() { engine.Step(1.0 / 60); }
    void Enter(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frame();
    }
    // The fields are set before the frame that starts the component; set after it, they would miss
    // the moment when the count is checked and published.
    LevelsInfo* StartCatalogue(int count, bool singleScene) {
        auto* go = engine.scene().CreateGameObject("Levels");
        auto* info = go->AddComponent<LevelsInfo>();
        info->levelsCount = count;
        info->onlyOneLvlsScene = singleScene;
        info->customLevelsGrid = true;
        Frame();
        return info;
    }

    // Declared before the engine and so destroyed after it, which keeps the installed store alive
    // while the scenes are torn down.
    test::SaveCountingStore store;  // store.saved: what a crash now would keep
    Engine engine;
};

TEST_F(ProgressTest, FreshInstallReadsDefaultsAndProfileReadsCreateKeys) {
    BaseProfile profile;
    EXPECT_FALSE(store.HasKey("soundVolume"));
    EXPECT_FLOAT_EQ(profile.soundVolume(), 1.f);
    EXPECT_TRUE(store.HasKey("soundVolume"));
    // The default of -1 differs from the expected 1, so this passes only if the read above really
    // stored the value.
    EXPECT_FLOAT_EQ(store.GetFloat("soundVolume", -1.f), 1.f);
    EXPECT_EQ(profile.rating(), 0);
    EXPECT_TRUE(store.HasKey("rating"));
    EXPECT_EQ(profile.levels(), 1);
    EXPECT_TRUE(profile.isSound());
    EXPECT_FALSE(LevelsInfo::GetStatus(2));
    EXPECT_FALSE(store.HasKey("levelStatus2"));  // a status read creates nothing
    EXPECT_EQ(GarageParking::money(), 0);
}

TEST_F(ProgressTest, StatusTextMustBeExactlyLowerCaseTrue) {
    struct Case {
        const char* text;
        bool unlocked;
    } cases[] = {
        {"true", true},   {"True", false}, {"TRUE", false},
        {"false", false}, {"1", false},    {"", false},
    };
    for (auto& c : cases) {
        store.SetString("levelStatus3", c.text);
        EXPECT_EQ(LevelsInfo::GetStatus(3), c.unlocked) << c.text;
    }
    LevelsInfo::SetStatus(4, true);
    EXPECT_EQ(store.GetString("levelStatus4"), "true");
    LevelsInfo::SetStatus(4, false);
    EXPECT_EQ(store.GetString("levelStatus4"), "false");
}

TEST_F(ProgressTest, IsSoundIsTrueOnlyForStoredOne) {
    BaseProfile profile;
    // 2 and -1 show that the test is for exactly 1, not for any nonzero value.
    for (int v : {0, 2, -1}) {
        store.SetInt("isSound", v);
        EXPECT_FALSE(profile.isSound()) << v;
    }
    profile.setIsSound(true);
    EXPECT_EQ(store.GetInt("isSound"), 1);
}

TEST_F(ProgressTest, LoadLevelZeroGoesToTheMenuInBothModes) {
    for (bool single : {false, true}) {
        StartCatalogue(9, single);
        // Starting in Level3 makes the check count: from the menu, build index 0 would hold
        // without any load.
        Enter("Level3");
        LevelsInfo::LoadLevel(0);
        Frame();
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << single;
        EXPECT_EQ(LevelsInfo::CurrentLevel(), 0);
    }
}

TEST_F(ProgressTest, SingleSceneModeLoadsLevelOneAndRemembersTheLevel) {
    StartCatalogue(20, true);
    // Level 7 is played in the scene Level1, so its number has to come from what LoadLevel
    // remembered; the scene name would give 1.
    LevelsInfo::LoadLevel(7);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    EXPECT_EQ(LevelsInfo::GetCurrentLevel(), 7);
}

TEST_F(ProgressTest, CurrentLevelComesFromTheSceneNameOutsideSingleSceneMode) {
    StartCatalogue(9, false);
    LevelsInfo::LoadLevel(4);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level4");
    EXPECT_EQ(LevelsInfo::GetCurrentLevel(), 4);
    // Entered without LoadLevel, so a remembered 4 would be wrong: the number must come from the
    // name, and a name without one gives 0.
    Enter("Level12");
    EXPECT_EQ(LevelsInfo::GetCurrentLevel(), 12);
    Enter("LevelX");
    EXPECT_EQ(LevelsInfo::GetCurrentLevel(), 0);
    Enter("MainMenu");
    EXPECT_EQ(LevelsInfo::GetCurrentLevel(), 0);
}

TEST_F(ProgressTest, MaxLevelOnlyMovesUp) {
    BaseProfile profile;
    LogSink log;
    store.SetInt("maxLevel", 5);
    // setLevels stores one more than its argument, and only if that is higher: 3 would give 4,
    // below the stored 5, so nothing is written or saved, while 5 gives 6.
    profile.setLevels(3);
    EXPECT_EQ(store.GetInt("maxLevel"), 5);
    EXPECT_EQ(log.Count("save"), 0);
    profile.setLevels(5);
    EXPECT_EQ(store.GetInt("maxLevel"), 6);
    EXPECT_EQ(log.Count("save"), 1);
    store.DeleteAll();
    profile.setLevels(0);  // absent key: always written
    EXPECT_EQ(store.GetInt("maxLevel"), 1);
}

TEST_F(ProgressTest, StarsKeepTheBest) {
    BaseProfile profile;
    profile.setStars(4, 3);
    profile.setStars(4, 2);
    EXPECT_EQ(store.GetInt("level4"), 3);
    EXPECT_EQ(profile.getStars(4), 3);
    profile.setStars(5, 0);  // not higher than the default: nothing stored
    EXPECT_FALSE(store.HasKey("level5"));
    // Level progress, unlike profile stars, takes any new value.
    LevelsInfo::SetProgress(2, 3);
    LevelsInfo::SetProgress(2, 1);
    EXPECT_EQ(LevelsInfo::GetProgress(2), 1);
}

TEST_F(ProgressTest, LevelCountIsCutWhenTheBuildCannotHoldIt) {
    engine.scenes().SetBuildList({"MainMenu", "Level1", "Level2", "Level3", "Level4", "Level5",
                                  "Level6", "Level7", "Level8"});
    ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 9);
    // The limit is the scene count plus one, here 9 + 1 = 10, so 10 is kept and 11 is cut. The cut
    // goes to 8, the scenes without the menu, and is written back to the component as well.
    struct Case {
        int configured;
        int published;
        bool logged;
    } cases[] = {
        {9, 9, false},
        {10, 10, false},
        {11, 8, true},
        {30, 8, true},
    };
    for (auto& c : cases) {
        LogSink log;
        LevelsInfo* info = StartCatalogue(c.configured, false);
        EXPECT_EQ(LevelsInfo::LevelsCount, c.published) << c.configured;
        EXPECT_EQ(info->levelsCount, c.published);
        EXPECT_EQ(log.Count("ERROR: 'LevelsCount > Application.levelCount + 1'"), c.logged ? 1 : 0);
    }
    // No check in single-scene mode.
    StartCatalogue(40, true);
    EXPECT_EQ(LevelsInfo::LevelsCount, 40);
}

TEST_F(ProgressTest, PlayOpensTheHighestUnlockedLevel) {
    StartCatalogue(5, true);
    // With no status stored the answer is level 1, so a fresh install can play without an unlock
    // being written first.
    EXPECT_EQ(LevelsInfo::NextLevelToPlay(), 1);
    LevelsInfo::SetStatus(2, true);
    LevelsInfo::SetStatus(3, true);
    EXPECT_EQ(LevelsInfo::NextLevelToPlay(), 3);
    LevelsInfo::SetStatus(9, true);  // beyond the catalogue
    EXPECT_EQ(LevelsInfo::NextLevelToPlay(), 3);
}

TEST_F(ProgressTest, MoneyWritesWithoutSaving) {
    GarageParking::setMoney(1500);
    EXPECT_EQ(GarageParking::money(), 1500);
    EXPECT_EQ(store.GetInt("money"), 1500);
    // The amount is in the store but not in the saved copy, so it lasts beyond the process only if
    // something saves later.
    EXPECT_FALSE(store.saved.HasKey("money"));
}

// Every write the progress rules keep is saved by the call that makes it:
// the saved copy holds the value as soon as the call returns.
TEST_F(ProgressTest, EveryKeptWriteIsSavedAtOnce) {
    BaseProfile profile;
    // Each check reads the saved copy alone. The two switches are read with a default of -1, so a
    // missing key cannot pass for the stored 0.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool(const MemoryStore&)> saved;
    } cases[] = {
        {"SetStatus", [] { LevelsInfo::SetStatus(4, true); },
         [](const MemoryStore& s) { return s.GetString("levelStatus4") == "true"; }},
        {"SetProgress", [] { LevelsInfo::SetProgress(4, 2); },
         [](const MemoryStore& s) { return s.GetInt("levelProgress4") == 2; }},
        {"setIsSound", [&] { profile.setIsSound(false); },
         [](const MemoryStore& s) { return s.GetInt("isSound", -1) == 0; }},
        {"setIsMusic", [&] { profile.setIsMusic(false); },
         [](const MemoryStore& s) { return s.GetInt("isMusic", -1) == 0; }},
        {"setSoundVolume", [&] { profile.setSoundVolume(0.25f); },
         [](const MemoryStore& s) { return s.GetFloat("soundVolume") == 0.25f; }},
        {"setMusicVolume", [&] { profile.setMusicVolume(0.5f); },
         [](const MemoryStore& s) { return s.GetFloat("musicVolume") == 0.5f; }},
        {"setLevel", [&] { profile.setLevel(7); },
         [](const MemoryStore& s) { return s.GetInt("level") == 7; }},
        {"setRating", [&] { profile.setRating(3); },
         [](const MemoryStore& s) { return s.GetInt("rating") == 3; }},
        {"setScore", [&] { profile.setScore(900); },
         [](const MemoryStore& s) { return s.GetInt("score") == 900; }},
        {"setGold", [&] { profile.setGold(40); },
         [](const MemoryStore& s) { return s.GetInt("gold") == 40; }},
        {"setLevels", [&] { profile.setLevels(5); },
         [](const MemoryStore& s) { return s.GetInt("maxLevel") == 6; }},
        {"setStars", [&] { profile.setStars(3, 2); },
         [](const MemoryStore& s) { return s.GetInt("level3") == 2; }},
        {"a read that writes the default", [&] { profile.rating(); },
         [](const MemoryStore& s) { return s.HasKey("rating"); }},
    };
    for (const Case& c : cases) {
        // Both copies are emptied so that no value of an earlier case satisfies the check. The
        // setters that only move up also need this, as an old higher value would stop their write.
        store.DeleteAll();
        store.saved.DeleteAll();
        c.write();
        EXPECT_TRUE(c.saved(store.saved)) << c.what << " is not saved";
    }
}

}  // namespace
}  // namespace cs
