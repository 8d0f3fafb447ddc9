// The model of a person on the arrow keys: it plays through the keys alone,
// holds each key at least as long as a person can, plays the same run for
// the same seed and another for another seed, and wins an easy level; and
// the floors file and the time-limit helper that check levels with it.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "HumanDriver.h"
#include "HumanProve.h"
#include "LevelSession.h"
#include "level/GameActivity.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace cs::levelcheck {
namespace {

constexpr int kHatchback = 0;

HumanRun Play(int level, uint64_t seed,
              const std::function<void(const HumanDriver&)>& afterFrame = {}) {
    return PlayHuman(level, kHatchback, seed, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR, 0,
                     afterFrame);
}

std::vector<HumanDriver::KeyEvent> KeysOf(int level, uint64_t seed, HumanRun& run) {
    std::vector<HumanDriver::KeyEvent> keys;
    run = Play(level, seed, [&](const HumanDriver& d) { keys = d.keyEvents(); });
    return keys;
}

// Level 4 backs into a slot between parked cars: every arrow is used.
TEST(HumanDriver, PlaysOnArrowKeysHeldAtLeastAPersonsPress) {
    const HumanSettings person;
    const KeyCode arrows[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                              KeyCode::RightArrow};
    std::array<double, 4> downAt{-1, -1, -1, -1}, upAt{-1, -1, -1, -1};
    std::array<int, 4> presses{};
    double shortestPress = 1e9, shortestGap = 1e9;
    std::set<float> axisValues;
    int otherKeys = 0;
    Play(4, 5, [&](const HumanDriver&) {
        const double now = Engine::current()->time().unscaledTime;
        for (int k = 0; k < 4; ++k) {
            const bool held = Input::GetKey(arrows[k]);
            if (held && downAt[k] < 0) {
                if (upAt[k] >= 0) shortestGap = std::min(shortestGap, now - upAt[k]);
                downAt[k] = now, ++presses[k];
            } else if (!held && downAt[k] >= 0) {
                shortestPress = std::min(shortestPress, now - downAt[k]);
                downAt[k] = -1, upAt[k] = now;
            }
        }
        axisValues.insert(Input::GetAxis("Horizontal"));
        axisValues.insert(Input::GetAxis("Vertical"));
        otherKeys += Input::GetKey(KeyCode::Space) + Input::GetKey(KeyCode::R);
    });
    for (int k = 0; k < 4; ++k) EXPECT_GT(presses[k], 0) << KeyName(arrows[k]) << " never pressed";
    EXPECT_GE(shortestPress, person.minPress - 1e-6);
    EXPECT_GE(shortestGap, person.minGap - 1e-6);
    // Keys only: the axes read full, none or the other way, never between.
    for (const float v : axisValues) EXPECT_TRUE(v == -1.f || v == 0.f || v == 1.f) << v;
    EXPECT_EQ(otherKeys, 0);
}

TEST(HumanDriver, SameSeedSameRunAnotherSeedAnotherRun) {
    HumanRun a, b, c;
    const auto keysA = KeysOf(4, 11, a);
    const auto keysB = KeysOf(4, 11, b);
    const auto keysC = KeysOf(4, 12, c);
    ASSERT_FALSE(keysA.empty());
    ASSERT_EQ(keysA.size(), keysB.size());
    for (size_t i = 0; i < keysA.size(); ++i) {
        EXPECT_EQ(keysA[i].time, keysB[i].time) << "event " << i;
        EXPECT_EQ(keysA[i].key, keysB[i].key) << "event " << i;
        EXPECT_EQ(keysA[i].down, keysB[i].down) << "event " << i;
    }
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.hits, b.hits);
    // Another seed moves the keys at other moments.
    size_t same = 0;
    for (size_t i = 0; i < std::min(keysA.size(), keysC.size()); ++i)
        same += keysA[i].time == keysC[i].time && keysA[i].key == keysC[i].key;
    EXPECT_LT(same, std::min(keysA.size(), keysC.size()) / 2);
}

// The keys alone drive the car: played back as an input script they park
// it the same way, with nothing of the model in the loop.
TEST(HumanDriver, ItsKeysReplayedAsAScriptWinTheSameWay) {
    HumanRun run;
    const auto keys = KeysOf(4, 7, run);
    ASSERT_EQ(run.end, HumanEnd::Won);
    ScriptParseResult script = ParseInputScript(HumanScript(run, 7, keys), "human.txt");
    ASSERT_TRUE(script.ok()) << script.error;
    InputScriptPlayer player(std::move(script.events));
    LevelSession session(4, kHatchback, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR, &player);
    ASSERT_TRUE(session.started());
    for (int f = 0; f < (run.limit + 5) * 60 && !(session.run() && session.run()->ended()); ++f)
        session.Step();
    EXPECT_TRUE(session.won());
    EXPECT_EQ(session.run()->hits(), run.hits);
    EXPECT_NEAR(session.engine().time().time - LevelSession::kFrame, run.seconds, 1e-6);
}

TEST(HumanDriver, WinsTheFirstLevelWithTheHatchback) {
    for (const uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const HumanRun run = Play(1, seed);
        EXPECT_EQ(run.end, HumanEnd::Won);
        EXPECT_LT(run.seconds, run.limit);
        EXPECT_EQ(run.hits, 0);
    }
}

TEST(HumanFloors, ReadsLevelsAndPercentsAndNamesTheBadLine) {
    const HumanFloors floors = ParseHumanFloors("# floors\n3 95\n\n14 45   # today\n", "f.txt");
    EXPECT_EQ(floors.error, "");
    EXPECT_EQ(floors.For(3), 95);
    EXPECT_EQ(floors.For(14), 45);
    // Levels it does not name keep the design's floors.
    EXPECT_EQ(floors.For(10), 90);
    EXPECT_EQ(floors.For(11), 60);
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 90\nx 90\n", "f.txt:2: bad level 'x', expected 'LEVEL PERCENT'"},
        {"0 90\n", "f.txt:1: bad level '0', expected 'LEVEL PERCENT'"},
        {"2\n", "f.txt:1: expected a percent 0 to 100 after level 2"},
        {"2 101\n", "f.txt:1: expected a percent 0 to 100 after level 2"},
        {"2 50 60\n", "f.txt:1: unexpected '60' after 'LEVEL PERCENT'"},
        {"2 50\n2 60\n", "f.txt:2: level 2 has a floor already"},
    };
    for (const Case& c : cases) {
        const HumanFloors bad = ParseHumanFloors(c.text, "f.txt");
        EXPECT_EQ(bad.error, c.error) << c.text;
        EXPECT_TRUE(bad.percent.empty());
    }
    EXPECT_EQ(ReadHumanFloors("/nonexistent/floors.txt").error,
              "/nonexistent/floors.txt: cannot be read");
}

// The file CTest's prove_human checks against names every level, so none
// falls back to the default unseen.
TEST(HumanFloors, TheCommittedFileNamesEveryLevel) {
    const HumanFloors floors = ReadHumanFloors(CURBSIDE_HUMAN_FLOORS);
    EXPECT_EQ(floors.error, "");
    for (int level = 1; level <= 30; ++level) EXPECT_EQ(floors.percent.count(level), 1u) << level;
}

TEST(HumanLimits, QuantileAndLimitRoundUpToFiveSeconds) {
    const std::vector<double> times = {12, 10, 30, 14, 11, 13, 15, 16, 17, 18};
    EXPECT_EQ(Quantile(times, 0.5), 14);
    EXPECT_EQ(Quantile(times, 0.9), 18);
    EXPECT_EQ(Quantile(times, 1), 30);
    EXPECT_EQ(Quantile({}, 0.9), 0);
    struct Case {
        double seconds, margin;
        int limit;
    } cases[] = {
        {18, 0.2, 25},     // 21.6
        {20, 0, 20},       // on a step stays there
        {16.67, 0.2, 25},  // 20.004
        {29.4, 0.4, 45},   // 41.16
        {0.5, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuggestedLimit(c.seconds, c.margin), c.limit) << c.seconds << " " << c.margin;
}

}  // namespace
}  // namespace cs::levelcheck
