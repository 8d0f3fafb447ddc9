#pragma once
// A template file, parsed and checked once and shared by every field and
// scene that names it (see TemplateRef).
#include <string>

#include "platform/serialize/SceneTree.h"

namespace cs {

class TemplateData {
public:
    std::string path;  // "props/Cone"
    std::string file;  // "templates/props/Cone.json", for messages
    ObjectNode root;
    int height = 1;  // levels of objects, nested templates included
};

}  // namespace cs
