/*
 * Walks parsed scene JSON from the top objects down and gathers a SceneLabel for each object it
 * reaches that has a Text component. The walk hands the path and the parent's size downward,
 * because a rectangle's size can be worked out only after its parent's. CollectLabels starts the
 * walk for each file, and CheckUntranslatedTexts filters what it returns.
 */
#include "SceneTexts.h"

namespace cs::test {

using nlohmann::json;

// The result points into `object`, so it must not outlive that JSON or a change to it.
const json* ComponentOf(const json& object, const char* type) {
    auto comps = object.find("components");
    if (comps == object.end() || !comps->is_array()) return nullptr;
    for (const json& c : *comps)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

Vector2 Vec(const json& component, const char* field, Vector2 fallback) {
    auto v = component.find(field);
    if (v == component.end() || !v->is_array() || v->size() != 2) return fallback;
    return Vector2((*v)[0].get<float>(), (*v)[1].get<float>());
}

// A rectangle's size from its parent's: the anchors' share of it plus the size delta.
Vector2 SizeIn(const json& object, Vector2 parent) {
    // A Canvas sets its own size and ignores `parent`, which is why a walk can start from a parent
    // of 0x0.
    if (const json* canvas = ComponentOf(object, "Canvas"))
        return Vec(*canvas, "referenceResolution", Vector2(1280, 720));
    const json* rect = ComponentOf(object, "RectTransform");
    if (!rect) return parent;
    const Vector2 min = Vec(*rect, "anchorMin", Vector2(0.5f, 0.5f));
    const Vector2 max = Vec(*rect, "anchorMax", Vector2(0.5f, 0.5f));
    const Vector2 delta = Vec(*rect, "sizeDelta", Vector2(100, 100));
    // With a parent 1280 wide, anchors 0 to 1 and a delta of -40 give 1240; equal anchors take no
    // share, so the size is the delta alone.
    return Vector2(parent.x * (max.x - min.x) + delta.x, parent.y * (max.y - min.y) + delta.y);
}

namespace {

void Walk(const json& object, const std::string& file, const std::string& parentPath,
          Vector2 parentSize, bool inGrid, Vector2 cell, std::vector<SceneLabel>& out) {
    if (!object.is_object() || object.contains("template")) return;  // checked in its own file
    const std::string path = parentPath + "/" + object.value("name", "?");
    // A grid imposes its cell size on its direct children, so their own RectTransform is not
    // consulted.
    const Vector2 size = inGrid ? cell : SizeIn(object, parentSize);
    if (const json* text = ComponentOf(object, "Text")) {
        SceneLabel label;
        label.where = file + ": " + path;
        label.text = text->value("text", "");
        if (const json* loca = ComponentOf(object, "LocaLabel"))
            label.key = loca->value("textKey", "");
        label.fontSize = text->value("fontSize", label.fontSize);
        label.minFontSize = text->value("minFontSize", label.minFontSize);
        label.bold = text->value("bold", label.bold);
        label.wrap = text->value("wrap", label.wrap);
        label.box = size;
        out.push_back(label);
    }
    const json* grid = ComponentOf(object, "GridLayoutGroup");
    const Vector2 cellSize = grid ? Vec(*grid, "cellSize", Vector2(100, 100)) : Vector2(0, 0);
    auto children = object.find("children");
    if (children != object.end() && children->is_array())
        for (const json& child : *children)
            Walk(child, file, path, size, grid != nullptr, cellSize, out);
}

// Words need letters; numbers, times, symbols and the brand's lone "P" need no translation.
bool HasWords(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a single Cyrillic letter,
        // two bytes long, already makes a run of 2. The unsigned char matters: isalpha is
        // undefined for negative values.
        const bool letter = std::isalpha(c) || c >= 0x80;
        run = letter ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

}  // namespace

std::vector<SceneLabel> CollectLabels(const std::vector<SceneFile>& files) {
    std::vector<SceneLabel> out;
    for (const SceneFile& file : files) {
        if (file.json.is_discarded()) continue;
        const Vector2 none(0, 0);
        // A file without "objects" is taken as one root object, the form of a template.
        if (auto objects = file.json.find("objects"); objects != file.json.end())
            for (const json& o : *objects) Walk(o, file.name, "", none, false, none, out);
        else
            Walk(file.json, file.name, "", none, false, none, out);
    }
    return out;
}

std::vector<std::string> CheckUntranslatedTexts(const std::vector<SceneFile>& files) {
    std::vector<std::string> problems;
    for (const SceneLabel& label : CollectLabels(files))
        if (label.key.empty() && HasWords(label.text))
            problems.push_back(label.where + " shows '" + label.text + "' with no LocaLabel");
    return problems;
}

}  // namespace cs::test
