#pragma once
// Named layers for world sprites and text: drawn in layer order, then by
// sorting order within a layer. "Default" (id 0) always exists. The layers
// are the running engine's own (a new engine has only "Default"); without a
// running engine only "Default" exists and Add adds nothing (-1).
#include <string>

namespace cs {

class SortingLayers {
public:
    // Adds a layer on top of the existing ones (or returns the id it has).
    static int Add(const std::string& name);
    static int IdOf(const std::string& name);  // -1 when there is no such layer
    static const std::string& NameOf(int id);  // "" for an unknown id
    static int OrderOf(int id);                // position from the bottom; 0 for unknown ids
    static bool Exists(int id);
};

}  // namespace cs
