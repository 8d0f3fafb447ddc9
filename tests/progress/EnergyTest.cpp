// The energy counter: the refill from the time since the previous start
// (local ticks, a carried-over stock), the clamped count, the label, the
// singleton that refills once per process and again while the game runs, the
// test keys, the countdown, and stored values out of reason.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/LocalClock.h"
#include "platform/io/Store.h"
#include "platform/ui/Text.h"
#include "progress/Energy.h"

namespace cs {
namespace {

constexpr int64_t kMinute = Energy::kTicksPerMinute;
constexpr int64_t kSecond = kTicksPerSecond;
// Christmas morning 2026, local time: the injected clock's "now".
const int64_t kNow = TicksFromDateTime(2026, 12, 25, 9, 30);

// Runs the counter against the test's installed store and a clock pinned to kNow; MainMenu builds
// one Energy, other scenes are empty. A test usually writes an earlier launch with Stored, calls
// Launch, then reads count, label and stored keys. Energy::Instance is static, so a counter left
// by one launch reaches the next unless it is cleared or destroyed.
class EnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Application::SetFixedTicks(kNow);
        engine.scenes().SetBuildList({"MainMenu", "Level1"});
        engine.scenes().SetSource([this](const std::string& name) {
            return SceneBuilder([this, name](Scene& scene) {
                if (name == "MainMenu") AddCounter(scene);
            });
        });
    }
    void TearDown() override { Application::SetFixedTicks(0); }

    // A counter with its label, as the main menu scene has it (the label set
    // before the counter wakes, as the scene loader does).
    Energy* AddCounter(Scene& scene) {
        // The hold keeps the counter from waking inside AddComponent, before its label is
        // assigned. Tests that set further fields wrap this call in a hold of their own, so that
        // the counter wakes at their release and not at the one below.
        scene.HoldLifecycle();
        auto* label = scene.CreateGameObject("EnergyLabel")->AddComponent<Text>();
        label->setText("set up");
        auto* energy = scene.CreateGameObject("Energy")->AddComponent<Energy>();
        energy->label = label;
        scene.ReleaseLifecycle();
        return energy;
    }
    // Stored state of an earlier launch.
    void Stored(int count, int64_t sinceLastStart, int64_t stock) {
        store.SetInt("energy", count);
        // Times are 64-bit tick counts kept as decimal text. A positive sinceLastStart lies in the
        // past; a negative one puts the launch ahead of kNow, as after the clock was set back.
        store.SetString("lastTimeLaunch", std::to_string(kNow - sinceLastStart));
        store.SetString("timeStock", std::to_string(stock));
    }
    // Takes one step for the load and one for the scene's first frame. The result comes from
    // Energy::Instance, so while a counter from an earlier launch is alive, that one is returned
    // and not the one the new scene built.
    Energy* Launch() {
        SceneManager::LoadScene("MainMenu");
        Frame();
        Frame();
        return Energy::Instance.get();
    }
    void Frame() { engine.Step(1.0 / 60); }
    // With the key missing, stoll gets "x" and throws, so an unwritten stock cannot pass for zero.
    int64_t StoredStock() { return std::stoll(store.GetString("timeStock", "x")); }
    std::string Label(Energy* e) { return e->label ? e->label->text() : "(no label)"; }
    int LinesWith(const std::string& fragment) const {
        int n = 0;
        for (const LogSink::Line& line : log.Lines())
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }
    std::string LogText() const {
        std::string out;
        for (const LogSink::Line& line : log.Lines()) out += line.text + "\n";
        return out;
    }

    Store& store = *Prefs::Installed();  // this test's fresh store
    LogSink log;
    Engine engine;
};

TEST_F(EnergyTest, RefillTurnsWholePeriodsIntoUnitsAndKeepsTheRest) {
    // Elapsed time plus stock is cut into 30-minute periods: 95 minutes hold three with 5 left, so
    // 10 becomes 13; a stock of 29 plus 2 makes 31, one unit and 1 left. A stored stock counts for
    // one period at most, so 75 minutes with no elapsed time bring one unit and leave 0. At a full
    // count 70 minutes still use up two periods and leave 10.
    struct Case {
        const char* what;
        int count;
        int64_t elapsed, stock;
        int countAfter;
        int64_t stockAfter;
    } cases[] = {
        {"95 minutes: three units, 5 minutes left", 10, 95 * kMinute, 0, 13, 5 * kMinute},
        {"59:59: one unit (59 whole minutes)", 10, 59 * kMinute + 59 * kSecond, 0, 11,
         29 * kMinute + 59 * kSecond},
        {"29 minutes: nothing yet", 10, 29 * kMinute, 0, 10, 29 * kMinute},
        {"a stock of 29 and 2 more minutes", 10, 2 * kMinute, 29 * kMinute, 11, 1 * kMinute},
        {"full count: periods are used up all the same", 30, 70 * kMinute, 0, 30, 10 * kMinute},
        // A launch time ahead of now (the clock went back) counts from now.
        {"clock moved back: the stock is kept", 10, -40 * kMinute, 15 * kMinute, 10, 15 * kMinute},
        {"clock moved back, a stock over a period: one period", 5, -10 * kMinute, 75 * kMinute, 6,
         0},
        // A stored count out of all reason plus the units of the stock: no overflow, the top.
        {"the largest stored count", INT_MAX, 95 * kMinute, 0, 30, 5 * kMinute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored(c.count, c.elapsed, c.stock);
        // A counter that finds an earlier one in Instance gives way to it and runs no start step,
        // so the pointer is cleared for this launch's counter to take its place.
        Energy::Instance = nullptr;
        Energy* energy = Launch();
        ASSERT_TRUE(energy);
        EXPECT_EQ(energy->count(), c.countAfter);
        EXPECT_EQ(store.GetInt("energy", -1), c.countAfter);
        EXPECT_EQ(StoredStock(), c.stockAfter);
        // The launch time moves to now even when the stored one lay ahead. If it stayed, the next
        // launch would count the same minutes again.
        EXPECT_EQ(store.GetString("lastTimeLaunch"), std::to_string(kNow));
        EXPECT_EQ(Label(energy), std::to_string(c.countAfter) + " / 30");
        Destroy(&energy->gameObject());
        Frame();
    }
}

TEST_F(EnergyTest, TwoLaunchesCarryTheStockOver) {
    // Neither gap fills a period by itself: 29 minutes go to the stock, then 2 more make 31, one
    // unit with 1 minute over. Without the carried remainder the count would stay at 10.
    Stored(10, 29 * kMinute, 0);
    EXPECT_EQ(Launch()->count(), 10);
    // Next launch, two minutes later.
    Destroy(&Energy::Instance->gameObject());
    Frame();
    Application::SetFixedTicks(kNow + 2 * kMinute);
    Energy* energy = Launch();
    EXPECT_EQ(energy->count(), 11);
    EXPECT_EQ(StoredStock(), 1 * kMinute);
}

TEST_F(EnergyTest, AFreshInstallStartsFullWithLessThanAPeriodInStock) {
    Energy* energy = Launch();
    EXPECT_EQ(energy->count(), 30);
    EXPECT_GE(StoredStock(), 0);
    EXPECT_LT(StoredStock(), 30 * kMinute);
    EXPECT_EQ(Label(energy), "30 / 30");
}

TEST_F(EnergyTest, NoRestoringKeepsTheStockGrowing) {
    Stored(4, 95 * kMinute, 0);
    engine.scenes().SetSource([this](const std::string&) {
        return SceneBuilder([this](Scene& scene) {
            // The outer hold lets restoreInMinutes be set before the counter starts. Without it
            // the start step would use the usual period and turn the 95 minutes into three units,
            // 7 in place of 4.
            scene.HoldLifecycle();
            AddCounter(scene)->restoreInMinutes = 0;
            scene.ReleaseLifecycle();
        });
    });
    Energy* energy = Launch();
    EXPECT_EQ(energy->count(), 4);
    EXPECT_EQ(StoredStock(), 95 * kMinute);
}

TEST_F(EnergyTest, ChangeEnergyClampsStoresAndShowsTheCount) {
    Stored(3, 0, 0);
    Energy* energy = Launch();
    // 3 - 5 stops at 0, 0 + 45 stops at 30, and 30 - 1 gives 29. The surplus is dropped: a kept 45
    // would still show 30 after the last step.
    energy->ChangeEnergy(-5);
    EXPECT_EQ(energy->count(), 0);
    EXPECT_EQ(store.GetInt("energy", -1), 0);
    EXPECT_EQ(Label(energy), "0 / 30");
    energy->ChangeEnergy(45);
    EXPECT_EQ(energy->count(), 30);
    EXPECT_EQ(store.GetInt("energy", -1), 30);
    energy->ChangeEnergy(-1);
    EXPECT_EQ(Label(energy), "29 / 30");
}

TEST_F(EnergyTest, TestKeysChangeTheCountEveryFrameHeldOnlyWithTheDebugSwitch) {
    for (bool debugKeys : {false, true}) {
        SCOPED_TRACE(debugKeys ? "--debug-keys" : "no switch");
        Energy::debugKeys = debugKeys;
        Stored(10, 0, 0);
        Energy::Instance = nullptr;
        Energy* energy = Launch();
        // A key acts per frame while held, not per press: three frames of W take 10 to 13, one
        // frame of S takes it to 12, and the frames after each release change nothing.
        Input::PressKey(KeyCode::W);
        Frame();
        Frame();
        Frame();
        Input::ReleaseKey(KeyCode::W);
        Frame();
        EXPECT_EQ(energy->count(), debugKeys ? 13 : 10);
        Input::PressKey(KeyCode::S);
        Frame();
        Input::ReleaseKey(KeyCode::S);
        Frame();
        EXPECT_EQ(energy->count(), debugKeys ? 12 : 10);
        EXPECT_EQ(store.GetInt("energy", -1), debugKeys ? 12 : 10);
        Destroy(&energy->gameObject());
        Frame();
    }
    Energy::debugKeys = false;
}

TEST_F(EnergyTest, TheCountdownIsRoundedUpToTheSecond) {
    // Part seconds round up, so one tick still shows 0:01 and one tick under 30 minutes reads
    // 30:00; 0:00 means nothing is left, and a negative wait shows the same. Longer waits gain an
    // hours field with padded minutes, as 90 minutes 3 seconds give 1:30:03.
    struct Case {
        int64_t ticks;
        const char* text;
    } cases[] = {
        {30 * kMinute, "30:00"},
        {30 * kMinute - 1, "30:00"},
        {29 * kMinute + 59 * kSecond, "29:59"},
        {5 * kSecond, "0:05"},
        {1, "0:01"},
        {0, "0:00"},
        {-kSecond, "0:00"},
        {90 * kMinute + 3 * kSecond, "1:30:03"},
        {600 * kMinute, "10:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Energy::Countdown(c.ticks), c.text) << c.ticks;
}

TEST_F(EnergyTest, AUnitThatComesDueWhileTheGameRunsIsAddedAndSavedWithItsTime) {
    Stored(0, 10 * kMinute, 17 * kMinute);  // 27 minutes towards the next unit
    Energy* energy = Launch();
    ASSERT_EQ(energy->count(), 0);
    ASSERT_TRUE(energy->TicksToNextUnit());
    EXPECT_EQ(Energy::Countdown(*energy->TicksToNextUnit()), "3:00");

    // Two and a half minutes on: still waiting, and nothing is written meanwhile.
    Application::SetFixedTicks(kNow + 2 * kMinute + 30 * kSecond);
    // The marker is not a time, so a waiting frame that saved the launch time would visibly
    // replace it.
    store.SetString("lastTimeLaunch", "untouched");
    Frame();
    EXPECT_EQ(energy->count(), 0);
    EXPECT_EQ(Energy::Countdown(*energy->TicksToNextUnit()), "0:30");
    EXPECT_EQ(store.GetString("lastTimeLaunch"), "untouched");
    store.SetString("lastTimeLaunch", std::to_string(kNow));

    // The unit comes: added at once, with the stock and its time in the store.
    Application::SetFixedTicks(kNow + 3 * kMinute + 1 * kSecond);
    // 27 minutes plus 3:01 make 30:01: one unit, one second kept, 29:59 to the next. The new time
    // must be stored with the count, or the next launch would earn the same unit again.
    Frame();
    EXPECT_EQ(energy->count(), 1);
    EXPECT_EQ(store.GetInt("energy", -1), 1);
    EXPECT_EQ(StoredStock(), 1 * kSecond);
    EXPECT_EQ(store.GetString("lastTimeLaunch"), std::to_string(kNow + 3 * kMinute + kSecond));
    EXPECT_EQ(Label(energy), "1 / 30");
    EXPECT_EQ(Energy::Countdown(*energy->TicksToNextUnit()), "29:59");

    // An hour in a level (the counter off meanwhile): two units at the next check.
    energy->setEnabled(false);
    Application::SetFixedTicks(kNow + 63 * kMinute + 1 * kSecond);
    Frame();
    EXPECT_EQ(energy->count(), 1);
    energy->Refill();
    EXPECT_EQ(energy->count(), 3);
    EXPECT_EQ(StoredStock(), 1 * kSecond);
}

TEST_F(EnergyTest, NoRefillMeansNoCountdown) {
    Stored(0, 95 * kMinute, 0);
    engine.scenes().SetSource([this](const std::string&) {
        return SceneBuilder([this](Scene& scene) {
            scene.HoldLifecycle();
            AddCounter(scene)->restoreInMinutes = 0;
            scene.ReleaseLifecycle();
        });
    });
    Energy* energy = Launch();
    // Expects an empty optional; one holding zero ticks would test as true and fail here.
    EXPECT_FALSE(energy->TicksToNextUnit());
    EXPECT_EQ(energy->WithCountdown("no_energy_next_in", "no_energy"), "no_energy")
        << "the fallback key (no translation table loaded here)";
}

TEST_F(EnergyTest, TheFirstCounterRefillsOncePerProcessAndFollowsTheNewMenu) {
    Stored(10, 0, 0);
    Energy* first = Launch();
    // Leaves 8, so the hour's two units end at 10. A second start step would take the 20 stored
    // below and end at 22.
    first->ChangeEnergy(-2);
    // An hour in a level, then back to the menu: its counter goes at once.
    SceneManager::LoadScene("Level1");
    Frame();
    ASSERT_EQ(Energy::Instance.get(), first) << "the counter survives scene loads";
    Application::SetFixedTicks(kNow + 60 * kMinute);
    store.SetInt("energy", 20);  // not read again: the count lives in the counter
    Energy* again = Launch();
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->count(), 10) << "no second start step; the hour brought two units";
    EXPECT_EQ(store.GetString("lastTimeLaunch"), std::to_string(kNow + 60 * kMinute));
    // The menu scene has one Energy component: the first one.
    EXPECT_EQ(engine.scene().FindObjectsOfType<Energy>().size(), 1u);
    // The new menu's label shows the count, and follows it.
    Text* label = FindGameObject("EnergyLabel")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "10 / 30");
    first->ChangeEnergy(-1);
    EXPECT_EQ(label->text(), "9 / 30");
}

TEST_F(EnergyTest, StoredValuesOutOfReasonAreMendedAndRefillsGoOn) {
    const std::string year = std::to_string(365 * 24 * 60 * kMinute);
    const std::string nowPlusYear = std::to_string(kNow + 365 * 24 * 60 * kMinute);
    const std::string ago95 = std::to_string(kNow - 95 * kMinute);
    const std::string ago30 = std::to_string(kNow - 30 * kMinute);
    const std::string now = std::to_string(kNow);
    // An unusable launch time counts as now: no time has elapsed, 10 stays 10, and one error line
    // is logged. A stock that is no number counts as 0 and is logged; a negative one is silently
    // raised to 0 and a huge one cut to a period, so 30 + 95 = 125 minutes give four units and 5
    // over. A count of -1 becomes 0 before its unit is added, so it ends at 1.
    struct Case {
        const char* what;
        int count;
        // Serves as a flag: the text stored comes from lastText, so "" here means the key exists.
        const char* last;  // nullptr: no launch time stored
        std::string lastText;
        std::string stock;
        int countAfter;
        int64_t stockAfter;
        const char* logged;  // nullptr: no error line
    } cases[] = {
        {"launch time 'abc'", 10, "", "abc", "0", 10, 0, "'lastTimeLaunch' 'abc'"},
        {"empty launch time", 10, "", "", "0", 10, 0, "'lastTimeLaunch' ''"},
        {"launch time '+123'", 10, "", "+123", "0", 10, 0, "'lastTimeLaunch' '+123'"},
        {"launch time of 20 digits", 10, "", "99999999999999999999", "0", 10, 0,
         "'lastTimeLaunch' '99999999999999999999'"},
        {"launch time a year ahead", 10, "", nowPlusYear, "0", 10, 0, "is not a time before now"},
        {"the largest launch time", 10, "", std::to_string(INT64_MAX), "0", 10, 0,
         "is not a time before now"},
        {"the smallest launch time", 10, "", std::to_string(INT64_MIN), "0", 10, 0,
         "is not a time before now"},
        {"stock 'abc'", 10, "", ago95, "abc", 13, 5 * kMinute, "'timeStock' 'abc'"},
        {"stock of minus one year", 10, "", ago95, "-" + year, 13, 5 * kMinute, nullptr},
        {"the smallest stock", 10, "", ago95, std::to_string(INT64_MIN), 13, 5 * kMinute, nullptr},
        {"the largest stock: one period", 10, "", ago95, std::to_string(INT64_MAX), 14, 5 * kMinute,
         nullptr},
        {"a negative count costs no extra period", -1, "", ago30, "0", 1, 0, nullptr},
        {"the smallest count, no launch time: full", INT_MIN, nullptr, "", "0", 30, -1, nullptr},
        {"the largest count", INT_MAX, "", now, "0", 30, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous pass left the clock half an hour on and new values in the store, so both
        // are reset.
        store.DeleteAll();
        Application::SetFixedTicks(kNow);
        store.SetInt("energy", c.count);
        if (c.last) store.SetString("lastTimeLaunch", c.lastText);
        store.SetString("timeStock", c.stock);
        log.Clear();
        Energy::Instance = nullptr;
        Energy* energy = Launch();
        EXPECT_EQ(energy->count(), c.countAfter);
        EXPECT_EQ(store.GetInt("energy", -1), c.countAfter);
        // A stockAfter of -1 marks a case that leaves the stock unchecked.
        if (c.stockAfter >= 0) {
            EXPECT_EQ(StoredStock(), c.stockAfter);
        }
        EXPECT_EQ(store.GetString("lastTimeLaunch"), now) << "rewritten with the time used";
        EXPECT_EQ(Label(energy), std::to_string(c.countAfter) + " / 30");
        if (c.logged) {
            EXPECT_EQ(LinesWith("ENERGY: the stored"), 1) << LogText();
            EXPECT_TRUE(log.Contains(c.logged)) << LogText();
        } else {
            EXPECT_EQ(LinesWith("ENERGY: the stored"), 0) << LogText();
        }
        Destroy(&energy->gameObject());
        Frame();

        // The next launch, half an hour on, refills as usual.
        Application::SetFixedTicks(kNow + 30 * kMinute);
        energy = Launch();
        // The remainder is under a period, so 30 more minutes are worth exactly one unit: 13 with
        // 5 minutes over becomes 14, while a full count stays at 30.
        EXPECT_EQ(energy->count(), std::min(c.countAfter + 1, 30));
        Destroy(&energy->gameObject());
        Frame();
    }
}

TEST_F(EnergyTest, TheClockGoingBackWhileTheGameRunsDelaysNoUnit) {
    Stored(0, 0, 20 * kMinute);
    Energy* energy = Launch();
    ASSERT_EQ(Energy::Countdown(*energy->TicksToNextUnit()), "10:00");
    // The stored time is now an hour ahead of the clock. The frame moves it back to the new now
    // and keeps the 20 minutes of stock, so the next ten minutes complete the period. With the old
    // time kept, nothing would accrue until the clock had passed kNow again.
    Application::SetFixedTicks(kNow - 60 * kMinute);  // an hour back
    Frame();
    EXPECT_EQ(store.GetString("lastTimeLaunch"), std::to_string(kNow - 60 * kMinute));
    EXPECT_EQ(Energy::Countdown(*energy->TicksToNextUnit()), "10:00") << "not an hour more";
    Application::SetFixedTicks(kNow - 50 * kMinute);
    Frame();
    EXPECT_EQ(energy->count(), 1);
}

}  // namespace
}  // namespace cs
