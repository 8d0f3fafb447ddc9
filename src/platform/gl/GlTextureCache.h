#pragma once
// Textures on the GPU (sRGB, so shaders read linear colour; one-channel
// atlases read as white with that alpha), uploaded on first use and again
// when the texture's version changes; a picture from a file then lets its
// CPU copy go. Wrapping and filtering come from sampler objects, so one
// picture can repeat on the ground and clamp on a sprite.
#include <epoxy/gl.h>

#include <vector>

#include "platform/render/Texture.h"

namespace cs {

enum class SamplerKind { Repeat, Clamp };

class GlTextureCache {
public:
    ~GlTextureCache();
    // `anisotropy` 1 turns anisotropic filtering off (software renderers).
    void Init(float anisotropy);
    // Binds `t` (white when null) to a texture unit with a sampler.
    void Bind(Texture* t, GLuint unit, SamplerKind kind);
    void Release();
    // Pictures sent to the GPU for the first time so far (a changed one sent again is not counted).
    long long firstUploads() const { return firstUploads_; }

private:
    struct Slot {
        GLuint name = 0;
        const Texture* owner = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    GLuint Get(Texture& t);
    std::vector<Slot> slots_;
    GLuint samplers_[4] = {};  // repeat/clamp x linear/point
    TextureRef white_;
    long long firstUploads_ = 0;
};

}  // namespace cs
