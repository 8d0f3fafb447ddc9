#include "platform/render/SortingLayers.h"

#include <vector>

namespace cs {
namespace {

// Index = draw order; ids are handed out in creation order and never reused.
struct Layer {
    int id;
    std::string name;
};

std::vector<Layer>& Layers() {
    static std::vector<Layer> layers{{0, "Default"}};
    return layers;
}

int& NextId() {
    static int next = 1;
    return next;
}

}  // namespace

int SortingLayers::Add(const std::string& name) {
    int existing = IdOf(name);
    if (existing >= 0) return existing;
    Layers().push_back({NextId()++, name});
    return Layers().back().id;
}

int SortingLayers::IdOf(const std::string& name) {
    for (const Layer& l : Layers())
        if (l.name == name) return l.id;
    return -1;
}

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
    return 0;
}

bool SortingLayers::Exists(int id) { return !NameOf(id).empty(); }

void SortingLayers::Reset() {
    Layers().assign({{0, "Default"}});
    NextId() = 1;
}

}  // namespace cs
