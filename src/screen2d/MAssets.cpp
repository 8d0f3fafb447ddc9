#include "screen2d/MAssets.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {

std::map<std::string, TextureRef>& MAssets::textures() {
    static std::map<std::string, TextureRef> cache;
    return cache;
}

TextureRef MAssets::getTexture(const std::string& key) {
    auto& cache = textures();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    ++loads_;
    const bool exists = Resources::Find(key, {".png"}).has_value();
    TextureRef t = exists ? Texture::Load(key) : nullptr;
    // A picture that is there but does not read is a set-up fault: it is
    // not remembered, so the next request tries again.
    if (exists && !t) return nullptr;
    if (!exists) Log::Error("Asset " + key + " not found!");
    cache.emplace(key, t);
    return t;
}

}  // namespace cs
