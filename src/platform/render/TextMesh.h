#pragma once
// Text in the world: glyph quads of the game's font laid out in the object's
// x/y plane (facing -z), textured with the font atlas and tinted by `color`.
// One layout pixel is characterSize * 0.1 * fontSize / rasterSize world units,
// so fontSize 10 at characterSize 1 gives lines about one unit apart.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace cs {

class TextMesh final : public Renderer {
public:
    CS_COMPONENT(TextMesh)
    TextMesh() : Renderer(RendererKind::Text) {
        castShadows = false;
        receiveShadows = false;
    }

    std::string text;
    std::shared_ptr<Font> font;  // nullptr: Font::Default()
    int fontSize = 13;           // 0 counts as 13
    float characterSize = 1.f;
    Color color{1, 1, 1, 1};
    // Where the object's origin sits on the text's box; also aligns the lines.
    TextAnchor anchor = TextAnchor::UpperLeft;

    // The glyph mesh, rebuilt when the text, size, anchor or atlas changed;
    // nullptr without text or font.
    const Mesh* mesh() const;
    Texture* texture() const;  // the font atlas
    Bounds localBounds() const override;

private:
    Font* ResolveFont() const;
    void Rebuild(Font& f) const;
    struct Built {
        std::string text;
        int fontSize = -1;
        float characterSize = 0;
        TextAnchor anchor = TextAnchor::UpperLeft;
        const Font* font = nullptr;
        uint64_t atlasGeneration = 0;
    };
    mutable Built built_;
    mutable MeshRef mesh_;
    mutable std::vector<GlyphQuad> quads_;
};

}  // namespace cs
