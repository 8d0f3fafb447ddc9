/*
 * Turns parsed JSON into a tree of object nodes, adding the problems it meets to a shared error
 * list and carrying on, so that one pass can report several mistakes. ParseScene hands the array's
 * elements to ParseObject, which recurses into children, passes components to ParseComponent and
 * fetches templates with LoadTemplate. Nodes can be left partly filled after an error, so the
 * error list, not the tree, tells whether the result is usable. The deepest level reached gathers
 * in height_ over all calls on one parser.
 */
#include "platform/serialize/SceneParser.h"

#include <algorithm>

#include "platform/serialize/JsonText.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/serialize/TemplateData.h"

namespace cs {

// Objects nested to the loader's limit fit the reader's, so they meet the
// loader's own error, which names the object.
static_assert(kMaxJsonDepth > 2 * SceneParser::kMaxNesting + 16);

namespace {

std::string TypeName(const nlohmann::json& j) {
    return j.type_name();
}

}  // namespace

// When this returns nullopt the error is already recorded, so the caller has nothing to add.
std::optional<nlohmann::json> SceneParser::ParseJson(const std::string& text) {
    try {
        return ParseJsonText(text);
    } catch (const JsonTextError& e) {
        errors_.AddFileError(file_, e.what());
        return std::nullopt;
    }
}

void SceneParser::AddJsonError(const nlohmann::json::exception& e) {
    errors_.AddFileError(file_, JsonReason(e));
}

void SceneParser::ParseScene(const nlohmann::json& j, SceneTree& out) {
    if (!j.is_object()) {
        errors_.Add(file_, "/", "", "expected { \"objects\": [ ... ] }, found " + TypeName(j));
        return;
    }
    // Unknown keys don't end the check: { "object": [] } gives two lines, one for the stray key
    // and one for the missing "objects".
    for (auto& [key, value] : j.items()) {
        if (key != "objects")
            errors_.Add(file_, "/", key, "unknown key (a scene has only \"objects\")");
    }
    auto it = j.find("objects");
    if (it == j.end()) {
        errors_.Add(file_, "/", "objects", "missing");
        return;
    }
    if (!it->is_array()) {
        errors_.Add(file_, "/", "objects", "expected an array of objects");
        return;
    }
    // Sized once and filled in place; an element that fails leaves a default node in its slot.
    out.objects.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) ParseObject((*it)[i], "", out.objects[i], 1);
}

void SceneParser::ParseVector(const nlohmann::json& j, const std::string& path, const char* key,
                              std::optional<Vector3>& out) {
    // ReadFloats fills the vector through a pointer to x, so x, y and z must lie next to each
    // other. `out` is set only after a full read and stays empty on an error.
    Vector3 v(0);
    try {
        detail::ReadFloats(j, &v.x, 3, 3, "an array of 3 numbers");
        out = v;
    } catch (const FieldError& e) {
        errors_.Add(file_, path, key, e.what());
    }
}

void SceneParser::ParseObject(const nlohmann::json& j, const std::string& parentPath,
                              ObjectNode& out, int depth) {
    height_ = std::max(height_, depth);
    if (!j.is_object()) {
        errors_.Add(file_, parentPath.empty() ? "/" : parentPath, "",
                    "expected an object, found " + TypeName(j));
        return;
    }
    // The name and template are looked up ahead of the other keys because the path used in the
    // messages depends on both.
    auto name = j.find("name");
    if (name != j.end()) {
        if (name->is_string()) out.name = name->get<std::string>();
    }
    auto templ = j.find("template");
    if (templ != j.end() && templ->is_string()) out.templ = LoadTemplate(templ->get<std::string>());
    // The object's own name wins, then the template root's, then "GameObject". Under "/World", an
    // unnamed instance of a template whose root is "Cone" becomes "/World/Cone".
    std::string shown = out.name                            ? *out.name
                        : out.templ && out.templ->root.name ? *out.templ->root.name
                                                            : "GameObject";
    out.path = parentPath + "/" + shown;
    const std::string& path = out.path;
    if (out.templ) {
        // The template's root takes this object's own level, hence the -1: a template of height 4
        // placed at depth 3 fills levels 3 to 6. At depth 62 it would reach 65 and be refused.
        int reach = depth - 1 + out.templ->height;
        height_ = std::max(height_, reach);
        if (reach > kMaxNesting) {
            errors_.Add(file_, path, "template",
                        "objects nest deeper than " + std::to_string(kMaxNesting) +
                            " levels with this template's own");
        }
    }

    // Wrong types of these two keys are reported only now, when the path to show is known.
    if (name != j.end() && !name->is_string()) errors_.Add(file_, path, "name", "expected a text");
    if (templ != j.end()) {
        if (!templ->is_string())
            errors_.Add(file_, path, "template", "expected a template path");
        else if (!out.templ)
            errors_.Add(file_, path, "template",
                        "template '" + templ->get<std::string>() + "' cannot be loaded");
    }

    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "template") continue;
        if (key == "tag") {
            if (value.is_string())
                out.tag = value.get<std::string>();
            else
                errors_.Add(file_, path, key, "expected a text");
        } else if (key == "active" || key == "keep") {
            // Checked first because get<bool>() throws on any other type.
            if (!value.is_boolean()) {
                errors_.Add(file_, path, key, "expected true or false");
                continue;
            }
            (key == "active" ? out.active : out.keep) = value.get<bool>();
            // An empty parentPath marks a top-level object. "keep": false is accepted at any
            // level.
            if (key == "keep" && !parentPath.empty() && value.get<bool>())
                errors_.Add(file_, path, key, "only a top-level object can be kept across loads");
        } else if (key == "position") {
            ParseVector(value, path, "position", out.position);
        } else if (key == "rotation") {
            ParseVector(value, path, "rotation", out.rotation);
        } else if (key == "scale") {
            ParseVector(value, path, "scale", out.scale);
        } else if (key == "components") {
            if (!value.is_array()) {
                errors_.Add(file_, path, key, "expected an array of components");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) ParseComponent(value[i], i, path, out);
        } else if (key == "children") {
            if (!value.is_array()) {
                errors_.Add(file_, path, key, "expected an array of objects");
                continue;
            }
            // Tested before recursing, which bounds the call depth. An object at level 64 may not
            // have "children" at all, not even an empty array.
            if (depth >= kMaxNesting) {
                errors_.Add(file_, path, key,
                            "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
                continue;
            }
            out.children.resize(value.size());
            for (size_t i = 0; i < value.size(); ++i)
                ParseObject(value[i], path, out.children[i], depth + 1);
        } else {
            errors_.Add(file_, path, key, "unknown object key");
        }
    }
}

void SceneParser::ParseComponent(const nlohmann::json& j, size_t index, const std::string& path,
                                 ObjectNode& out) {
    std::string which = "component " + std::to_string(index + 1);
    if (!j.is_object()) {
        errors_.Add(file_, path, "", which + ": expected an object, found " + TypeName(j));
        return;
    }
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) {
        errors_.Add(file_, path, "", which + ": missing \"type\"");
        return;
    }
    const std::string typeName = type->get<std::string>();
    const ComponentType* t = Registry().Find(typeName);
    // Without a type there is nothing to check the fields against, so the whole component is
    // dropped.
    if (!t) {
        errors_.Add(file_, path, "", "unknown component type '" + typeName + "'");
        return;
    }
    ComponentNode node;
    node.type = t;
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        // The node borrows the type and field pointers from the registry but copies the JSON
        // value, so it doesn't depend on the parsed document staying alive.
        const FieldInfo* f = t->FindField(key);
        if (!f)
            errors_.Add(file_, path, key, "unknown field of " + typeName);
        else
            node.fields.emplace_back(f, value);
    }
    // A component with unknown fields is still added, holding just the fields that were found.
    out.components.push_back(std::move(node));
}

}  // namespace cs
