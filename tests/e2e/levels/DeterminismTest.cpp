// One input script replayed twice through the level gives the same end to
// the centimetre and the second: the simulation is deterministic. And the
// scripted runs end where they ended when their reference values were
// stored, so a change to the physics or the game's rules that moves the car
// or the score shows up here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LevelTrace.h"
#include "ReferenceFile.h"

namespace cs::levelcheck {
namespace {

TEST(Determinism, ReplayingAScriptGivesTheSameEnd) {
    TraceOptions o;
    o.level = 7;
    o.script = LEVELS_TEST_DIR "/Level07.txt";
    o.seconds = 120;
    o.quiet = true;
    o.assetDir = CURBSIDE_ASSET_DIR;
    o.generatedDir = CURBSIDE_GENERATED_DIR;
    const TraceResult first = RunLevel(o);
    const TraceResult second = RunLevel(o);
    ASSERT_TRUE(first.ran);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.money, 1750);
    EXPECT_EQ(second.money, first.money);
    EXPECT_EQ(second.timeLeft, first.timeLeft);
    EXPECT_EQ(second.health, first.health);
    EXPECT_EQ(second.carX, first.carX);
    EXPECT_EQ(second.carZ, first.carZ);
    EXPECT_GT(first.timeLeft, 0);
}

// Real frames as windows give them: a slow machine, a fast display, and a
// loaded one whose frames wander and now and then stall (a stall past 0.1 s
// is cut to 0.1 s, as in any window).
struct FramePattern {
    const char* name;
    std::function<double(long long)> frameTime;
};

std::vector<FramePattern> FramePatterns() {
    auto jitter = std::make_shared<std::mt19937>(27);
    return {
        {"30 Hz", [](long long) { return 1.0 / 30.0; }},
        {"144 Hz", [](long long) { return 1.0 / 144.0; }},
        {"jittered",
         [jitter](long long f) {
             if (f % 97 == 96) return 0.25;
             return std::uniform_real_distribution<double>(0.002, 0.05)(*jitter);
         }},
    };
}

// Every level's recorded drive, played in whole fixed-step frames from real
// frames of other lengths, ends on the same frame with the same result and
// the same pose as at 1/60 s: to the bit, not to a tolerance.
TEST(Determinism, RecordedDrivesEndOnTheSameFrameWhateverTheRealFrames) {
    const std::vector<FramePattern> patterns = FramePatterns();
    for (int level = 1; level <= 30; ++level) {
        char script[64];
        std::snprintf(script, sizeof script, LEVELS_TEST_DIR "/Level%02d.txt", level);
        const FramePattern& pattern = patterns[level % patterns.size()];
        SCOPED_TRACE(std::string(script) + " at " + pattern.name);
        TraceOptions o;
        o.level = level;
        o.script = script;
        o.seconds = 120;
        o.quiet = true;
        o.assetDir = CURBSIDE_ASSET_DIR;
        o.generatedDir = CURBSIDE_GENERATED_DIR;
        const TraceResult even = RunLevel(o);
        o.frameTime = pattern.frameTime;
        const TraceResult uneven = RunLevel(o);
        ASSERT_TRUE(even.ran && uneven.ran);
        ASSERT_TRUE(even.won);
        EXPECT_GT(even.endFrame, 0);
        EXPECT_EQ(uneven.endFrame, even.endFrame);
        EXPECT_EQ(uneven.won, even.won);
        EXPECT_EQ(uneven.stars, even.stars);
        EXPECT_EQ(uneven.money, even.money);
        EXPECT_EQ(uneven.health, even.health);
        EXPECT_EQ(uneven.timeLeft, even.timeLeft);
        EXPECT_EQ(uneven.carX, even.carX);
        EXPECT_EQ(uneven.carY, even.carY);
        EXPECT_EQ(uneven.carZ, even.carZ);
        EXPECT_EQ(uneven.carYaw, even.carYaw);
    }
}

constexpr const char* kReferences = CURBSIDE_TEST_DATA_DIR "/reference/level_runs.txt";
constexpr const char* kUpdateCommand =
    "CURBSIDE_UPDATE_REFERENCES=1 ctest --test-dir build -R StoredReference";

struct ScriptedRun {
    const char* name;
    int level;
    const char* script;  // in this folder
    double seconds;      // game time, well past the end of the level
};

// A won level (parked in every bay) and a lost one (four cones hit).
constexpr ScriptedRun kRuns[] = {
    {"Level07", 7, "Level07.txt", 120},
    {"CrashIntoCones", 9, "CrashIntoCones.txt", 60},
};

// How far a value may move before the test fails: a centimetre of the car's
// end position, a frame of the countdown; health and money exactly.
double ToleranceOf(const std::string& field) {
    if (field.rfind("car", 0) == 0) return 0.01;  // metres
    if (field == "timeLeft") return 1.0 / 60.0;   // seconds
    return 0;
}

test::PinnedValues Pin(const ScriptedRun& run, const TraceResult& r) {
    return {run.name,
            {{"carX", r.carX},
             {"carY", r.carY},
             {"carZ", r.carZ},
             {"timeLeft", r.timeLeft},
             {"health", r.health},
             {"money", r.money}}};
}

TEST(Determinism, StoredReferenceRunsEndWhereTheyDid) {
    std::vector<test::PinnedValues> now;
    for (const ScriptedRun& run : kRuns) {
        TraceOptions o;
        o.level = run.level;
        o.script = std::string(LEVELS_TEST_DIR "/") + run.script;
        o.seconds = run.seconds;
        o.quiet = true;
        o.assetDir = CURBSIDE_ASSET_DIR;
        o.generatedDir = CURBSIDE_GENERATED_DIR;
        const TraceResult result = RunLevel(o);
        ASSERT_TRUE(result.ran) << run.name;
        now.push_back(Pin(run, result));
    }

    const char* header =
        "Where scripted level runs end (headless, 1/60 s frames, hatchback), checked by\n"
        "tests/e2e/levels/DeterminismTest.cpp. To store today's values on purpose:";
    if (test::StoreWhenAsked(kReferences, header, kUpdateCommand, now)) return;

    const test::ReferenceFile stored = test::ReadReferenceFile(kReferences);
    ASSERT_TRUE(stored.error.empty()) << stored.error;
    for (const test::PinnedValues& run : now) {
        auto found = stored.runs.find(run.name);
        if (found == stored.runs.end()) {
            ADD_FAILURE() << kReferences << ": no line for " << run.name
                          << "; to store it: " << kUpdateCommand;
            continue;
        }
        for (const auto& [field, value] : run.fields) {
            auto want = found->second.find(field);
            if (want == found->second.end()) {
                ADD_FAILURE() << run.name << ": no stored " << field
                              << "; to store it: " << kUpdateCommand;
                continue;
            }
            const double tolerance = ToleranceOf(field);
            EXPECT_LE(std::fabs(value - want->second), tolerance + 1e-9)
                << run.name << ": " << field << " is " << value << ", the stored reference is "
                << want->second << " (tolerance " << tolerance
                << "). If the change is meant: " << kUpdateCommand;
        }
    }
}

}  // namespace
}  // namespace cs::levelcheck
