/*
 * Turns scene and template JSON into ObjectNode trees, gathering problems in errors_ and carrying
 * on, so one pass can report several mistakes. ParseJson comes first and yields a document;
 * ParseScene then hands each array entry to ParseObject, which recurses through children and
 * passes components to ParseComponent for registry lookup. A bad value leaves its part of the node
 * unset or skipped, so a tree is fit for use only if no error was added. height_ grows along the
 * way to the deepest level met, with referenced templates counted in.
 */
#include "platform/serialize/SceneParser.h"

#include <algorithm>

#include "platform/serialize/SceneLoader.h"
#include "platform/serialize/TemplateData.h"

namespace cs {
namespace {

int LineOf(const std::string& text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." -> "syntax
// error ..."; "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> "number
// overflow parsing '1e400'".
std::string Reason(const std::string& what) {
    // The tag spells it "parse_error" with an underscore, so this search skips the tag and finds
    // the message proper; the first ": " after it ends the position part.
    size_t at = what.find("parse error");
    size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) return what.substr(colon + 2);
    // Searching backwards from the first space finds only the bracket that closes the tag. A "] "
    // later in the message, perhaps quoted from the file, is never taken for it.
    size_t tag = what.rfind("] ", what.find(' '));
    return what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos ? what.substr(tag + 2)
                                                                              : what;
}

std::string TypeName(const nlohmann::json& j) {
    return j.type_name();
}

}  // namespace

std::optional<nlohmann::json> SceneParser::ParseJson(const std::string& text) {
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte is one past the offending character.
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        errors_.AddFileError(
            file_, "line " + std::to_string(LineOf(text, byte)) + ": " + Reason(e.what()));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, and whatever else the reader refuses.
        errors_.AddFileError(file_, Reason(e.what()));
        return std::nullopt;
    }
}

// No line number here: once the text is parsed, the nodes do not carry their position in the file.
void SceneParser::AddJsonError(const nlohmann::json::exception& e) {
    errors_.AddFileError(file_, Reason(e.what()));
}

void SceneParser::ParseScene(const nlohmann::json& j, SceneTree& out) {
    if (!j.is_object()) {
        errors_.Add(file_, "/", "", "expected { \"objects\": [ ... ] }, found " + TypeName(j));
        return;
    }
    // Unknown keys are reported without returning, so the objects are still checked in the same
    // run.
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
    // Sized once before the loop, because ParseObject keeps references into its node while it
    // recurses; growing the vector meanwhile would move the nodes. An entry that fails stays as a
    // default node, so indexes still match the file.
    out.objects.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i) ParseObject((*it)[i], "", out.objects[i], 1);
}

void SceneParser::ParseVector(const nlohmann::json& j, const std::string& path, const char* key,
                              std::optional<Vector3>& out) {
    // Read into a local first, so a failed read leaves `out` empty instead of half filled. The
    // reader writes three floats starting at v.x, which relies on x, y and z lying next to each
    // other.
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
    // Recorded before any check, so an entry that turns out not to be an object still counts as a
    // level.
    height_ = std::max(height_, depth);
    if (!j.is_object()) {
        errors_.Add(file_, parentPath.empty() ? "/" : parentPath, "",
                    "expected an object, found " + TypeName(j));
        return;
    }
    // Name and template are read ahead of the other keys because the path used in every later
    // message depends on them. Their own errors wait until that path exists.
    auto name = j.find("name");
    if (name != j.end()) {
        if (name->is_string()) out.name = name->get<std::string>();
    }
    auto templ = j.find("template");
    if (templ != j.end() && templ->is_string()) out.templ = LoadTemplate(templ->get<std::string>());
    // The label falls back from the object's own name to the template root's name, then to
    // "GameObject". Under "/HUD", an unnamed instance of a template whose root is named "Cone"
    // becomes "/HUD/Cone". Siblings with equal names get equal paths, so a path is for messages
    // and not a key.
    std::string shown = out.name                            ? *out.name
                        : out.templ && out.templ->root.name ? *out.templ->root.name
                                                            : "GameObject";
    out.path = parentPath + "/" + shown;
    const std::string& path = out.path;
    if (out.templ) {
        // The template's root takes this object's own level, hence the minus one: at depth 3, a
        // template of height 4 reaches level 3 - 1 + 4 = 6. At depth 60 a height of 5 reaches 64
        // and passes, while 6 reaches 65 and is an error.
        int reach = depth - 1 + out.templ->height;
        height_ = std::max(height_, reach);
        if (reach > kMaxNesting) {
            errors_.Add(file_, path, "template",
                        "objects nest deeper than " + std::to_string(kMaxNesting) +
                            " levels with this template's own");
        }
    }

    if (name != j.end() && !name->is_string()) errors_.Add(file_, path, "name", "expected a text");
    // LoadTemplate logs what is wrong inside the template; the line added here tells which object
    // asked for it.
    if (templ != j.end()) {
        if (!templ->is_string())
            errors_.Add(file_, path, "template", "expected a template path");
        else if (!out.templ)
            errors_.Add(file_, path, "template",
                        "template '" + templ->get<std::string>() + "' cannot be loaded");
    }

    // The JSON library's default object type keeps keys sorted, so errors within one object come
    // in alphabetical key order, not in the order of the file.
    for (auto& [key, value] : j.items()) {
        if (key == "name" || key == "template") continue;
        if (key == "tag") {
            if (value.is_string())
                out.tag = value.get<std::string>();
            else
                errors_.Add(file_, path, key, "expected a text");
        } else if (key == "active" || key == "keep") {
            if (!value.is_boolean()) {
                errors_.Add(file_, path, key, "expected true or false");
                continue;
            }
            (key == "active" ? out.active : out.keep) = value.get<bool>();
            // An explicit false is accepted on a child; only true is refused. An empty parentPath
            // is what marks a top-level object.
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
            // Checked before recursing, which bounds the call depth whatever the file holds. An
            // object at level 64 may not have the key at all, even with an empty array.
            if (depth >= kMaxNesting) {
                errors_.Add(file_, path, key,
                            "objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
                continue;
            }
            // As in ParseScene, the full size is set first so that references to the children hold
            // during the recursion.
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
    // Counted from 1 for the reader: index 0 is shown as "component 1".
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
    if (!t) {
        errors_.Add(file_, path, "", "unknown component type '" + typeName + "'");
        return;
    }
    // Type and field pointers refer to registry entries and own nothing, so those entries must
    // outlive the node. Each value is copied, so the node does not depend on the parsed document.
    // An unknown field is reported and left out, but the component is still added.
    ComponentNode node;
    node.type = t;
    for (auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const FieldInfo* f = t->FindField(key);
        if (!f)
            errors_.Add(file_, path, key, "unknown field of " + typeName);
        else
            node.fields.emplace_back(f, value);
    }
    out.components.push_back(std::move(node));
}

}  // namespace cs
