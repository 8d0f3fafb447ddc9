#pragma once
// Content by path without extension under the resource folders of the
// installed ResourceRoots (assets/resources, then the folder of content
// generated at build time):
// text (.txt, .csv, .xml), pictures (.png), sounds (.wav, .ogg). A missing
// resource is an absent result, never an exception.
#include <optional>
#include <string>
#include <vector>

namespace cs {

class Resources {
public:
    // The installed roots' resource folders, searched in order; setting them
    // changes only the run (or test) that installed those roots.
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // Whole text of "path" + .txt/.csv/.xml (first that exists).
    static std::optional<std::string> LoadText(const std::string& path);
    // Full file name of "path" + one of the extensions (".png"), or nullopt.
    static std::optional<std::string> Find(const std::string& path,
                                           const std::vector<std::string>& extensions);
    // Raw bytes of a file found by Find.
    static std::optional<std::string> LoadBytes(const std::string& path,
                                                const std::vector<std::string>& extensions);
};

}  // namespace cs
