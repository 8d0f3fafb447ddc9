/*
 * Keeps named layers in a vector held by the running engine and answers lookups by scanning it.
 * Lookups read through Layers(), which falls back to a constant table without an engine; Add alone
 * writes, and asks IdOf first so a name gets one id.
 */
#include "platform/render/SortingLayers.h"

#include <vector>

#include "platform/core/Engine.h"

namespace cs {
namespace {

// Index = draw order; ids are handed out in creation order and never reused.
struct Layer {
    int id;
    std::string name;
};

struct LayerTable {
    std::vector<Layer> layers{{0, "Default"}};
    int nextId = 1;
};

// The running engine's table; nullptr without one.
LayerTable* Running() {
    Engine* engine = Engine::current();
    return engine ? &engine->State<LayerTable>() : nullptr;
}

const std::vector<Layer>& Layers() {
    static const LayerTable defaultOnly;
    const LayerTable* t = Running();
    return (t ? *t : defaultOnly).layers;
}

}  // namespace

int SortingLayers::Add(const std::string& name) {
    int existing = IdOf(name);
    if (existing >= 0) return existing;
    LayerTable* t = Running();
    // Without an engine, Add("Default") has already returned 0 above; other names end here.
    if (!t) return -1;
    t->layers.push_back({t->nextId++, name});
    return t->layers.back().id;
}

int SortingLayers::IdOf(const std::string& name) {
    for (const Layer& l : Layers())
        if (l.name == name) return l.id;
    return -1;
}

// The reference can point into the table, so a later Add may invalidate it.
const std::string& SortingLayers::NameOf(int id) {
    static const std::string none;
    for (const Layer& l : Layers())
        if (l.id == id) return l.name;
    return none;
}

int SortingLayers::OrderOf(int id) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].id == id) return static_cast<int>(i);
    // Unknown ids thus sort level with "Default".
    return 0;
}

bool SortingLayers::Exists(int id) {
    return !NameOf(id).empty();
}

}  // namespace cs
