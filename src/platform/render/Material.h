#pragma once
// How a surface looks: a colour (sRGB, alpha for transparency) times an
// optional texture repeated `tiling` times. Shared between renderers; a
// renderer that changes its look takes its own copy (Renderer::material()).
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace cs {

class Material;
using MaterialRef = std::shared_ptr<Material>;

struct MaterialDesc {
    Color color{1, 1, 1, 1};
    std::string texture;  // resource path, "" for none
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    bool transparent = false;
    bool unlit = false;
    bool operator==(const MaterialDesc&) const = default;
};

class Material {
public:
    Color color{1, 1, 1, 1};
    TextureRef texture;
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    bool transparent = false;  // blended, drawn after opaque surfaces, back to front
    bool unlit = false;        // no light, shadow or fog shading: colour times texture
    std::string name;

    // One material per description, made on first request (the texture is
    // loaded then; a missing one logs and leaves the colour alone).
    static MaterialRef Shared(const MaterialDesc& desc);
    // The plain white lit material renderers use when given none.
    static const MaterialRef& Default();
    // White, unlit, transparent: world sprites and text.
    static const MaterialRef& SpriteDefault();
    static void ClearCache();  // tests
};

}  // namespace cs
