#pragma once
// The sun's depth map: a square depth texture compared in the lit shader
// (the compare filters 2x2 texels per tap), fitted each frame around the
// part of the camera's view that gets shadows. The texture is made on the
// first frame that casts shadows, so a screen without them never holds one
// (4 MiB of RAM at 1024 texels under a software renderer).
#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace cs {

class Camera;

class GlShadowMap {
public:
    ~GlShadowMap();
    // The size the map will have, in texels a side; frees the old texture.
    void Resize(int size);
    // Makes the texture if it does not exist yet; false when the GL cannot
    // draw into it (logged once, and the map's size drops to 0).
    bool Allocate();
    void Release();
    int size() const { return size_; }
    bool allocated() const { return depth_ != 0; }
    GLuint framebuffer() const { return fbo_; }
    GLuint texture() const { return depth_; }
    // What the lit shader's shadow sampler is bound to: the map, else a 1x1
    // depth texture that reads as lit. A shadow sampler must always see a
    // depth texture with comparison on; WebGL refuses to draw otherwise.
    GLuint sampledTexture();

    // Light view-projection covering the camera's view out to `distance`
    // along the light's direction; snapped to whole texels so shadows do not
    // shimmer as the camera moves.
    Matrix4 Fit(const Camera& camera, Vector3 lightDirection, float distance) const;

private:
    int size_ = 0;
    GLuint fbo_ = 0, depth_ = 0;
    GLuint empty_ = 0;
};

}  // namespace cs
