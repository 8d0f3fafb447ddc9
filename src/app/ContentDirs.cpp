/*
 * Picks the content folders in three layers, each overwriting the one before: development folders,
 * installed copy, environment variables.
 */
#include "app/ContentDirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace cs {
namespace fs = std::filesystem;

ContentDirs FindContentDirs(const std::string& binaryDir, const ContentDirs& development) {
    ContentDirs dirs = development;
    std::error_code ec;
    const fs::path installed = fs::path(binaryDir) / ".." / "share" / "curbside";
    // The error_code overload turns a failed lookup into false instead of an exception. A binary
    // in /usr/bin looks under /usr/share/curbside.
    if (!binaryDir.empty() && fs::is_regular_file(installed / "assets/scenes/build.json", ec)) {
        dirs.assets = fs::weakly_canonical(installed / "assets", ec).string();
        dirs.generated = fs::weakly_canonical(installed / "generated", ec).string();
    }
    // Each variable replaces only its own folder.
    if (const char* dir = std::getenv("CURBSIDE_ASSETS")) dirs.assets = dir;
    if (const char* dir = std::getenv("CURBSIDE_GENERATED")) dirs.generated = dir;
    return dirs;
}

std::string RunningBinaryDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Empty makes FindContentDirs skip the installed copy.
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace cs
