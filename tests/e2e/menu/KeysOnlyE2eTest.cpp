// The menus without a pointer: keys alone lead from the main menu through
// the garage and the level grid into level 1, and from its pause menu back.
#include <gtest/gtest.h>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {

TEST(KeysOnlyE2e, KeysAloneReachLevelOneAndComeBackToTheMenu) {
    const std::string dir = MakeTempDir("keys-only");
    // Offline: no advert comes between the grid and the level.
    RunResult r = RunCurbside({"--headless", "--offline", "--input-script",
                               std::string(MENU_TEST_DIR) + "/KeysOnly.txt", "--data-dir", dir});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("LEVEL: level 1 with car 0 'Hatchback'"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("ran scene 'MainMenu'"), std::string::npos) << r.output;
    SqliteStore store(dir);
    EXPECT_EQ(store.GetInt("energy", -1), 29) << "the level was started from the grid";
}

}  // namespace
}  // namespace cs::e2e
