#pragma once
// A picture: RGBA8 pixels kept on the CPU (so headless runs and tests can
// read them) and uploaded to the GPU by the GL backend when first drawn or
// after a change. Shared through TextureRef; loaded once per resource path.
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

class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);

    // A PNG resource by path without extension ("ui/button"); cached; nullptr
    // (and one error line) when missing or unreadable.
    static TextureRef Load(const std::string& resourcePath);
    static TextureRef FromFile(const std::string& fileName);
    static TextureRef Solid(Color c);  // 1x1

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;  // y from the bottom row
    // Replace the pixels; the GPU copy is refreshed before the next draw.
    void SetPixels(std::vector<uint8_t> rgba);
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
    std::vector<uint8_t> pixels_;  // rows bottom to top, RGBA8, sRGB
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
