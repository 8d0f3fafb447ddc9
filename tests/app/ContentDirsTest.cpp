// The game finds its content beside an installed binary before the folders
// compiled into a development build, and the environment overrides both.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentDirs.h"

namespace cs {
namespace {
namespace fs = std::filesystem;

// Checks how FindContentDirs picks the assets and generated folders from a binary's folder, two
// environment variables and a compiled-in pair of paths. The fixture gives the cases a scratch
// prefix with an empty bin folder, and a case that needs an installed game calls Install before
// the lookup. The variables belong to the whole process, so they are cleared on both sides of a
// case to keep one override from leaking into the next.
class ContentDirsTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("CURBSIDE_ASSETS");
        unsetenv("CURBSIDE_GENERATED");
        // One folder per process: CTest runs the cases of this file side by side.
        root = fs::path(testing::TempDir()) / ("content-dirs-" + std::to_string(getpid()));
        // A run that was cut short may have left a share folder under the same process id, and the
        // development case would then find an install.
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override {
        unsetenv("CURBSIDE_ASSETS");
        unsetenv("CURBSIDE_GENERATED");
        fs::remove_all(root);
    }
    void Install(const char* buildList) {
        fs::create_directories(root / "share/curbside/assets/scenes");
        std::ofstream(root / "share/curbside/assets/scenes/build.json") << buildList;
    }
    fs::path root;
    const ContentDirs development{"/src/assets", "/build/generated"};
};

TEST_F(ContentDirsTest, ADevelopmentBuildUsesItsCompiledInFolders) {
    const ContentDirs dirs = FindContentDirs((root / "bin").string(), development);
    EXPECT_EQ(dirs.assets, "/src/assets");
    EXPECT_EQ(dirs.generated, "/build/generated");
    EXPECT_EQ(FindContentDirs("", development).assets, "/src/assets");
}

TEST_F(ContentDirsTest, AnInstalledBinaryUsesTheShareFolderOfItsPrefix) {
    Install(R"({"scenes": ["Menu"]})");
    const ContentDirs dirs = FindContentDirs((root / "bin").string(), development);
    EXPECT_EQ(dirs.assets, (root / "share/curbside/assets").string());
    // Install never creates the generated folder, so this path is expected on the strength of the
    // prefix alone.
    EXPECT_EQ(dirs.generated, (root / "share/curbside/generated").string());
}

TEST_F(ContentDirsTest, TheEnvironmentOverridesEachFolder) {
    Install(R"({"scenes": ["Menu"]})");
    setenv("CURBSIDE_ASSETS", "/elsewhere/assets", 1);
    ContentDirs dirs = FindContentDirs((root / "bin").string(), development);
    EXPECT_EQ(dirs.assets, "/elsewhere/assets");
    // Only the assets variable is set so far; the other folder must still come from the prefix, as
    // each variable acts on its own.
    EXPECT_EQ(dirs.generated, (root / "share/curbside/generated").string());
    setenv("CURBSIDE_GENERATED", "/elsewhere/generated", 1);
    EXPECT_EQ(FindContentDirs("", development).generated, "/elsewhere/generated");
}

TEST(RunningBinaryDir, NamesTheFolderOfThisTest) {
    EXPECT_TRUE(fs::is_directory(RunningBinaryDir()));
}

}  // namespace
}  // namespace cs
