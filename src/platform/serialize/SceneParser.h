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
    // One OBJECT; `parentPath` is "" for a top-level object.
    void ParseObject(const nlohmann::json& j, const std::string& parentPath, ObjectNode& out);

private:
    void ParseComponent(const nlohmann::json& j, size_t index, const std::string& path,
                        ObjectNode& out);
    void ParseVector(const nlohmann::json& j, const std::string& path, const char* key,
                     std::optional<Vector3>& out);

    std::string file_;
    LoadErrors& errors_;
};

}  // namespace cs
