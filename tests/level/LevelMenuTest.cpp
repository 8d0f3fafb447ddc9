// The in-level menu: pause, the back key, the test keys, leaving the level
// and the end screen.
#include <functional>

#include "LevelFixture.h"
#include "platform/core/Time.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"

namespace cs::test {
namespace {

using State = GameMenuParking::State;

// Shorthands shared by the menu tests. Paused() reads the application-wide flag, which does not
// belong to the level scene, so a value left set would still be seen after a load.
class LevelMenuTest : public LevelFixture {
protected:
    bool Paused() const { return MApplication::instance().pause; }
    // A running total of recorded calls: tests that care about one ending take a reading after
    // Play and compare the difference.
    int Interstitials() const { return ads.Count("showInterstitial"); }
    // Checks the four panels as they stand during play; `where` tells the calls apart in a failure
    // message.
    void ExpectPlaying(const char* where) {
        EXPECT_TRUE(level.gamePanel->activeSelf()) << where;
        EXPECT_TRUE(level.userPanel->activeSelf()) << where;
        EXPECT_FALSE(level.pausePanel->activeSelf()) << where;
        EXPECT_FALSE(level.endPanel->activeSelf()) << where;
    }
};

TEST_F(LevelMenuTest, EndScreenFollowsTheDelayWithTheNextLevelRules) {
    struct Case {
        int level;
        bool hasLevels;
        bool won;
        bool nextButton;
        bool unlocksNext;
        const char* title;
    } cases[] = {
        {3, true, true, true, true, "Parked!"},
        {kLevels, true, true, false, false, "Parked!"},  // the last level
        {3, false, true, false, true, "Parked!"},        // no grid: no button, still unlocked
        {3, true, false, false, false, "Try again"},
    };
    for (const Case& c : cases) {
        // The first case unlocks level 4 in the store; left there, it would break the loss on
        // level 3, which expects "none".
        store.DeleteAll();
        Play(c.level);
        LevelsInfo::HasLevels = c.hasLevels;
        const int interstitials = Interstitials();
        menu()->OnEnd(c.won);
        // 2.9 s and then 0.2 s more bracket the end delay: still playing at 2.9 s, on the end
        // screen by 3.1 s.
        Seconds(2.9);
        EXPECT_EQ(menu()->state, State::Normal) << c.level << c.won;
        ExpectPlaying("during the delay");
        // Without a car here, the later check that it has gone would pass for nothing.
        ASSERT_NE(car(), nullptr);

        Seconds(0.2);
        EXPECT_EQ(menu()->state, State::Complete);
        EXPECT_FALSE(level.gamePanel->activeSelf());
        EXPECT_FALSE(level.userPanel->activeSelf());
        EXPECT_FALSE(level.pausePanel->activeSelf());
        EXPECT_TRUE(level.endPanel->activeSelf());
        EXPECT_EQ(level.nextLevelButton->activeSelf(), c.nextButton)
            << c.level << c.hasLevels << c.won;
        EXPECT_EQ(level.finalLabel->text(), c.title);
        // For the last level this is "levelStatus6", a level that does not exist, so the key must
        // stay unwritten.
        const std::string next = "levelStatus" + std::to_string(c.level + 1);
        EXPECT_EQ(store.GetString(next, "none"), c.unlocksNext ? "true" : "none")
            << c.level << c.won;
        EXPECT_EQ(Interstitials() - interstitials, 1);
        EXPECT_EQ(car(), nullptr) << "the car removes itself";
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

TEST_F(LevelMenuTest, StarsAreShownAndStoredOnlyForAWinWhenUsed) {
    enum Call { Won, Lost, WonWithStars };
    struct Case {
        bool useStars;
        Call call;
        int stars;   // for WonWithStars
        int before;  // stored for level 3 beforehand
        int filled;
        // filled = -1 means the star images get no sprite at all, while 0 means they are set to
        // the empty one.
        int stored;
    } cases[] = {
        {true, Won, 0, 2, 0, 2},           // the level keeps its best count
        {true, WonWithStars, 1, 3, 1, 3},  // a replay with fewer stars shows them, the record stays
        {true, WonWithStars, 3, 1, 3, 3},  // a better replay raises it
        {true, WonWithStars, 2, 0, 2, 2},
        {true, WonWithStars, 7, 0, 3, 3},  // clamped to the star images
        {true, Lost, 0, 2, -1, 2},
        {false, WonWithStars, 2, 1, -1, 1},
    };
    for (const Case& c : cases) {
        store.SetInt("levelProgress3", c.before);
        Play(3);
        LevelsInfo::UseStars = c.useStars;
        if (c.call == WonWithStars)
            menu()->OnEnd(100, c.stars);
        else
            menu()->OnEnd(c.call == Won);
        // Waits as long as three stars need, whatever the case earns, so that fills still to come
        // cannot be missed.
        Seconds(EndScreenSettlesAfter(3) + 0.1);
        ASSERT_EQ(menu()->state, State::Complete);
        EXPECT_EQ(store.GetInt("levelProgress3"), c.stored) << c.useStars << c.call << c.stars;
        for (int i = 0; i < 3; ++i) {
            const SpriteRef& shown = level.stars[i]->sprite();
            if (c.filled < 0)
                EXPECT_EQ(shown, nullptr) << "untouched";
            else
                EXPECT_EQ(shown, i < c.filled ? menu()->fill : menu()->empty) << i;
        }
        // The score is reported even with stars switched off, as in the last case; endings without
        // a score leave -1.
        EXPECT_EQ(menu()->reportedScores(), c.call == WonWithStars ? 100 : -1);
    }
}

// The end screen is up before its stars fill, one every starInterval, and
// the win's details are hidden after a loss.
TEST_F(LevelMenuTest, EarnedStarsFillOneByOneOnTheEndScreen) {
    struct Case {
        bool won;
        int stars;
    } cases[] = {{true, 3}, {true, 1}, {false, 0}};
    for (const Case& c : cases) {
        // The best count is kept, so the 3 stars of the first case would otherwise hide the 1 of
        // the second.
        store.DeleteAll();
        Play(3);
        if (c.won)
            menu()->OnEnd(750, c.stars);
        else
            menu()->OnEnd(false);
        // Read after Play, since each load brings a new menu object.
        const double interval = menu()->starInterval;
        Seconds(menu()->endDelay + 0.05);
        ASSERT_EQ(menu()->state, State::Complete);
        EXPECT_EQ(level.winDetails->activeSelf(), c.won);
        EXPECT_EQ(store.GetInt("levelProgress3"), c.stars) << "stored at once";
        // Each look falls about 0.05 s after a fill is due. With 1 star: step 0 shows none, step 1
        // shows it filled but not yet settled, and step 2 is settled, one interval after the last
        // fill. A loss has nothing to fill and is settled from step 0.
        for (int step = 0; step <= 3; ++step) {
            for (int i = 0; i < 3 && c.won; ++i)
                EXPECT_EQ(level.stars[i]->sprite(),
                          i < std::min(step, c.stars) ? menu()->fill : menu()->empty)
                    << c.stars << " stars, step " << step << ", star " << i;
            EXPECT_EQ(menu()->endScreenSettled(), step > c.stars || !c.won)
                << c.stars << " stars, step " << step;
            Seconds(interval);
        }
    }
}

TEST_F(LevelMenuTest, BackKeyPausesAndResumesKeepingTheTimeScale) {
    // At 0.5, a resume that simply set the scale to 1 would be caught.
    for (float scale : {1.f, 0.5f}) {
        Play(3);
        Time::setTimeScale(scale);
        Tap(KeyCode::Escape);
        EXPECT_EQ(menu()->state, State::Pause);
        EXPECT_EQ(Time::timeScale(), 0.f);
        EXPECT_TRUE(Paused());
        EXPECT_FALSE(level.gamePanel->activeSelf());
        EXPECT_FALSE(level.userPanel->activeSelf());
        EXPECT_TRUE(level.pausePanel->activeSelf());

        // The time scale is 0 here, so the key has to be handled without relying on scaled time.
        Tap(KeyCode::Escape);
        EXPECT_EQ(menu()->state, State::Normal);
        EXPECT_EQ(Time::timeScale(), scale);
        EXPECT_FALSE(Paused());
        ExpectPlaying("resumed");
    }
}

TEST_F(LevelMenuTest, BackKeyOnTheEndScreenGoesToTheMenuAndDoesNothingWhileLoading) {
    Play(3);
    // Only the state is forced and no load is under way, so a scene change after the key could
    // come only from the key.
    menu()->state = State::Loading;
    Tap(KeyCode::Escape);
    // A requested load takes effect in a later frame; this one gives a wrong request time to show.
    Frame();
    EXPECT_EQ(menu()->state, State::Loading);
    EXPECT_EQ(activeScene(), "Level3");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Paused());

    Play(3);
    menu()->OnEnd(true);
    Seconds(3.1);
    Tap(KeyCode::Escape);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(menu(), nullptr);
}

TEST_F(LevelMenuTest, OnMenuShowsTheLoadingPanelThenLoadsTheMainMenu) {
    Play(3);
    menu()->OnMenu();
    // The panels are checked before the next frame, because the load then destroys the scene that
    // `level` points into.
    EXPECT_EQ(menu()->state, State::Loading);
    EXPECT_TRUE(level.loadingPanel->activeSelf());
    EXPECT_FALSE(level.endPanel->activeSelf());
    EXPECT_FALSE(level.pausePanel->activeSelf());
    Frame();
    EXPECT_EQ(activeScene(), "MainMenu");
    // The count is static and outlives the scene, so the run has to unsubscribe when it goes.
    EXPECT_EQ(TriggersSystem::CompletedSubscriberCount(), 0u);
}

TEST_F(LevelMenuTest, RReloadsTheActiveSceneKeepingTheLevel) {
    Play(4);
    // The scene name is the same after a reload; only this handle going false proves that the old
    // menu was destroyed.
    Ref<GameMenuParking> before = menu();
    Tap(KeyCode::R);
    Frame();
    EXPECT_FALSE(before);
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(activeScene(), "Level4");
    EXPECT_EQ(LevelsInfo::CurrentLevel(), 4);
    EXPECT_EQ(menu()->state, State::Normal);
    EXPECT_EQ(TriggersSystem::CompletedSubscriberCount(), 1u) << "the old run left no subscriber";
}

TEST_F(LevelMenuTest, TestKeysEndTheLevelOnlyWithDebugAndPayNothing) {
    struct Case {
        bool debug;
        KeyCode key;
        const char* title;  // nullptr: the level goes on
    } cases[] = {
        {false, KeyCode::F1, nullptr},
        {false, KeyCode::F2, nullptr},
        {true, KeyCode::F1, "Parked!"},
        {true, KeyCode::F2, "Try again"},
    };
    for (const Case& c : cases) {
        // Must come before Play, which builds the scene from `setup`.
        setup.debug = c.debug;
        Play(3);
        Tap(c.key);
        Seconds(3.1);
        EXPECT_EQ(menu()->state, c.title ? State::Complete : State::Normal) << c.debug;
        if (c.title) {
            EXPECT_EQ(level.finalLabel->text(), c.title);
        }
        EXPECT_EQ(store.GetInt("money"), 0);
        EXPECT_EQ(effectsPlaying(), 0) << "no win or loss sound";
    }
}

// Leaving the level from the pause menu clears the pause flag, so the next
// scene does not start out looking paused.
TEST_F(LevelMenuTest, LeavingWhilePausedClearsThePauseFlag) {
    struct Case {
        const char* how;
        // Each action looks up menu() when called, so it reaches the menu of the latest Play.
        std::function<void()> leave;
        const char* scene;
    } cases[] = {
        {"menu", [this] { menu()->OnMenu(); }, "MainMenu"},
        {"restart", [this] { menu()->OnRestart(); }, "Level3"},
        {"next", [this] { menu()->OnNextLevel(); }, "Level4"},
        {"R", [this] { Tap(KeyCode::R); }, "Level3"},
    };
    for (const Case& c : cases) {
        Play(3);
        Tap(KeyCode::Escape);
        // If the pause had not taken hold, the cleared flag below would prove nothing.
        ASSERT_TRUE(Paused());
        c.leave();
        Frame();
        EXPECT_FALSE(Paused()) << c.how;
        EXPECT_EQ(activeScene(), c.scene) << c.how;
    }
}

TEST_F(LevelMenuTest, NextLevelOnTheLastLevelStays) {
    Play(kLevels);
    Ref<GameMenuParking> before = menu();
    menu()->OnNextLevel();
    Frame();
    // Still valid, so the level was not reloaded either; the name alone could not show that.
    EXPECT_TRUE(before);
    EXPECT_EQ(activeScene(), "Level" + std::to_string(kLevels));
}

// One end routine decides the end screen: a second request while the delay
// runs, or once the end screen is up, is ignored.
TEST_F(LevelMenuTest, FurtherEndRequestsAreIgnored) {
    Play(3);
    const int interstitials = Interstitials();
    menu()->OnEnd(true);
    Seconds(1);
    menu()->OnEnd(false);
    // 1 + 2.1 s is just past the delay counted from the first request. Had the second one
    // restarted it, the end screen would come only at about 4 s.
    Seconds(2.1);
    EXPECT_EQ(menu()->state, State::Complete);
    menu()->OnEnd(false);
    // Longer than a whole delay, so a third ending that was wrongly accepted would have changed
    // the title and the button by now.
    Seconds(4);
    EXPECT_EQ(level.finalLabel->text(), "Parked!");
    EXPECT_TRUE(level.nextLevelButton->activeSelf());
    EXPECT_EQ(Interstitials() - interstitials, 1);
}

TEST_F(LevelMenuTest, EndDelayStandsStillWhilePaused) {
    Play(3);
    menu()->OnEnd(true);
    Tap(KeyCode::Escape);
    // Five seconds of frames at time scale 0, more than the whole delay, must not bring up the end
    // screen.
    Seconds(5);
    EXPECT_EQ(menu()->state, State::Pause);
    Tap(KeyCode::Escape);
    Seconds(3.1);
    EXPECT_EQ(menu()->state, State::Complete);
}

}  // namespace
}  // namespace cs::test
