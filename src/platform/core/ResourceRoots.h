#pragma once
// Where a run reads its content: the resource folders searched in order
// (assets/resources, then the folder of content generated at build time) and
// the folder of the scene and template files. A run (GameRun) or a test owns
// the value and installs it while it lives; reaching the roots with none
// installed is a wiring fault (MissingService), never a guess at a folder.
#include <string>
#include <vector>

namespace cs {

struct ResourceRoots {
    std::vector<std::string> resources;
    std::string assets;  // holds scenes/ and templates/

    static ResourceRoots& Get();
    static void Use(ResourceRoots* roots);  // not owned; nullptr: none
    static ResourceRoots* Installed();      // nullptr when none is
};

}  // namespace cs
