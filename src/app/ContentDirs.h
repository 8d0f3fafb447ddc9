#pragma once
// Where a run of the game reads its content: the checked-in assets (scenes,
// templates, texts) and the pictures and sounds made at build time.
#include <string>

namespace cs {

struct ContentDirs {
    std::string assets;
    std::string generated;
};

// $CURBSIDE_ASSETS and $CURBSIDE_GENERATED when set; else an installed copy
// beside the binary, binaryDir/../share/curbside/{assets,generated}, when it
// holds a build list; else the development folders compiled into the build.
ContentDirs FindContentDirs(const std::string& binaryDir, const ContentDirs& development);

// The folder of the running binary; empty where the system does not say.
std::string RunningBinaryDir();

}  // namespace cs
