#pragma once
// A picture: pixels on the CPU, uploaded to the GPU by the GL backend when
// first drawn or after a change. A picture from a file is decoded when its
// pixels are first needed (its first draw, GetPixel), lets them go once
// the GPU has them and reads the file again if they are asked for once
// more (a new GL context, a read-back); pictures made in code and glyph
// atlases, which change after they are drawn, keep theirs. Shared through
// TextureRef; loaded once per resource path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace cs {

class Texture;
using TextureRef = std::shared_ptr<Texture>;

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };
// Rgba8: sRGB colour and alpha, four bytes a pixel. Alpha8: one byte a
// pixel, drawn as white with that alpha (glyph atlases).
enum class TextureFormat { Rgba8, Alpha8 };

class Texture {
public:
    // `pixels` rows bottom to top; padded with zeros or cut to the size.
    Texture(int width, int height, std::vector<uint8_t> pixels,
            TextureFormat format = TextureFormat::Rgba8);

    // A PNG resource by path without extension ("ui/button"); cached; nullptr
    // (and one error line) when missing or unreadable.
    static TextureRef Load(const std::string& resourcePath);
    static TextureRef FromFile(const std::string& fileName);
    static TextureRef Solid(Color c);  // 1x1

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    // Rows bottom to top; decoded from the file when they are only there.
    const std::vector<uint8_t>& pixels() const;
    Color GetPixel(int x, int y) const;  // y from the bottom row; Alpha8 reads white
    // Replace the pixels; the GPU copy is refreshed before the next draw.
    void SetPixels(std::vector<uint8_t> pixels);
    // The pixels to change in place (glyphs drawn into an atlas); the GPU
    // copy is refreshed before the next draw.
    std::vector<uint8_t>& EditPixels();

    // For the GL backend, once its copy is made: lets the CPU copy go when
    // the file can give it back. True when it went.
    bool ReleasePixels();
    // False while the pixels are only in the file (not yet needed, or released).
    bool pixelsOnCpu() const { return !onlyInFile_; }
    // How many times pictures were decoded from their files, for tests.
    static long long fileReads();
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = true;

    // GL backend bookkeeping.
    uint32_t gpuId = 0;
    uint64_t version() const { return version_; }

private:
    int width_, height_;
    TextureFormat format_;
    mutable std::vector<uint8_t> pixels_;  // rows bottom to top; empty while only in the file
    mutable bool onlyInFile_ = false;      // not decoded yet, or let go after the upload
    std::string file_;  // the file the pixels came from; none for pictures made in code
    std::string name_;
    uint64_t version_ = 1;
};

// A rectangle of a texture with a pivot, as world sprites and UI images use it.
struct Sprite {
    TextureRef texture;
    Rect rect;                  // pixels of the texture, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};  // 0 ... 1 within rect
    float pixelsPerUnit = 100.f;
    std::string name;
    // The whole texture as a sprite.
    static std::shared_ptr<Sprite> FromTexture(const TextureRef& t, float pixelsPerUnit = 100.f);
    // A resource picture as a sprite (cached by path); nullptr when missing.
    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
    static std::shared_ptr<Sprite> Create(const TextureRef& t, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.f);
    Vector2 sizeInUnits() const { return Vector2(rect.width, rect.height) / pixelsPerUnit; }
};
using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace cs
