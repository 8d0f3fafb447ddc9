// The level checker reads its content where the game does: a changed copy of
// the levels named by CURBSIDE_ASSETS is the one it proves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../e2e/E2eSupport.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

// The shipped assets with level 1's time limit set to `seconds`.
std::string AssetsWithLevelOneLimit(int seconds) {
    const fs::path root = MakeTempDir("levelone-limit");
    const fs::path shipped = CURBSIDE_ASSET_DIR;
    for (const char* dir : {"resources", "scenes"})
        fs::create_directory_symlink(shipped / dir, root / dir);
    fs::create_directories(root / "templates" / "levels");
    for (const auto& entry : fs::directory_iterator(shipped / "templates"))
        if (entry.path().filename() != "levels")
            fs::create_symlink(entry.path(), root / "templates" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "templates" / "levels"))
        if (entry.path().filename() != "Level01.json")
            fs::create_symlink(entry.path(),
                               root / "templates" / "levels" / entry.path().filename());
    std::ifstream in(shipped / "templates" / "levels" / "Level01.json");
    std::string level((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whatever limit the shipped level has, the copy's is `seconds`.
    const std::string field = "\"timeToComplete\": ";
    const size_t at = level.find(field);
    if (at == std::string::npos) return "";
    const size_t digits = level.find_first_not_of("0123456789", at + field.size());
    level.replace(at, digits - at, field + std::to_string(seconds));
    WriteFile((root / "templates" / "levels" / "Level01.json").string(), level);
    return root.string();
}

TEST(LevelcheckContent, ProveUsesTheAssetsTheEnvironmentNames) {
    const std::string assets = AssetsWithLevelOneLimit(5);
    ASSERT_FALSE(assets.empty()) << "level 1 has a time limit";
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        int exitCode;
        const char* row;  // the start of level 1's row
    } cases[] = {
        {"the shipped levels", {}, 0, "1      Hatchback   yes  "},
        {"a copy with five seconds for level 1",
         {{"CURBSIDE_ASSETS", assets}},
         1,
         "1      Hatchback   NO   5.0/5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult run = RunProgram(LEVELCHECK_BINARY, {"prove", "1", "--car", "0"}, c.env);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.row), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace cs::e2e
