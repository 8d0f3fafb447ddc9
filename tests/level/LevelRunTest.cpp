// The level run: countdown, health, reward, sounds, the car's own component
// and how a level that cannot be set up is left.
#include <climits>
#include <cmath>
#include <functional>

#include "LevelFixture.h"
#include "audio/MSoundParking.h"
#include "data/Localization.h"
#include "frontend/GarageParking.h"
#include "level/PlayerCarParking.h"
#include "level/SoundPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "progress/LevelsInfo.h"

namespace cs::test {
namespace {

using LevelRunTest = LevelFixture;

bool Lost(const LevelScene& s) {
    return !s.moneyLabel->enabled() && !s.addMoneyLabel->enabled() && !s.mLabel->enabled();
}

TEST_F(LevelRunTest, CountdownShowsWholeMinutesAndSecondsAndLosesAfterZero) {
    struct Case {
        int seconds;
        const char* atOnce;
        const char* secondLater;
        bool lostAtOnce, lostSecondLater;
    } cases[] = {
        {65, "01:04", "01:03", false, false},
        {1, "00:00", "00:00", false, true},
        {0, "--:--", "--:--", true, true},       // the scene's own text stays
        {3661, "01:00", "00:59", false, false},  // hours are dropped
    };
    for (const Case& c : cases) {
        setup.timeToComplete = c.seconds;
        Play(3);
        EXPECT_EQ(level.timeText->text(), c.atOnce) << c.seconds;
        EXPECT_EQ(Lost(level), c.lostAtOnce) << c.seconds;
        Seconds(0.9);
        EXPECT_EQ(level.timeText->text(), c.atOnce) << c.seconds;
        Seconds(0.2);
        EXPECT_EQ(level.timeText->text(), c.secondLater) << c.seconds;
        EXPECT_EQ(Lost(level), c.lostSecondLater) << c.seconds;
        EXPECT_EQ(effectsPlaying(), c.lostSecondLater ? 1 : 0)
            << "the loss sound, once: " << c.seconds;
    }
}

TEST_F(LevelRunTest, CountdownStandsStillAtTimeScaleZero) {
    setup.timeToComplete = 65;
    Play(3);
    Time::setTimeScale(0);
    Seconds(3);
    EXPECT_EQ(level.timeText->text(), "01:04");
    Time::setTimeScale(1);
    Seconds(1.05);
    EXPECT_EQ(level.timeText->text(), "01:03");
}

TEST_F(LevelRunTest, EachHitCostsOneHealthAndTheLastOneLoses) {
    struct Case {
        int health;
        const char* label;
        bool lost;
    } cases[] = {{1, "0", true}, {2, "1", false}, {3, "2", false}};
    for (const Case& c : cases) {
        setup.health = c.health;
        Play(3);
        EXPECT_EQ(level.healthText->text(), std::to_string(c.health));
        run()->Damage(1);
        EXPECT_EQ(level.healthText->text(), c.label) << c.health;
        EXPECT_EQ(Lost(level), c.lost) << c.health;
        Seconds(3.1);
        EXPECT_EQ(menu()->state == GameMenuParking::State::Complete, c.lost) << c.health;
    }
}

// Through the physics: the car backs into the wall (or, retagged, into a
// plain wall) with its rear box.
TEST_F(LevelRunTest, OnlyAHitOnABreakObjectFasterThanTheThresholdCounts) {
    struct Case {
        const char* tag;
        float speed;  // m/s towards the wall; the threshold is 1
        int health;
        int alerts;
    } cases[] = {{"Break", 5, 2, 1}, {"Break", 0.5f, 3, 0}, {"Untagged", 5, 3, 0}};
    for (const Case& c : cases) {
        Play(3);
        level.wall->setTag(c.tag);
        PlaceCar({0, 0, -16.5f});
        car()->GetComponent<Rigidbody>()->setVelocity({0, 0, -c.speed});
        Seconds(1.5);
        EXPECT_EQ(run()->health, c.health) << c.tag << " " << c.speed;
        EXPECT_EQ(effectsPlaying(), c.alerts) << c.tag << " " << c.speed;
    }
}

// The count-up runs on the end screen once its stars have filled, and adds
// one frame's worth (unscaled) every 0.1 s, so a slower
// device (45 fps) climbs in bigger steps; there level 1's last step passes
// the end value, and the label still never shows more than the end.
TEST_F(LevelRunTest, WinStoresTheRewardAtOnceAndCountsTheLabelUpToIt) {
    struct Case {
        int level;
        const char* reward;
        int end;
        double frame;  // seconds
        int first;     // the first amount after 1000
        int spacing;   // frames between steps
    } cases[] = {{3, "+ 750", 1750, 1.0 / 60, 1083, 6}, {1, "+ 250", 1250, 1.0 / 45, 1111, 5}};
    for (const Case& c : cases) {
        store.SetInt("money", 1000);
        Play(c.level);
        chain()->Next();
        chain()->Next();  // the last target: the completed event
        EXPECT_EQ(store.GetInt("money"), c.end);
        EXPECT_EQ(level.moneyLabel->text(), "1000");
        EXPECT_EQ(level.addMoneyLabel->text(), c.reward);
        EXPECT_EQ(effectsPlaying(), 1) << "the win sound";

        // The count-up waits for the end screen and its three stars.
        Seconds(EndScreenSettlesAfter(3) - 0.1);
        EXPECT_EQ(menu()->state, GameMenuParking::State::Complete);
        EXPECT_TRUE(level.addMoneyLabel->enabled());
        EXPECT_FALSE(level.moneySound->isPlaying());
        EXPECT_EQ(level.moneyLabel->text(), "1000");
        Seconds(0.15);
        EXPECT_TRUE(level.addMoneyLabel->enabled()) << "the reward stays beside the money";
        EXPECT_EQ(level.addMoneyLabel->text(), c.reward);
        EXPECT_TRUE(level.moneySound->isPlaying());

        std::vector<std::pair<int, int>> shown;  // frame, amount
        for (int f = 0; f < 300 && level.moneySound->isPlaying(); ++f) {
            Frame(c.frame);
            int amount = std::stoi(level.moneyLabel->text());
            if (amount != (shown.empty() ? 1000 : shown.back().second))
                shown.emplace_back(f, amount);
        }
        EXPECT_FALSE(level.moneySound->isPlaying());
        ASSERT_GE(shown.size(), 3u);
        EXPECT_EQ(level.moneyLabel->text(), std::to_string(c.end));
        EXPECT_EQ(shown.back().second, c.end);
        EXPECT_EQ(shown.front().second, c.first) << "one step: a frame x 5000";
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_LE(shown[i].second, c.end) << c.level;
            if (i == 0) continue;
            EXPECT_GT(shown[i].second, shown[i - 1].second) << c.level;
            EXPECT_EQ(shown[i].first - shown[i - 1].first, c.spacing) << "a step every 0.1 s";
        }
        Seconds(1);
        EXPECT_EQ(level.moneyLabel->text(), std::to_string(c.end));
        EXPECT_EQ(store.GetInt("money"), c.end);
    }
}

// The level run reports the stars of its hits and of the time left when the
// last target is held; the end screen stores them and names the star time.
TEST_F(LevelRunTest, AWinEarnsTheStarsOfItsHitsAndTimeLeft) {
    struct Case {
        int hits;
        double played;  // seconds before the last target is held
        int stars;
    } cases[] = {
        {0, 10, 3},  // 50 s left of 60, the star time is 45
        {0, 20, 2},  // 40 s left: too slow for the third
        {1, 5, 2},  {2, 5, 1}, {3, 50, 1},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        setup.health = 4;
        setup.starTime = 45;
        Localization::instance().setLang(Localization::EN);
        Play(3);
        EXPECT_EQ(level.starTimeGoal->text(), "No hits \u00b7 00:45 left");
        for (int h = 0; h < c.hits; ++h) run()->Damage(1);
        Seconds(c.played);
        chain()->Next();
        chain()->Next();
        EXPECT_EQ(menu()->reportedScores(), 750) << "the reward is the score";
        Seconds(EndScreenSettlesAfter(3) + 0.1);
        EXPECT_EQ(store.GetInt("levelProgress3"), c.stars)
            << c.hits << " hits, " << c.played << " s";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(level.stars[i]->sprite(), i < c.stars ? menu()->fill : menu()->empty) << i;
    }
}

// The reward, the unlock and the stars are saved in one save the moment the
// last target is held, before the end screen shows anything: a crash then
// keeps them all. Money near the top of the store's int stops there.
TEST_F(LevelRunTest, AWinIsSavedWholeInOneSaveTheMomentItHappens) {
    struct Case {
        int money, stars, before;  // money and level 3's stars stored beforehand
        int savedMoney, savedStars;
    } cases[] = {
        {1000, 3, 0, 1750, 3},
        {1000, 1, 2, 1750, 2},           // the best count stays
        {2147483600, 3, 0, INT_MAX, 3},  // 2147483600 + 750 saturates
        {INT_MAX, 3, 0, INT_MAX, 3},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        store.SetInt("money", c.money);
        store.SetInt("levelProgress3", c.before);
        setup.health = 4;
        setup.starTime = 45;
        Play(3);
        for (int h = 0; h < 3 - c.stars; ++h) run()->Damage(1);
        const int saves = store.saves;
        chain()->Next();
        chain()->Next();  // the win
        EXPECT_EQ(store.saves - saves, 1) << "one save holds all of the win";
        EXPECT_EQ(store.saved.GetInt("money"), c.savedMoney);
        EXPECT_EQ(store.saved.GetString("levelStatus4"), "true");
        EXPECT_EQ(store.saved.GetInt("levelProgress3"), c.savedStars);
        EXPECT_NE(menu()->state, GameMenuParking::State::Complete) << "before the end screen";
        Seconds(EndScreenSettlesAfter(3) + 5);
        EXPECT_EQ(level.moneyLabel->text(), std::to_string(c.savedMoney));
        EXPECT_EQ(store.GetInt("money"), c.savedMoney);
        EXPECT_EQ(store.GetInt("levelProgress3"), c.savedStars);
    }
}

// A win the autopilot drove ("Show me") pays nothing, stores nothing and
// unlocks nothing, and its end screen says so; the Next button stays only
// for a level the player had reached already. The player's own win beside
// it still saves everything in one save.
TEST_F(LevelRunTest, AnAssistedWinWritesNothingAndSaysSo) {
    struct Case {
        bool assisted;
        bool nextOpen;  // level 4 unlocked beforehand
        int saves;
        int money, stars;  // stored once the end screen has settled
        bool nextButton;
    } cases[] = {
        {false, false, 1, 1750, 3, true},
        {true, false, 0, 1000, 1, false},
        {true, true, 0, 1000, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assisted ? (c.nextOpen ? "assisted, next open" : "assisted") : "own");
        store.DeleteAll();
        store.SetInt("money", 1000);
        store.SetInt("levelProgress3", 1);
        if (c.nextOpen) store.SetString("levelStatus4", "true");
        store.Save();
        Play(3);
        if (c.assisted) run()->MarkAssisted();
        const int saves = store.saves, writes = store.writes;
        chain()->Next();
        chain()->Next();  // the win
        EXPECT_EQ(store.saves - saves, c.saves);
        Seconds(EndScreenSettlesAfter(3) + 5);
        ASSERT_EQ(menu()->state, GameMenuParking::State::Complete);
        if (c.assisted) {
            EXPECT_EQ(store.writes, writes) << "nothing written";
        }
        EXPECT_EQ(store.saved.GetInt("money"), c.money);
        EXPECT_EQ(store.GetInt("money"), c.money);
        EXPECT_EQ(store.GetInt("levelProgress3"), c.stars);
        EXPECT_EQ(store.GetString("levelStatus4", "none"),
                  c.assisted && !c.nextOpen ? "none" : "true");
        EXPECT_EQ(level.finalLabel->text(), "Parked!");
        EXPECT_EQ(level.nextLevelButton->activeSelf(), c.nextButton);
        EXPECT_EQ(level.winDetails->activeSelf(), !c.assisted) << "the stars and the reward";
        EXPECT_EQ(level.reasonLabel->gameObject().activeSelf(), c.assisted);
        if (c.assisted) {
            EXPECT_EQ(level.reasonLabel->text(), menu()->assistedMessage);
        }
        EXPECT_EQ(effectsPlaying(), 1) << "the win sound";
    }
}

TEST_F(LevelRunTest, MoneyIsWrittenWithSevenSignificantDigits) {
    struct Case {
        float amount;
        const char* text;
    } cases[] = {{250, "250"}, {1500, "1500"}, {9999999, "9999999"}, {12345678, "1.234568E+07"}};
    for (const Case& c : cases) EXPECT_EQ(GameActivity::FormatMoney(c.amount), c.text);
}

// Once the level is won or lost the other ending never follows: the
// countdown stops, and later hits and completions change nothing.
TEST_F(LevelRunTest, AnEndedLevelStaysWonOrLost) {
    struct Case {
        bool winFirst;
        const char* title;
        int money;
    } cases[] = {{true, "Parked!", 750}, {false, "Try again", 0}};
    for (const Case& c : cases) {
        store.DeleteAll();
        setup.timeToComplete = 3;
        setup.health = 1;
        Play(3);
        const int interstitials = ads.Count("showInterstitial");
        Seconds(1);
        if (c.winFirst) {
            chain()->Next();
            chain()->Next();
        } else {
            run()->Damage(1);
        }
        const std::string clock = level.timeText->text();
        Seconds(5);  // the countdown would have run out
        run()->Damage(1);
        chain()->Next();
        Seconds(4);
        EXPECT_EQ(level.timeText->text(), clock) << c.title;
        EXPECT_EQ(level.finalLabel->text(), c.title);
        EXPECT_EQ(store.GetInt("money"), c.money) << c.title;
        EXPECT_EQ(Lost(level), !c.winFirst) << c.title;
        EXPECT_EQ(effectsPlaying(), 1) << "only the first ending's sound: " << c.title;
        EXPECT_EQ(ads.Count("showInterstitial") - interstitials, 1) << c.title;
    }
}

// The end screen says why a level was lost, and a loss shows no reward.
TEST_F(LevelRunTest, TheLossScreenSaysWhyAndShowsNoReward) {
    struct Case {
        const char* how;
        std::function<void()> end;
        const char* reason;  // empty: no reason line
    } cases[] = {
        {"time runs out", [this] { Seconds(3); }, "time_up"},
        {"car wrecked", [this] { run()->Damage(1); }, "car_wrecked"},
        {"won",
         [this] {
             chain()->Next();
             chain()->Next();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        setup.timeToComplete = 2;
        setup.health = 1;
        Play(3);
        c.end();
        Seconds(4);
        ASSERT_TRUE(level.endPanel->activeSelf());
        const bool lost = *c.reason != 0;
        EXPECT_EQ(level.reasonLabel->gameObject().activeSelf(), lost);
        if (lost) {
            EXPECT_EQ(level.reasonLabel->text(), Localization::getText(c.reason));
        }
        EXPECT_EQ(level.winDetails->activeSelf(), !lost) << "the stars and the reward";
    }
}

// From the moment of the loss the HUD says why, until the end screen takes
// over; the clock keeps 00:00 for its last second, and a win says nothing.
TEST_F(LevelRunTest, TheHudSaysWhyTheLevelIsLostUntilTheEndScreen) {
    struct Case {
        const char* how;
        std::function<void()> end;
        const char* reason;  // empty: a win
    } cases[] = {
        {"time runs out", [this] { Seconds(0.95); }, "time_up"},
        {"car wrecked", [this] { run()->Damage(1); }, "car_wrecked"},
        {"won",
         [this] {
             chain()->Next();
             chain()->Next();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        setup.timeToComplete = 2;
        setup.health = 1;
        Play(3);
        Seconds(1.05);
        EXPECT_EQ(level.timeText->text(), "00:00");
        EXPECT_FALSE(level.lossNotice->activeSelf()) << "00:00 is still playable";
        c.end();
        const bool lost = *c.reason != 0;
        EXPECT_EQ(level.lossNotice->activeInHierarchy(), lost) << "at once";
        if (lost) {
            EXPECT_EQ(level.lossNoticeText->text(), Localization::getText(c.reason));
        }
        Seconds(menu()->endDelay - 0.2);
        EXPECT_FALSE(level.endPanel->activeSelf());
        EXPECT_EQ(level.lossNotice->activeInHierarchy(), lost) << "through the end delay";
        Seconds(0.4);
        ASSERT_TRUE(level.endPanel->activeSelf());
        EXPECT_FALSE(level.lossNotice->activeInHierarchy()) << "the end screen has it";
    }
}

TEST_F(LevelRunTest, OneShotsPlayAtTheSoundEffectVolume) {
    Play(3);
    for (float volume : {1.f, 0.5f, 0.f}) {
        MSoundParking::setVolume(volume);
        level.effects->Stop();
        SoundPlayer::Instance->Play(alertClip);
        SoundPlayer::Instance->Play(triggerClip, 0.5f);
        Frame();
        auto voices = speakers->PlayingVoices();
        ASSERT_EQ(voices.size(), 2u) << volume;
        EXPECT_FLOAT_EQ(voices[0].gain + voices[1].gain, volume * 1.5f) << volume;
        EXPECT_FLOAT_EQ(voices[0].gain * voices[1].gain, volume * volume * 0.5f) << volume;
    }
}

TEST_F(LevelRunTest, TheCarStartsAtTheStartPointWithTheCameraOnIt) {
    setup.startYaw = 90;
    Play(2);
    ASSERT_NE(car(), nullptr);
    EXPECT_NEAR(car()->transform().forward().x, 1, 1e-4);
    auto* follow = engine.scene().FindObjectOfType<VehicleCameraController>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->followTarget.get(), &car()->transform());
    EXPECT_EQ(follow->fixedTarget.get(), car()->transform().Find("Eyes"));
    EXPECT_EQ(level.healthText->text(), "3");
}

TEST_F(LevelRunTest, DriverSteerFollowsTheHorizontalAxis) {
    Play(3);
    auto* driver = car()->GetComponentInChildren<Animator>();
    ASSERT_NE(driver, nullptr);
    for (auto [axis, steer] : {std::pair{-1.f, 0.f}, {0.f, 0.5f}, {0.3f, 0.65f}, {1.f, 1.f}}) {
        Input::SetAxis("Horizontal", axis);
        Frame();
        EXPECT_FLOAT_EQ(driver->GetFloat("steer"), steer) << axis;
    }
}

TEST_F(LevelRunTest, ArrowTurnsTowardsTheTargetAsSeenFromTheCar) {
    Play(3);
    GameObject* from = engine.scene().CreateGameObject("From");
    GameObject* to = engine.scene().CreateGameObject("To");
    struct Case {
        float yaw;
        Vector3 target;
        float angle;  // arrow's z, 0 ... 360
    } cases[] = {
        {0, {0, 0, 10}, 0}, {0, {10, 0, 0}, 270}, {0, {-10, 0, 0}, 90}, {0, {0, 0, -10}, 180},
        {0, {0, 8, 10}, 0}, {90, {10, 0, 0}, 0},  {90, {0, 0, 10}, 90},
    };
    Transform& arrow = level.pointerImg->transform();
    for (const Case& c : cases) {
        from->transform().setPosition({3, 0, 3});
        from->transform().setRotation(math::Euler(0, c.yaw, 0));
        to->transform().setPosition(Vector3(3, 0, 3) + c.target);
        arrow.setLocalRotation(Quaternion(1, 0, 0, 0));
        for (int i = 0; i < 400; ++i) level.pointer->SetAngle(from->transform(), to->transform());
        Vector3 e = arrow.localEulerAngles();
        EXPECT_NEAR(std::fmod(e.z - c.angle + 540.f, 360.f) - 180.f, 0, 0.05)
            << c.yaw << " " << c.target.x;
        EXPECT_NEAR(std::fmod(e.x + 180.f, 360.f) - 180.f, 0, 0.05);
    }

    // The car facing -x sees the first target (at +z) on its right.
    setup.startYaw = -90;
    Play(3);
    Seconds(2);
    EXPECT_NEAR(level.pointerImg->transform().localEulerAngles().z, 270, 0.5);
}

// The HUD names the level being played, in the player's language.
TEST_F(LevelRunTest, HudNamesTheLevelInThePlayersLanguage) {
    Localization::Reset();
    Localization::setDictionary(CsvTable{{"level_number", "Уровень {n}", "Level {n}"}});
    Localization::instance().setLang(Localization::EN);
    Play(2);
    EXPECT_EQ(level.levelText->text(), "Level 2");
    Localization::instance().setLang(Localization::RU);
    Play(4);
    EXPECT_EQ(level.levelText->text(), "Уровень 4");
    Localization::Reset();
}

// A new target is pointed at at once; only a moving one is followed smoothly.
TEST_F(LevelRunTest, ArrowSwingsToANewTargetAtOnce) {
    Play(3);
    GameObject* from = engine.scene().CreateGameObject("From");
    GameObject* left = engine.scene().CreateGameObject("Left");
    GameObject* ahead = engine.scene().CreateGameObject("Ahead");
    left->transform().setPosition({-10, 0, 0});
    ahead->transform().setPosition({0, 0, 10});
    Transform& arrow = level.pointerImg->transform();
    for (int i = 0; i < 100; ++i) level.pointer->SetAngle(from->transform(), left->transform());
    EXPECT_NEAR(arrow.localEulerAngles().z, 90, 0.05);
    level.pointer->SetAngle(from->transform(), ahead->transform());
    EXPECT_NEAR(std::fmod(arrow.localEulerAngles().z + 180.f, 360.f) - 180.f, 0, 0.05);
    ahead->transform().setPosition({-10, 0, 10});  // the same target moves: eased, not snapped
    level.pointer->SetAngle(from->transform(), ahead->transform());
    const float eased = std::fmod(arrow.localEulerAngles().z + 180.f, 360.f) - 180.f;
    EXPECT_GT(eased, 0.1f);
    EXPECT_LT(eased, 44.f);
}

// A level asked for without its settings record, or a car without its
// template, goes back to the menu with an error naming what is missing.
TEST_F(LevelRunTest, MissingRecordOrCarReturnsToTheMenu) {
    struct Case {
        int records;
        int carId;
        const char* message;
    } cases[] = {
        {2, 0, "no settings record for level 3"},
        {5, 4, "no car template for car 4"},
        {5, -1, "no car template for car -1"},
    };
    for (const Case& c : cases) {
        setup.records = c.records;
        GarageParking::CarID = c.carId;
        log.Clear();
        Play(3);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(activeScene(), "MainMenu") << c.message;
        EXPECT_EQ(FindObjectOfType<PlayerCarParking>(), nullptr);
        EXPECT_EQ(TriggersSystem::CompletedSubscriberCount(), 0u);
    }
}

}  // namespace
}  // namespace cs::test
