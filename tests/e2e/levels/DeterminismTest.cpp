// One input script replayed twice through the level gives the same end to
// the centimetre and the second: the simulation is deterministic.
#include <gtest/gtest.h>

#include "LevelTrace.h"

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

}  // namespace
}  // namespace cs::levelcheck
