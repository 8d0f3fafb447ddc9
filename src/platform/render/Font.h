#pragma once
// TrueType text through stb_truetype: glyphs are rasterised once per pixel
// size into a shared atlas texture (DejaVu Sans; CJK from the Droid fallback
// font when it is installed). Used by UI text labels and 3D text meshes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One glyph placed by Layout: a rectangle in layout pixels (origin at the top
// left of the layout box, y down) and its rectangle in the atlas (uv 0 ... 1,
// origin bottom-left).
struct GlyphQuad {
    Rect box;
    Rect uv;
};

class Font {
public:
    // The game's font; nullptr (one error line) when no font file is found.
    static std::shared_ptr<Font> Default();
    // The bold face of the game's font (DejaVu Sans Bold), falling back to Default().
    static std::shared_ptr<Font> DefaultBold();
    static std::shared_ptr<Font> FromFile(const std::string& ttfPath);

    // Lays out UTF-8 text at a pixel size inside a box of the given width and
    // height (wrapping at spaces when wrap is set; "\n" always breaks) and
    // aligns it. Appends to `out` (capacity kept by the caller); returns the
    // size the text needs.
    Vector2 Layout(std::string_view utf8, int pixelSize, Vector2 box, TextAnchor anchor, bool wrap,
                   std::vector<GlyphQuad>& out);
    float LineHeight(int pixelSize) const;
    // The atlas all glyphs of this font live in (grows as new glyphs appear).
    const TextureRef& atlas() const;
    // Changes whenever the atlas is replaced by a larger one: quads laid out
    // before then carry stale uv and must be laid out again.
    uint64_t generation() const;

    ~Font();

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Scene files name an anchor ("MiddleCenter") or give its number (0 ... 8).
template <>
struct FieldCodec<TextAnchor> {
    static void Read(const nlohmann::json& j, TextAnchor& out, ReadContext& ctx);
};

}  // namespace cs
