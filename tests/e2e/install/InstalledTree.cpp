/*
 * Checks an installed tree from outside, by looking at its files and by running the binary in it
 * as a separate process. The two functions share nothing but the prefix. A failed ASSERT leaves
 * just the function it stands in, so a caller goes on to its next check. The level check
 * overwrites the prefix's build list and does not restore it, so it has to be the last use of a
 * prefix.
 */
#include "InstalledTree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace fs = std::filesystem;

void ExpectDesktopFiles(const std::string& prefix) {
    const fs::path p(prefix);
    const fs::path bin = p / "games/curbside";
    ASSERT_TRUE(fs::is_regular_file(bin));
    // The others bit matters because the files may belong to another user than the player.
    EXPECT_NE(fs::status(bin).permissions() & fs::perms::others_exec, fs::perms::none);
    for (const char* file :
         {"share/applications/curbside.desktop",
          "share/metainfo/io.github.curbside.Curbside.metainfo.xml", "share/man/man6/curbside.6.gz",
          "share/doc/curbside/copyright", "share/curbside/assets/scenes/build.json",
          "share/curbside/assets/resources/xml/localisation.txt",
          "share/curbside/generated/resources/ui/button_green.png",
          "share/curbside/generated/resources/sounds/win.ogg"})
        EXPECT_TRUE(fs::is_regular_file(p / file)) << file;
    EXPECT_FALSE(fs::exists(p / "share/curbside/generated/icons"));
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string n = std::to_string(size);
        const fs::path icon = p / ("share/icons/hicolor/" + n + "x" + n + "/apps/curbside.png");
        Picture pic = LoadPicture(icon.string());
        ASSERT_TRUE(pic.ok()) << icon;
        EXPECT_EQ(pic.width, size);
        EXPECT_EQ(pic.height, size);
        // The green tile with the white car on it, not an empty square.
        int r, g, b;
        // The point scales with the icon, so each size is sampled at the same place: (8, 2) at 16
        // pixels, (256, 64) at 512.
        pic.At(size / 2, size / 8, r, g, b);
        EXPECT_GT(g, r + 30) << icon;
        EXPECT_GT(pic.DistinctColours(), 2) << icon;
    }
}

void ExpectLevelOneWonFrom(const std::string& prefix, const std::string& name) {
    const std::string bin = prefix + "/games/curbside";
    // The data folder is new, so the 250 read below can come from this one win alone.
    const std::string data = MakeTempDir(name + "-data");
    const std::string script = std::string(LEVELS_TEST_DIR) + "/Level01.txt";
    RunResult won = RunProgram(
        bin, {"--headless", "--level", "1", "--input-script", script, "--data-dir", data});
    ASSERT_EQ(won.exitCode, 0) << won.output;
    {
        // The inner scope ends the store's life before the second run uses the same folder.
        SqliteStore store(data);
        EXPECT_EQ(store.GetInt("money", -1), 250);
        EXPECT_EQ(store.GetString("levelStatus2", ""), "true");
    }
    // An empty build list in the prefix stops the game, naming that file: it
    // read the installed copy, not the source tree compiled into the build.
    const std::string list = prefix + "/share/curbside/assets/scenes/build.json";
    WriteFile(list, R"({"scenes": []})");
    RunResult broken = RunProgram(bin, {"--headless", "--frames", "1", "--data-dir", data});
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    // Compared as a resolved path, since the temporary folder may be reached through a symbolic
    // link.
    EXPECT_NE(broken.output.find(fs::weakly_canonical(list).string()), std::string::npos)
        << broken.output;
}

}  // namespace cs::e2e
