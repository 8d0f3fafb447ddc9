#pragma once
// A scene or template file after parsing and checking: what to create, with
// each component's type and fields looked up in the registry already.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

struct ComponentNode {
    const ComponentType* type = nullptr;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
};

struct ObjectNode {
    std::string path;  // "/HUD/Time", for messages
    std::optional<std::string> name, tag;
    std::optional<bool> active, keep;
    std::optional<Vector3> position, rotation, scale;  // rotation in Euler degrees
    TemplateRef templ;  // set when this object is an instance of a template
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
};

struct SceneTree {
    std::string file;
    std::vector<ObjectNode> objects;
};

}  // namespace cs
