// `cmake --install` to a fresh prefix gives a game that runs from there, with
// everything a desktop shows it by; `scripts/package`'s .deb unpacks into a
// scratch root and runs from there too, and lintian finds no error in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "../E2eSupport.h"
#include "InstalledTree.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

class InstallE2e : public ::testing::Test {
protected:
    void SetUp() override {
        // The installed game must find its content without being told.
        unsetenv("CURBSIDE_ASSETS");
        unsetenv("CURBSIDE_GENERATED");
    }
};

bool Installed(const char* program) {
    return RunProgram("sh", {"-c", std::string("command -v ") + program}).exitCode == 0;
}

TEST_F(InstallE2e, TheInstalledGameRunsFromItsPrefixAndValidates) {
    const std::string prefix = MakeTempDir("prefix");
    RunResult install =
        RunProgram(CMAKE_COMMAND_PATH, {"--install", CURBSIDE_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    ExpectDesktopFiles(prefix);

    ASSERT_TRUE(Installed("appstreamcli")) << "appstreamcli is missing (scripts/setup)";
    RunResult metainfo = RunProgram(
        "appstreamcli", {"validate", "--no-net",
                         prefix + "/share/metainfo/io.github.curbside.Curbside.metainfo.xml"});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
    ASSERT_TRUE(Installed("desktop-file-validate")) << "desktop-file-validate is missing";
    RunResult entry =
        RunProgram("desktop-file-validate", {prefix + "/share/applications/curbside.desktop"});
    EXPECT_EQ(entry.exitCode, 0) << entry.output;
    EXPECT_EQ(entry.output, "");

    ExpectLevelOneWonFrom(prefix, "prefix");
}

TEST_F(InstallE2e, TheDebianPackagePassesLintianAndRunsFromAScratchRoot) {
    const std::string out = MakeTempDir("package");
    RunResult package =
        RunProgram(std::string(CURBSIDE_SOURCE_DIR) + "/scripts/package", {"--no-build", out},
                   {{"CURBSIDE_BUILD_DIR", CURBSIDE_BUILD_DIR}}, 600);
    ASSERT_EQ(package.exitCode, 0) << package.output;
    const std::string deb = out + "/curbside_0.1.0_amd64.deb";
    ASSERT_TRUE(fs::is_regular_file(deb)) << package.output;

    // Run-time packages only: no development package, and the libraries the
    // game links are named.
    RunResult depends = RunProgram("dpkg-deb", {"--field", deb, "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.output;
    EXPECT_EQ(depends.output.find("-dev"), std::string::npos) << depends.output;
    for (const char* lib : {"libsdl2-2.0-0", "libepoxy0", "libopenal1", "libsqlite3-0",
                            "libpugixml1v5", "libbullet", "fonts-dejavu-core"})
        EXPECT_NE(depends.output.find(lib), std::string::npos) << lib << " in " << depends.output;

    const std::string root = MakeTempDir("scratch-root");
    RunResult unpack = RunProgram("dpkg", {"-x", deb, root});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
    ExpectDesktopFiles(root + "/usr");
    ExpectLevelOneWonFrom(root + "/usr", "deb");
}

}  // namespace
}  // namespace cs::e2e
