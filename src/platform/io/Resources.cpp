/*
 * Turns a resource path without extension into a file under the installed root folders, and reads
 * it. LoadText goes through LoadBytes and that through Find, so the path check in Find covers each
 * of them.
 */
#include "platform/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/ResourceRoots.h"

namespace cs {
namespace fs = std::filesystem;
namespace {

std::vector<std::string>& RootList() {
    return ResourceRoots::Get().resources;
}

// Resource paths are relative and stay inside the roots: no absolute paths,
// no ".." steps, no backslashes (which mean a separator on other systems).
bool IsSafe(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // Compares whole path steps, so "a/../b" is refused but "a..b" is allowed.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    RootList() = std::move(roots);
}

const std::vector<std::string>& Resources::Roots() {
    return RootList();
}

std::optional<std::string> Resources::Find(const std::string& path,
                                           const std::vector<std::string>& extensions) {
    if (!IsSafe(path)) {
        Log::Error("RESOURCES: refused path '" + path +
                   "': it must stay inside the resource folders");
        return std::nullopt;
    }
    std::error_code ec;
    // Roots come before extensions: a .xml in the first root wins over a .txt in the second.
    for (const std::string& root : RootList()) {
        for (const std::string& ext : extensions) {
            std::string name =
                root + "/" + path + (ext.empty() || ext.front() == '.' ? "" : ".") + ext;
            // With an error code, a name that cannot be examined counts as not found instead of
            // throwing.
            if (fs::is_regular_file(name, ec)) return name;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadBytes(const std::string& path,
                                                const std::vector<std::string>& extensions) {
    std::optional<std::string> file = Find(path, extensions);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests the input stream, not bytes: copying an empty file sets the fail bit on bytes only, so
    // an empty file loads as an empty string and not as a failure.
    if (!in) {
        Log::Error("RESOURCES: cannot read " + *file);
        return std::nullopt;
    }
    return std::move(bytes).str();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    static const std::vector<std::string> kTextExtensions = {".txt", ".csv", ".xml"};
    return LoadBytes(path, kTextExtensions);
}

}  // namespace cs
