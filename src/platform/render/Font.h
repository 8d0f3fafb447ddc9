#pragma once
// TrueType and OpenType text through stb_truetype: glyphs are rasterised once
// per pixel size into a shared one-channel atlas texture (one byte a pixel,
// drawn as white with that alpha). The game's fonts are its own files, cut
// at build time to its characters: DejaVu Sans for Latin and Cyrillic with
// Noto Sans CJK behind it for Chinese, Japanese and Korean. Used by UI text
// labels and 3D text meshes.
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
    // A font whose first file draws what it can and the others, in order,
    // the code points it lacks. nullptr when the first file cannot be read.
    static std::shared_ptr<Font> FromFiles(const std::vector<std::string>& paths);
    // The files of Default() or DefaultBold(): the game's shipped fonts
    // (resources fonts/curbside_sans[_bold], then fonts/curbside_cjk[_bold]);
    // only when those are missing, with an error line, the system's.
    static std::vector<std::string> DefaultFiles(bool bold);

    // Code points of the text that no face of this font has: they would draw
    // as the missing-glyph box.
    int CountMissingGlyphs(std::string_view utf8);
    // True when the text laid out at this size stays inside the box and, if
    // it wraps, breaks only between words (or next to a CJK character).
    bool Fits(std::string_view utf8, int pixelSize, Vector2 box, bool wrap);
    // The largest size from pixelSize down to minPixelSize at which the text
    // fits; minPixelSize when none does. Measures only, draws no glyph.
    int FitSize(std::string_view utf8, int pixelSize, int minPixelSize, Vector2 box, bool wrap);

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
