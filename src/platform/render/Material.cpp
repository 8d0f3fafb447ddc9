#include "platform/render/Material.h"

#include <vector>

namespace cs {
namespace {

struct Entry {
    MaterialDesc desc;
    MaterialRef material;
};

// Few distinct materials exist in a scene, so a list is quick enough and
// needs no hash of the description. The cache is
// process-wide on purpose: it is content shared by every scene and engine and
// holds no scene objects, so engines cannot see each other's objects through it.
std::vector<Entry>& Cache() {
    static std::vector<Entry> cache;
    return cache;
}

}  // namespace

MaterialRef Material::Shared(const MaterialDesc& desc) {
    for (const Entry& e : Cache())
        if (e.desc == desc) return e.material;
    auto m = std::make_shared<Material>();
    m->color = desc.color;
    m->tiling = desc.tiling;
    m->offset = desc.offset;
    m->transparent = desc.transparent || desc.color.a < 1.f;
    m->unlit = desc.unlit;
    if (!desc.texture.empty()) m->texture = Texture::Load(desc.texture);
    m->name = desc.texture.empty() ? "Color" : desc.texture;
    Cache().push_back({desc, m});
    return m;
}

const MaterialRef& Material::Default() {
    static const MaterialRef m = [] {
        auto d = std::make_shared<Material>();
        d->name = "Default";
        return d;
    }();
    return m;
}

const MaterialRef& Material::SpriteDefault() {
    static const MaterialRef m = [] {
        auto d = std::make_shared<Material>();
        d->name = "Sprite";
        d->transparent = true;
        d->unlit = true;
        return d;
    }();
    return m;
}

void Material::ClearCache() {
    Cache().clear();
}

}  // namespace cs
