#pragma once
// The sun's depth maps: square depth textures compared in the lit shader
// (the compare filters 2x2 texels per tap), both fitted to one ShadowRegion.
// The still map holds what stands still and is drawn again only when that
// or the region changes; the moving map is a copy of it each frame with the
// moving casters drawn over it. The shader reads the moving map, or the
// still one straight when nothing in the region moves. The textures are made
// on the first frame that casts shadows (the moving one on the first frame
// with a moving caster), so a screen without them never holds one (2 MiB of
// RAM each at 1024 texels).
#include <epoxy/gl.h>

namespace cs {

class GlShadowMap {
public:
    ~GlShadowMap();
    // The size the maps will have, in texels a side; frees the old textures.
    void Resize(int size);
    // Makes the still map if it does not exist yet; false when the GL cannot
    // draw into it (logged once, and the size drops to 0).
    bool Allocate();
    void Release();
    int size() const { return size_; }
    bool allocated() const { return still_.depth != 0; }
    // Binds the still map for drawing, cleared.
    void BeginStill();
    // Binds the moving map for drawing, holding a copy of the still map;
    // false (the still map bound instead, as it was) when it cannot be made.
    bool BeginMoving();
    // What the lit shader's shadow sampler is bound to: the map last drawn
    // or chosen by UseStill, else a 1x1 depth texture that reads as lit. A
    // shadow sampler must always see a depth texture with comparison on;
    // WebGL refuses to draw otherwise.
    GLuint sampledTexture();
    // The shader reads the still map as it is (nothing in the region moves).
    void UseStill() { sampled_ = still_.depth; }

private:
    struct Layer {
        GLuint fbo = 0, depth = 0;
    };
    bool Make(Layer& layer);
    static void Free(Layer& layer);
    int size_ = 0;
    Layer still_, moving_;
    GLuint sampled_ = 0;
    GLuint empty_ = 0;
    bool movingFailed_ = false;
};

}  // namespace cs
