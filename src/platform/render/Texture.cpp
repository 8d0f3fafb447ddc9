#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Mesh.h"

namespace cs {
namespace {

// Cached by resource path; a missing picture is remembered too, so it is
// reported once and not looked for on every request. The picture caches are
// process-wide on purpose: it is content shared by every scene and engine and
// holds no scene objects, so engines cannot see each other's objects through it.
std::unordered_map<std::string, TextureRef>& TextureCache() {
    static std::unordered_map<std::string, TextureRef> cache;
    return cache;
}

std::unordered_map<std::string, SpriteRef>& SpriteCache() {
    static std::unordered_map<std::string, SpriteRef> cache;
    return cache;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

long long g_fileReads = 0;

// A PNG file as RGBA8 rows bottom to top (stb gives them top to bottom);
// false, with the reason in `error`, when it cannot be read.
bool ReadPng(const std::string& fileName, int& w, int& h, std::vector<uint8_t>& out,
             std::string& error) {
    ++g_fileReads;
    int channels = 0;
    stbi_uc* data = stbi_load(fileName.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason();
        return false;
    }
    const size_t row = static_cast<size_t>(w) * 4;
    out.resize(row * h);
    for (int y = 0; y < h; ++y) std::copy_n(data + row * (h - 1 - y), row, out.data() + row * y);
    stbi_image_free(data);
    return true;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, TextureFormat format)
    : width_(width), height_(height), format_(format), pixels_(std::move(pixels)) {
    pixels_.resize(
        static_cast<size_t>(std::max(width_, 0)) * std::max(height_, 0) * bytesPerPixel(), 0);
    version_ = NextGpuVersion();
}

TextureRef Texture::Load(const std::string& resourcePath) {
    auto& cache = TextureCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    TextureRef t;
    if (auto file = Resources::Find(resourcePath, {".png"})) {
        t = FromFile(*file);
        if (t) t->setName(resourcePath);
    } else {
        Log::Error("TEXTURE: " + resourcePath + ": not found");
    }
    cache.emplace(resourcePath, t);
    return t;
}

TextureRef Texture::FromFile(const std::string& fileName) {
    // Only the size now: the pixels are read when first needed (drawn or
    // read), so a scene's pictures never sit decoded all at once and those
    // it never shows are never decoded.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(fileName.c_str(), &w, &h, &channels)) {
        Log::Error("TEXTURE: " + fileName + ": cannot read (" + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto t = std::make_shared<Texture>(0, 0, std::vector<uint8_t>());
    t->width_ = w;
    t->height_ = h;
    t->setName(fileName);
    t->file_ = fileName;
    t->onlyInFile_ = true;
    return t;
}

long long Texture::fileReads() {
    return g_fileReads;
}

TextureRef Texture::Solid(Color c) {
    static std::unordered_map<uint32_t, TextureRef> cache;
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    const uint32_t key = px[0] | px[1] << 8 | px[2] << 16 | static_cast<uint32_t>(px[3]) << 24;
    auto& t = cache[key];
    if (!t) {
        t = std::make_shared<Texture>(1, 1, std::vector<uint8_t>(px, px + 4));
        t->filter = TextureFilter::Point;
        t->mipmaps = false;
        t->setName("solid");
    }
    return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!onlyInFile_) return pixels_;
    onlyInFile_ = false;
    int w = 0, h = 0;
    std::string error;
    if (!ReadPng(file_, w, h, pixels_, error) || w != width_ || h != height_) {
        Log::Error("TEXTURE: " + file_ + ": cannot read (" +
                   (error.empty() ? "its size changed" : error) + ")");
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    }
    return pixels_;
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ <= 0 || height_ <= 0) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t at = static_cast<size_t>(y) * width_ + x;
    if (format_ == TextureFormat::Alpha8) return {1, 1, 1, pixels()[at] / 255.f};
    const uint8_t* p = &pixels()[at * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    const size_t need = static_cast<size_t>(width_) * height_ * bytesPerPixel();
    if (pixels.size() != need) {
        Log::Error("TEXTURE: " + name_ + ": SetPixels given " + std::to_string(pixels.size()) +
                   " bytes, expected " + std::to_string(need));
        return;
    }
    pixels_ = std::move(pixels);
    onlyInFile_ = false;
    file_.clear();  // changed in code: the file no longer gives these pixels back
    version_ = NextGpuVersion();
}

std::vector<uint8_t>& Texture::EditPixels() {
    pixels();
    file_.clear();
    version_ = NextGpuVersion();
    return pixels_;
}

bool Texture::ReleasePixels() {
    if (onlyInFile_ || file_.empty()) return onlyInFile_;
    std::vector<uint8_t>().swap(pixels_);
    onlyInFile_ = true;
    return true;
}

std::shared_ptr<Sprite> Sprite::FromTexture(const TextureRef& t, float pixelsPerUnit) {
    if (!t) return nullptr;
    return Create(t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                  {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
    auto& cache = SpriteCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    SpriteRef s = FromTexture(Texture::Load(resourcePath));
    if (s) s->name = resourcePath;
    cache.emplace(resourcePath, s);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(const TextureRef& t, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->name = t ? t->name() : std::string();
    return s;
}

}  // namespace cs
