#include "platform/gl/GlTextureCache.h"

#include <vector>

namespace cs {

GlTextureCache::~GlTextureCache() {
    Release();
}

void GlTextureCache::Init(float anisotropy) {
    white_ = Texture::Solid(Color(1, 1, 1, 1));
    glGenSamplers(4, samplers_);
    for (int i = 0; i < 4; ++i) {
        const bool repeat = i < 2, linear = i % 2 == 0;
        GLuint s = samplers_[i];
        GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER,
                            linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        if (linear && anisotropy > 1.f)
            glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
}

void GlTextureCache::Release() {
    for (Slot& s : slots_)
        if (s.name) glDeleteTextures(1, &s.name);
    slots_.clear();
    if (samplers_[0]) glDeleteSamplers(4, samplers_);
    for (GLuint& s : samplers_) s = 0;
}

GLuint GlTextureCache::Get(Texture& t) {
    uint32_t id = t.gpuId;
    if (id == 0 || id > slots_.size() || slots_[id - 1].owner != &t) {
        slots_.emplace_back();
        id = static_cast<uint32_t>(slots_.size());
        t.gpuId = id;
    }
    Slot& s = slots_[id - 1];
    if (s.owner == &t && s.version == t.version()) return s.name;
    if (s.owner != &t) ++firstUploads_;
    if (!s.name) glGenTextures(1, &s.name);
    glBindTexture(GL_TEXTURE_2D, s.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = t.format() == TextureFormat::Alpha8;
#ifdef __EMSCRIPTEN__
    // WebGL 2 has no texture swizzle: one channel goes up as luminance 255
    // with that alpha, which reads as white with that alpha all the same.
    // The buffer is kept, so growing glyph atlases allocate nothing.
    const GLenum layout = alpha ? GL_LUMINANCE_ALPHA : GL_RGBA;
    const GLint inside = alpha ? GL_LUMINANCE_ALPHA : GL_SRGB8_ALPHA8;
    const uint8_t* pixels = t.pixels().data();
    if (alpha) {
        static std::vector<uint8_t> expanded;
        const size_t n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
        expanded.resize(2 * n);
        for (size_t i = 0; i < n; ++i) {
            expanded[2 * i] = 255;
            expanded[2 * i + 1] = pixels[i];
        }
        pixels = expanded.data();
    }
    if (s.owner == &t && s.width == t.width() && s.height == t.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), layout, GL_UNSIGNED_BYTE,
                        pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, inside, t.width(), t.height(), 0, layout, GL_UNSIGNED_BYTE,
                     pixels);
    }
#else
    const GLenum layout = alpha ? GL_RED : GL_RGBA;
    // Rows are stored bottom to top, which is what GL expects.
    if (s.owner == &t && s.width == t.width() && s.height == t.height()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), layout, GL_UNSIGNED_BYTE,
                        t.pixels().data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_SRGB8_ALPHA8, t.width(), t.height(), 0,
                     layout, GL_UNSIGNED_BYTE, t.pixels().data());
        // One channel read as white with that alpha, so every shader that
        // draws pictures draws glyphs too.
        const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN,
                                  alpha ? GL_ONE : GL_BLUE, alpha ? GL_RED : GL_ALPHA};
        const GLenum channel[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B,
                                   GL_TEXTURE_SWIZZLE_A};
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, channel[i], swizzle[i]);
    }
#endif
    // Without mipmaps only level 0 exists, so mipmapped samplers stay complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t.mipmaps ? 1000 : 0);
    if (t.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    t.ReleasePixels();  // only a picture its file can give back lets them go
    s.owner = &t;
    s.version = t.version();
    s.width = t.width();
    s.height = t.height();
    return s.name;
}

void GlTextureCache::Bind(Texture* t, GLuint unit, SamplerKind kind) {
    Texture& tex = t && t->width() > 0 && t->height() > 0 ? *t : *white_;
    // A first upload binds the texture: on this unit, never over the shadow
    // map on another.
    glActiveTexture(GL_TEXTURE0 + unit);
    GLuint name = Get(tex);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool point = tex.filter == TextureFilter::Point;
    glBindSampler(unit, samplers_[(kind == SamplerKind::Repeat ? 0 : 2) + (point ? 1 : 0)]);
}

}  // namespace cs
