// "Show me" in the real game: the autopilot parks level 4's parallel slot
// for the player, and the win leaves nothing in the store.
#include <gtest/gtest.h>

#include <string>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

TEST(ShowMeE2e, TheAutopilotParksTheCarAndTheWinPaysNothing) {
    const std::string dir = MakeTempDir("showme");
    RunResult r =
        RunCurbside({"--headless", "--level", "4", "--input-script",
                     std::string(LEVELS_TEST_DIR) + "/ShowMeLevel04.txt", "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string& out = r.output;
    EXPECT_TRUE(Has(out, "SHOWME: the autopilot drives level 4")) << out;
    EXPECT_TRUE(Has(out, "LEVEL: level 4 parked by the autopilot, no reward")) << out;
    // Paused while it drives, the menu offers Take over instead; Resume is there.
    EXPECT_TRUE(Has(out, "line 10: click ShowMeButton: no active object")) << out;
    EXPECT_FALSE(Has(out, "click ResumeButton: no active object")) << out;
    SqliteStore store(dir);
    for (const char* key : {"money", "levelStatus5", "levelProgress4"})
        EXPECT_FALSE(store.HasKey(key)) << key;
}

}  // namespace
}  // namespace cs::e2e
