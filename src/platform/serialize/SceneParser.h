#pragma once
// Reads the JSON of a scene or template file into nodes, checking every key,
// component type and field name against the registry. Problems become lines
// in LoadErrors; values are checked later, when the factory reads them.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/serialize/LoadErrors.h"
#include "platform/serialize/SceneTree.h"

namespace cs {

class SceneParser {
public:
    SceneParser(std::string file, LoadErrors& errors) : file_(std::move(file)), errors_(errors) {}

    // Parses the text; a syntax error is one line with its line number.
    std::optional<nlohmann::json> ParseJson(const std::string& text);
    // { "objects": [ OBJECT, ... ] }
    void ParseScene(const nlohmann::json& j, SceneTree& out);
    // One OBJECT; `parentPath` is "" for a top-level object, whose `depth` is 1.
    void ParseObject(const nlohmann::json& j, const std::string& parentPath, ObjectNode& out,
                     int depth);
    // An exception of the JSON library met while reading the parsed file, as one line.
    void AddJsonError(const nlohmann::json::exception& e);
    // The deepest level reached, templates' own levels included.
    int height() const { return height_; }

    // Levels of objects a file may nest, templates placed in it included: far
    // more than any scene needs, and well within the stack of every build.
    static constexpr int kMaxNesting = 64;

private:
    void ParseComponent(const nlohmann::json& j, size_t index, const std::string& path,
                        ObjectNode& out);
    void ParseVector(const nlohmann::json& j, const std::string& path, const char* key,
                     std::optional<Vector3>& out);

    std::string file_;
    LoadErrors& errors_;
    int height_ = 0;
};

}  // namespace cs
