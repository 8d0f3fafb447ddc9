/*
 * Looks through the game's scene and template files for labels whose translation is missing or
 * incomplete. ReadSceneFiles gathers and parses the files, and CheckLocaKeys walks each parsed
 * tree with CollectKeys, which looks every label's key up in the table. Faults do not stop the
 * walk: they gather as lines of text in one list, so a single run reports them all, and an empty
 * list means none was found.
 */
#include "LocaKeyCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace cs::test {
namespace fs = std::filesystem;
namespace {

constexpr size_t kColumns = 14;  // key and thirteen languages

std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    // A missing folder counts as an empty one; the iterators below would throw on it.
    if (!fs::is_directory(dir)) return files;
    auto add = [&files](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    };
    if (recursive)
        for (auto& e : fs::recursive_directory_iterator(dir)) add(e);
    else
        for (auto& e : fs::directory_iterator(dir)) add(e);
    // Directory iteration has no set order, so sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Walks every JSON value: a LocaLabel component can sit at any depth of the
// object tree.
void CollectKeys(const nlohmann::json& j, const std::string& file, const CsvTable& table,
                 std::vector<std::string>& problems) {
    if (j.is_array()) {
        for (auto& v : j) CollectKeys(v, file, table, problems);
        return;
    }
    if (!j.is_object()) return;
    auto type = j.find("type");
    if (type != j.end() && *type == "LocaLabel") {
        auto key = j.find("textKey");
        if (key == j.end() || !key->is_string() || key->get<std::string>().empty()) {
            problems.push_back(file + ": a LocaLabel has no textKey");
        } else {
            std::string k = key->get<std::string>();
            // The first row with the key decides; a later duplicate is not looked at.
            auto row = std::find_if(table.begin(), table.end(),
                                    [&k](const CsvRow& r) { return !r.empty() && r[0] == k; });
            if (row == table.end()) {
                problems.push_back(file + ": key '" + k + "' has no row in the table");
            } else if (row->size() != kColumns) {
                problems.push_back(file + ": key '" + k + "' has " + std::to_string(row->size()) +
                                   " cells, not " + std::to_string(kColumns));
            } else {
                // The size check above makes every index here valid. Column 0 is the key, so the
                // texts are 1 to 13.
                for (size_t c = 1; c < kColumns; ++c)
                    if ((*row)[c].empty())
                        problems.push_back(file + ": key '" + k + "' has an empty text in column " +
                                           std::to_string(c));
            }
        }
    }
    // Runs for a LocaLabel too, since its own fields may hold further objects.
    for (auto& [name, v] : j.items()) CollectKeys(v, file, table, problems);
}

}  // namespace

std::vector<SceneFile> ReadSceneFiles(const std::string& assetDir) {
    std::vector<SceneFile> out;
    fs::path root(assetDir);
    std::vector<fs::path> files = JsonFiles(root / "scenes", false);
    std::vector<fs::path> templates = JsonFiles(root / "templates", true);
    // Each list is sorted by itself, and scenes sorts before templates, so the whole stays in name
    // order.
    files.insert(files.end(), templates.begin(), templates.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, a broken file gives a discarded value, which CheckLocaKeys turns
        // into a problem line.
        out.push_back({fs::relative(file, root).generic_string(),
                       nlohmann::json::parse(text.str(), nullptr, false,
                                             /*ignore_comments=*/true)});
    }
    return out;
}

std::vector<std::string> CheckLocaKeys(const std::string& assetDir, const CsvTable& table) {
    std::vector<std::string> problems;
    for (const SceneFile& file : ReadSceneFiles(assetDir)) {
        if (file.json.is_discarded()) {
            problems.push_back(file.name + ": not valid JSON");
            continue;
        }
        CollectKeys(file.json, file.name, table, problems);
    }
    return problems;
}

}  // namespace cs::test
