#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {

namespace {

// The game's own fonts, cut at build time to the characters it shows
// (tools/fonts): Latin and Cyrillic first, then CJK and Hangul.
constexpr const char* kShippedRegular[] = {"fonts/curbside_sans", "fonts/curbside_cjk"};
constexpr const char* kShippedBold[] = {"fonts/curbside_sans_bold", "fonts/curbside_cjk_bold"};
// Only when the shipped fonts are missing (a build without them): whatever
// the system has.
constexpr const char* kSystemRegular[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};
constexpr const char* kSystemBold[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

constexpr int kFirstAtlasSize = 256;
constexpr int kMaxAtlasSize = 2048;
constexpr int kPad = 1;  // keeps bilinear sampling from bleeding into neighbours
constexpr int kMaxPixelSize = 256;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool FileExists(const char* path) {
    return std::ifstream(path).good();
}

// Next code point of UTF-8 text at byte i (advanced past it). A malformed
// sequence gives U+FFFD and skips one byte, so bad text still shows.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

// Ideographs and kana: a line may break before or after any of them.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

}  // namespace

struct FontFace {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float heightUnits = 1;  // font units that a pixel size spans

    bool Load(const std::string& path) {
        if (!ReadFile(path, data)) return false;
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        heightUnits = static_cast<float>(std::max(1, ascent - descent));
        return true;
    }
    float UnitsPerEm() const { return 1.f / stbtt_ScaleForMappingEmToPixels(&info, 1.f); }
    // A fallback face draws its glyphs on the primary face's em, so a
    // Chinese character stands as tall beside a Latin letter as the fonts
    // mean it to (their ascent and descent differ a lot).
    void MatchEmOf(const FontFace& primary) {
        heightUnits = UnitsPerEm() * primary.heightUnits / primary.UnitsPerEm();
    }
    float Scale(int pixelSize) const { return static_cast<float>(pixelSize) / heightUnits; }
};

// Which face draws a code point, and its advance in that face's units.
// Line breaking and fitting work on these alone, so trying sizes draws nothing.
struct GlyphMetric {
    int face = 0;   // 0 primary, then the fallbacks in order
    int index = 0;  // 0: no face has it, the missing-glyph box
    int advance = 0;
};

// A rasterised glyph at one pixel size: metrics in pixels, y down from the baseline.
struct GlyphSlot {
    int face = 0;
    int index = 0;
    float advance = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int ax = 0, ay = 0;  // top-left in the atlas, rows top to bottom
};

struct Font::Impl {
    FontFace primary;
    std::vector<std::unique_ptr<FontFace>> fallbacks;
    std::unordered_map<char32_t, GlyphMetric> metrics;
    std::unordered_map<uint64_t, GlyphSlot> glyphs;

    // One byte of coverage a pixel; glyphs are placed top down (ay from the
    // top) while the texture keeps its rows bottom to top.
    int atlasW = kFirstAtlasSize, atlasH = kFirstAtlasSize;
    int penX = kPad, penY = kPad, rowH = 0;
    TextureRef atlas;
    std::vector<TextureRef> retired;   // old atlases stay alive for lists drawn this frame
    std::vector<uint8_t> glyphBitmap;  // scratch for one glyph, capacity kept
    bool resetPending = false;  // the largest atlas is full: start afresh before the next layout
    uint64_t generation = 1;

    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;       // scratch, capacity kept
    bool brokeInsideWord = false;  // the last BreakLines had to cut a word

    // The two passes of Font::Layout: break the text into `lines` (wrapping
    // at wrapWidth pixels when it is above 0) and measure them, then place
    // their glyphs in the box.
    void BreakLines(std::string_view text, int pixelSize, float wrapWidth);
    Vector2 PlaceLines(std::string_view text, int pixelSize, float lineHeight, Vector2 box,
                       TextAnchor anchor, std::vector<GlyphQuad>& out);
    // Width of text[begin, end) on one line; `last` is its last glyph (for kerning what follows).
    float Measure(std::string_view text, size_t begin, size_t end, int pixelSize,
                  const GlyphMetric*& last);
    bool Fits(std::string_view text, int pixelSize, Vector2 box, bool wrap);

    FontFace& Face(int i) { return i == 0 ? primary : *fallbacks[static_cast<size_t>(i - 1)]; }
    float Advance(const GlyphMetric& g, int pixelSize) {
        return static_cast<float>(g.advance) * Face(g.face).Scale(pixelSize);
    }

    const GlyphMetric& Metric(char32_t c);
    const GlyphSlot& Glyph(char32_t c, int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    void NewAtlas(int w, int h);
    void Grow();
    // Where atlas row y, counted from the top, starts in the texture's pixels.
    static size_t RowStart(int width, int height, int y) {
        return static_cast<size_t>(height - 1 - y) * width;
    }
    // The largest atlas is full: drop every glyph; those in use come back as needed.
    void ResetIfFull() {
        if (!resetPending) return;
        resetPending = false;
        glyphs.clear();
        std::vector<uint8_t>& pixels = atlas->EditPixels();
        std::fill(pixels.begin(), pixels.end(), 0);
        penX = penY = kPad;
        rowH = 0;
        ++generation;
    }
    template <class G>
    float Kern(const G* prev, const G& g, int pixelSize) {
        if (!prev || prev->face != g.face) return 0;
        FontFace& f = Face(g.face);
        return stbtt_GetGlyphKernAdvance(&f.info, prev->index, g.index) * f.Scale(pixelSize);
    }
};

const GlyphMetric& Font::Impl::Metric(char32_t c) {
    auto it = metrics.find(c);
    if (it != metrics.end()) return it->second;
    GlyphMetric g;
    g.index = stbtt_FindGlyphIndex(&primary.info, static_cast<int>(c));
    for (size_t i = 0; g.index == 0 && c > 0x7F && i < fallbacks.size(); ++i) {
        const int fi = stbtt_FindGlyphIndex(&fallbacks[i]->info, static_cast<int>(c));
        if (fi != 0) {
            g.face = static_cast<int>(i) + 1;
            g.index = fi;
        }
    }
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&Face(g.face).info, g.index, &g.advance, &bearing);
    return metrics.emplace(c, g).first->second;
}

const GlyphSlot& Font::Impl::Glyph(char32_t c, int pixelSize) {
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | c;
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;

    const GlyphMetric& m = Metric(c);
    GlyphSlot g;
    g.face = m.face;
    g.index = m.index;
    FontFace& face = Face(g.face);
    const float scale = face.Scale(pixelSize);
    g.advance = m.advance * scale;
    int x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, g.index, scale, scale, &g.x0, &g.y0, &x1, &y1);
    g.w = x1 - g.x0;
    g.h = y1 - g.y0;
    if (g.w > 0 && g.h > 0) {
        if (!Place(g.w, g.h, g.ax, g.ay)) {
            g.w = g.h = 0;  // no room: blank until the atlas starts afresh before the next layout
        } else {
            glyphBitmap.resize(static_cast<size_t>(g.w) * g.h);
            stbtt_MakeGlyphBitmap(&face.info, glyphBitmap.data(), g.w, g.h, g.w, scale, scale,
                                  g.index);
            std::vector<uint8_t>& pixels = atlas->EditPixels();
            for (int row = 0; row < g.h; ++row)
                std::copy_n(&glyphBitmap[static_cast<size_t>(row) * g.w], g.w,
                            &pixels[RowStart(atlasW, atlasH, g.ay + row) + g.ax]);
        }
    }
    return glyphs.emplace(key, g).first->second;
}

// Shelf packing: left to right in rows; the atlas doubles when a glyph no longer fits.
bool Font::Impl::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPad > kMaxAtlasSize || h + 2 * kPad > kMaxAtlasSize) return false;
    for (;;) {
        if (penX + w + kPad > atlasW) {
            penX = kPad;
            penY += rowH + kPad;
            rowH = 0;
        }
        if (penY + h + kPad <= atlasH && penX + w + kPad <= atlasW) break;
        if (atlasW >= kMaxAtlasSize && atlasH >= kMaxAtlasSize) {
            resetPending = true;
            return false;
        }
        Grow();
    }
    x = penX;
    y = penY;
    penX += w + kPad;
    rowH = std::max(rowH, h);
    return true;
}

void Font::Impl::NewAtlas(int w, int h) {
    if (atlas) retired.push_back(atlas);
    atlas = std::make_shared<Texture>(w, h, std::vector<uint8_t>(), TextureFormat::Alpha8);
    atlas->setName("font atlas");
    atlas->mipmaps = false;
}

void Font::Impl::Grow() {
    const int oldW = atlasW, oldH = atlasH;
    if (atlasH < atlasW)
        atlasH *= 2;
    else
        atlasW *= 2;
    TextureRef old = atlas;
    NewAtlas(atlasW, atlasH);
    const std::vector<uint8_t>& from = old->pixels();
    std::vector<uint8_t>& to = atlas->EditPixels();
    for (int row = 0; row < oldH; ++row)
        std::copy_n(&from[RowStart(oldW, oldH, row)], oldW, &to[RowStart(atlasW, atlasH, row)]);
    if (atlasW != oldW) {
        // Rows got wider: the open shelf continues on the right-hand part.
        penX = std::max(penX, kPad);
    }
    ++generation;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->NewAtlas(impl_->atlasW, impl_->atlasH);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& ttfPath) {
    return FromFiles({ttfPath});
}

std::shared_ptr<Font> Font::FromFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return nullptr;
    auto impl = std::make_unique<Impl>();
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[i];
        if (!FileExists(path.c_str())) {
            Log::Error("FONT: cannot read " + path);
            if (i == 0) return nullptr;
            continue;
        }
        auto face = std::make_unique<FontFace>();
        if (!face->Load(path)) {
            Log::Error("FONT: " + path + " is not a TrueType or OpenType font");
            if (i == 0) return nullptr;
            continue;
        }
        if (i == 0) {
            impl->primary = std::move(*face);
        } else {
            face->MatchEmOf(impl->primary);
            impl->fallbacks.push_back(std::move(face));
        }
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

std::vector<std::string> Font::DefaultFiles(bool bold) {
    std::vector<std::string> files;
    for (const char* name : bold ? kShippedBold : kShippedRegular)
        if (auto file = Resources::Find(name, {".ttf", ".otf"})) files.push_back(*file);
    if (files.size() == std::size(kShippedRegular)) return files;
    Log::Error(std::string("FONT: the game's fonts (") +
               (bold ? kShippedBold : kShippedRegular)[0] +
               ") are not in the resources; using the system's");
    files.clear();
    for (const char* p : bold ? kSystemBold : kSystemRegular)
        if (FileExists(p)) files.emplace_back(p);
    return files;
}

std::shared_ptr<Font> Font::Default() {
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried) {
        tried = true;
        font = FromFiles(DefaultFiles(false));
        if (!font) Log::Error("FONT: no font file found");
    }
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried) {
        tried = true;
        font = FromFiles(DefaultFiles(true));
    }
    return font ? font : Default();
}

int Font::CountMissingGlyphs(std::string_view utf8) {
    int missing = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        if (c >= 0x20 && impl_->Metric(c).index == 0) ++missing;
    }
    return missing;
}

bool Font::Fits(std::string_view utf8, int pixelSize, Vector2 box, bool wrap) {
    return impl_->Fits(utf8, std::clamp(pixelSize, 1, kMaxPixelSize), box, wrap);
}

int Font::FitSize(std::string_view utf8, int pixelSize, int minPixelSize, Vector2 box, bool wrap) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    minPixelSize = std::clamp(minPixelSize, 1, pixelSize);
    if (box.x <= 0 || box.y <= 0) return pixelSize;
    int size = pixelSize;
    while (size > minPixelSize && !impl_->Fits(utf8, size, box, wrap)) --size;
    return size;
}

bool Font::Impl::Fits(std::string_view text, int pixelSize, Vector2 box, bool wrap) {
    BreakLines(text, pixelSize, wrap ? box.x : 0.f);
    if (brokeInsideWord) return false;
    constexpr float kSlack = 0.5f;  // layout rounds to whole pixels
    float lineHeight =
        (primary.ascent - primary.descent + primary.lineGap) * primary.Scale(pixelSize);
    if (lineHeight * static_cast<float>(lines.size()) > box.y + kSlack) return false;
    for (const Line& line : lines)
        if (line.width > box.x + kSlack) return false;
    return true;
}

float Font::LineHeight(int pixelSize) const {
    const FontFace& f = impl_->primary;
    return (f.ascent - f.descent + f.lineGap) * f.Scale(pixelSize);
}

const TextureRef& Font::atlas() const {
    return impl_->atlas;
}
uint64_t Font::generation() const {
    return impl_->generation;
}

Vector2 Font::Layout(std::string_view text, int pixelSize, Vector2 box, TextAnchor anchor,
                     bool wrap, std::vector<GlyphQuad>& out) {
    Impl& m = *impl_;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    m.ResetIfFull();
    m.BreakLines(text, pixelSize, wrap && box.x > 0 ? box.x : 0.f);
    const size_t firstQuad = out.size();
    const uint64_t generationBefore = m.generation;
    Vector2 size = m.PlaceLines(text, pixelSize, LineHeight(pixelSize), box, anchor, out);
    if (m.generation != generationBefore) {
        // The atlas grew while new glyphs were placed: the uv of the quads
        // placed before are stale. Every glyph is in the atlas now, so the
        // second placing draws none and keeps the atlas as it is.
        out.resize(firstQuad);
        size = m.PlaceLines(text, pixelSize, LineHeight(pixelSize), box, anchor, out);
    }
    return size;
}

float Font::Impl::Measure(std::string_view text, size_t begin, size_t end, int pixelSize,
                          const GlyphMetric*& last) {
    float width = 0;
    last = nullptr;
    for (size_t k = begin; k < end;) {
        const GlyphMetric& g = Metric(DecodeUtf8(text, k));
        width += Advance(g, pixelSize) + Kern(last, g, pixelSize);
        last = &g;
    }
    return width;
}

void Font::Impl::BreakLines(std::string_view text, int pixelSize, float wrapWidth) {
    lines.clear();
    brokeInsideWord = false;
    size_t lineBegin = 0;
    float width = 0;
    size_t breakEnd = 0, breakResume = 0;  // the line's last break opportunity
    float widthAtBreak = 0;
    bool hasBreak = false;
    const GlyphMetric* prev = nullptr;
    const auto markBreak = [&](size_t end, size_t resume, float w) {
        hasBreak = true;
        breakEnd = end;
        breakResume = resume;
        widthAtBreak = w;
    };
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const char32_t c = DecodeUtf8(text, i);
        if (c == '\n') {
            lines.push_back({lineBegin, at, width});
            lineBegin = i;
            width = 0;
            hasBreak = false;
            prev = nullptr;
            continue;
        }
        const GlyphMetric& g = Metric(c);
        const float advance = Advance(g, pixelSize);
        const bool anywhere = BreaksAnywhere(c);
        if (anywhere && at > lineBegin) markBreak(at, at, width);
        float kern = Kern(prev, g, pixelSize);
        if (wrapWidth > 0 && at > lineBegin && c != ' ' && width + kern + advance > wrapWidth) {
            if (hasBreak) {
                lines.push_back({lineBegin, breakEnd, widthAtBreak});
                lineBegin = breakResume;
                // Measure again what moved down to the new line (a word at most).
                width = Measure(text, lineBegin, at, pixelSize, prev);
            } else {
                // One word wider than the box: it breaks inside (labels
                // shrink their text so that this does not happen).
                brokeInsideWord = true;
                lines.push_back({lineBegin, at, width});
                lineBegin = at;
                width = 0;
                prev = nullptr;
            }
            hasBreak = false;
            kern = Kern(prev, g, pixelSize);
        }
        if (c == ' ') markBreak(at, i, width);
        width += kern + advance;
        prev = &g;
        if (anywhere) markBreak(i, i, width);
    }
    if (lineBegin < text.size() || !lines.empty()) lines.push_back({lineBegin, text.size(), width});
}

Vector2 Font::Impl::PlaceLines(std::string_view text, int pixelSize, float lineHeight, Vector2 box,
                               TextAnchor anchor, std::vector<GlyphQuad>& out) {
    const float ascent = primary.ascent * primary.Scale(pixelSize);
    const float totalHeight = lineHeight * static_cast<float>(lines.size());
    const int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    const float top = row == 0 ? 0 : row == 1 ? (box.y - totalHeight) * 0.5f : box.y - totalHeight;
    float maxWidth = 0;
    const float invW = 1.f / atlasW, invH = 1.f / atlasH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        maxWidth = std::max(maxWidth, line.width);
        float pen = col == 0 ? 0 : col == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
        pen = std::round(pen);
        const float baseline = std::round(top + ascent + lineHeight * static_cast<float>(li));
        const GlyphSlot* p = nullptr;
        for (size_t k = line.begin; k < line.end;) {
            const GlyphSlot& g = Glyph(DecodeUtf8(text, k), pixelSize);
            pen += Kern(p, g, pixelSize);
            if (g.w > 0) {
                Rect quad{std::round(pen) + g.x0, baseline + g.y0, static_cast<float>(g.w),
                          static_cast<float>(g.h)};
                Rect uv{g.ax * invW, 1.f - (g.ay + g.h) * invH, g.w * invW, g.h * invH};
                out.push_back({quad, uv});
            }
            pen += g.advance;
            p = &g;
        }
    }
    return Vector2(maxWidth, totalHeight);
}

}  // namespace cs
