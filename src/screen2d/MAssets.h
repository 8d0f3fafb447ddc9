#pragma once
// Textures by resource path, each loaded once for the life of the process
// (a missing one is remembered as missing). Process-wide, as the banner
// picture is drawn by every screen.
#include <map>
#include <string>

#include "platform/render/Texture.h"

namespace cs {

class MAssets {
public:
    static TextureRef getTexture(const std::string& key);
    static void ResetForTests() { textures().clear(); }
    // Loads made so far (tests).
    static int loads() { return loads_; }

private:
    static std::map<std::string, TextureRef>& textures();
    static inline int loads_ = 0;
};

}  // namespace cs
