#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Log.h"

namespace cs {

namespace {

constexpr const char* kRegularPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/system/fonts/DroidSans.ttf",
};
constexpr const char* kBoldPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/system/fonts/DroidSans-Bold.ttf",
};
constexpr const char* kFallbackPaths[] = {
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/system/fonts/DroidSansFallback.ttf",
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

    bool Load(const std::string& path) {
        if (!ReadFile(path, data)) return false;
        int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        return true;
    }
    float Scale(int pixelSize) const {
        return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    }
};

// A rasterised glyph at one pixel size: metrics in pixels, y down from the baseline.
struct GlyphSlot {
    int face = 0;  // 0 primary, 1 fallback
    int index = 0;
    float advance = 0;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int ax = 0, ay = 0;  // top-left in the atlas, rows top to bottom
};

struct Font::Impl {
    FontFace primary;
    std::unique_ptr<FontFace> fallback;
    bool fallbackTried = false;
    std::unordered_map<uint64_t, GlyphSlot> glyphs;

    std::vector<uint8_t> coverage;  // atlas alpha, rows top to bottom
    int atlasW = kFirstAtlasSize, atlasH = kFirstAtlasSize;
    int penX = kPad, penY = kPad, rowH = 0;
    TextureRef atlas;
    std::vector<TextureRef> retired;  // old atlases stay alive for lists drawn this frame
    bool atlasDirty = true;
    bool resetPending = false;  // the largest atlas is full: start afresh before the next layout
    uint64_t generation = 1;

    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;  // scratch, capacity kept

    // The two passes of Font::Layout: break the text into `lines` (wrapping
    // at wrapWidth pixels when it is above 0) and measure them, then place
    // their glyphs in the box.
    void BreakLines(std::string_view text, int pixelSize, float wrapWidth);
    Vector2 PlaceLines(std::string_view text, int pixelSize, float lineHeight, Vector2 box,
                       TextAnchor anchor, std::vector<GlyphQuad>& out);
    // Width of text[begin, end) on one line; `last` is its last glyph (for kerning what follows).
    float Measure(std::string_view text, size_t begin, size_t end, int pixelSize,
                  const GlyphSlot*& last);

    FontFace& Face(int i) { return i == 0 ? primary : *fallback; }
    FontFace* Fallback() {
        if (!fallbackTried) {
            fallbackTried = true;
            for (const char* p : kFallbackPaths) {
                auto f = std::make_unique<FontFace>();
                if (FileExists(p) && f->Load(p)) {
                    fallback = std::move(f);
                    break;
                }
            }
        }
        return fallback.get();
    }

    const GlyphSlot& Glyph(char32_t c, int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    void Grow();
    void Flush();
    // The largest atlas is full: drop every glyph; those in use come back as needed.
    void ResetIfFull() {
        if (!resetPending) return;
        resetPending = false;
        glyphs.clear();
        std::fill(coverage.begin(), coverage.end(), 0);
        penX = penY = kPad;
        rowH = 0;
        ++generation;
        atlasDirty = true;
    }
    float Kern(const GlyphSlot* prev, const GlyphSlot& g, int pixelSize) {
        if (!prev || prev->face != g.face) return 0;
        FontFace& f = Face(g.face);
        return stbtt_GetGlyphKernAdvance(&f.info, prev->index, g.index) * f.Scale(pixelSize);
    }
};

const GlyphSlot& Font::Impl::Glyph(char32_t c, int pixelSize) {
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | c;
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;

    GlyphSlot g;
    g.index = stbtt_FindGlyphIndex(&primary.info, static_cast<int>(c));
    if (g.index == 0 && c > 0x7F) {
        if (FontFace* fb = Fallback()) {
            int fi = stbtt_FindGlyphIndex(&fb->info, static_cast<int>(c));
            if (fi != 0) {
                g.face = 1;
                g.index = fi;
            }
        }
    }
    FontFace& face = Face(g.face);
    const float scale = face.Scale(pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, g.index, &advance, &bearing);
    g.advance = advance * scale;
    int x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, g.index, scale, scale, &g.x0, &g.y0, &x1, &y1);
    g.w = x1 - g.x0;
    g.h = y1 - g.y0;
    if (g.w > 0 && g.h > 0) {
        if (!Place(g.w, g.h, g.ax, g.ay)) {
            g.w = g.h = 0;  // no room: blank until the atlas starts afresh before the next layout
        } else {
            stbtt_MakeGlyphBitmap(&face.info, &coverage[static_cast<size_t>(g.ay) * atlasW + g.ax],
                                  g.w, g.h, atlasW, scale, scale, g.index);
            atlasDirty = true;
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

void Font::Impl::Grow() {
    const int newW = atlasH < atlasW ? atlasW : atlasW * 2;
    const int newH = atlasH < atlasW ? atlasH * 2 : atlasH;
    std::vector<uint8_t> grown(static_cast<size_t>(newW) * newH, 0);
    for (int row = 0; row < atlasH; ++row)
        std::copy_n(&coverage[static_cast<size_t>(row) * atlasW], atlasW,
                    &grown[static_cast<size_t>(row) * newW]);
    coverage.swap(grown);
    if (newW != atlasW) {
        // Rows got wider: the open shelf continues on the right-hand part.
        penX = std::max(penX, kPad);
    }
    atlasW = newW;
    atlasH = newH;
    ++generation;
    atlasDirty = true;
}

// Copies the coverage into the RGBA texture (white, alpha = coverage), only
// after new glyphs were drawn.
void Font::Impl::Flush() {
    if (!atlasDirty) return;
    atlasDirty = false;
    std::vector<uint8_t> rgba(static_cast<size_t>(atlasW) * atlasH * 4);
    for (int row = 0; row < atlasH; ++row) {
        const uint8_t* src =
            &coverage[static_cast<size_t>(atlasH - 1 - row) * atlasW];  // texture rows go bottom up
        uint8_t* dst = &rgba[static_cast<size_t>(row) * atlasW * 4];
        for (int x = 0; x < atlasW; ++x) {
            dst[4 * x + 0] = dst[4 * x + 1] = dst[4 * x + 2] = 255;
            dst[4 * x + 3] = src[x];
        }
    }
    if (atlas && atlas->width() == atlasW && atlas->height() == atlasH) {
        atlas->SetPixels(std::move(rgba));
        return;
    }
    if (atlas) retired.push_back(atlas);
    atlas = std::make_shared<Texture>(atlasW, atlasH, std::move(rgba));
    atlas->setName("font atlas");
    atlas->mipmaps = false;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->coverage.assign(static_cast<size_t>(impl_->atlasW) * impl_->atlasH, 0);
    impl_->Flush();
}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& ttfPath) {
    auto impl = std::make_unique<Impl>();
    if (!FileExists(ttfPath.c_str())) {
        Log::Error("FONT: cannot read " + ttfPath);
        return nullptr;
    }
    if (!impl->primary.Load(ttfPath)) {
        Log::Error("FONT: " + ttfPath + " is not a TrueType font");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

namespace {
template <size_t N>
std::shared_ptr<Font> FirstFont(const char* const (&paths)[N]) {
    for (const char* p : paths)
        if (FileExists(p)) return Font::FromFile(p);
    return nullptr;
}
}  // namespace

std::shared_ptr<Font> Font::Default() {
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried) {
        tried = true;
        font = FirstFont(kRegularPaths);
        if (!font)
            Log::Error(std::string("FONT: no font file found (looked for ") + kRegularPaths[0] +
                       ")");
    }
    return font;
}

std::shared_ptr<Font> Font::DefaultBold() {
    static bool tried = false;
    static std::shared_ptr<Font> font;
    if (!tried) {
        tried = true;
        font = FirstFont(kBoldPaths);
    }
    return font ? font : Default();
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
    const Vector2 size = m.PlaceLines(text, pixelSize, LineHeight(pixelSize), box, anchor, out);
    m.Flush();
    return size;
}

float Font::Impl::Measure(std::string_view text, size_t begin, size_t end, int pixelSize,
                          const GlyphSlot*& last) {
    float width = 0;
    last = nullptr;
    for (size_t k = begin; k < end;) {
        const GlyphSlot& g = Glyph(DecodeUtf8(text, k), pixelSize);
        width += g.advance + Kern(last, g, pixelSize);
        last = &g;
    }
    return width;
}

void Font::Impl::BreakLines(std::string_view text, int pixelSize, float wrapWidth) {
    lines.clear();
    size_t lineBegin = 0;
    float width = 0;
    size_t breakEnd = 0, breakResume = 0;  // the line's last break opportunity
    float widthAtBreak = 0;
    bool hasBreak = false;
    const GlyphSlot* prev = nullptr;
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
        const GlyphSlot& g = Glyph(c, pixelSize);
        const bool anywhere = BreaksAnywhere(c);
        if (anywhere && at > lineBegin) markBreak(at, at, width);
        float kern = Kern(prev, g, pixelSize);
        if (wrapWidth > 0 && at > lineBegin && c != ' ' && width + kern + g.advance > wrapWidth) {
            if (hasBreak) {
                lines.push_back({lineBegin, breakEnd, widthAtBreak});
                lineBegin = breakResume;
                // Measure again what moved down to the new line (a word at most).
                width = Measure(text, lineBegin, at, pixelSize, prev);
            } else {
                // One word wider than the box: it breaks inside.
                lines.push_back({lineBegin, at, width});
                lineBegin = at;
                width = 0;
                prev = nullptr;
            }
            hasBreak = false;
            kern = Kern(prev, g, pixelSize);
        }
        if (c == ' ') markBreak(at, i, width);
        width += kern + g.advance;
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
