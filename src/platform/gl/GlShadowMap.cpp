/*
 * Creates the still and moving depth maps on demand and binds them for the shadow pass. Resize
 * sets the size, and Allocate must have succeeded before BeginStill or BeginMoving draws. Each of
 * those also records its map in sampled_, which is what sampledTexture later hands to the lit
 * shader. Both leave their framebuffer and viewport set, so the caller has to restore its own
 * before drawing the scene.
 */
#include "platform/gl/GlShadowMap.h"

#include "platform/core/Log.h"

namespace cs {

// Deletes GL objects, so the context must still be current. empty_ is freed here and not in
// Release, since it does not depend on the map size.
GlShadowMap::~GlShadowMap() {
    Release();
    if (empty_) glDeleteTextures(1, &empty_);
}

// Creating the fallback binds it to whichever texture unit is active, so select the unit first.
GLuint GlShadowMap::sampledTexture() {
    if (sampled_) return sampled_;
    if (!empty_) {
        glGenTextures(1, &empty_);
        glBindTexture(GL_TEXTURE_2D, empty_);
        // 0xffff is depth 1.0, and with the LEQUAL compare every reference up to 1.0 passes, which
        // reads as lit.
        const GLushort farthest = 0xffff;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, &farthest);
        // The default minifying filter expects mipmaps; with only level 0 the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return empty_;
}

void GlShadowMap::Resize(int size) {
    Release();
    size_ = size;
}

// On failure the layer is back to zeros, so a non-zero depth name means a usable map.
bool GlShadowMap::Make(Layer& layer) {
    glGenTextures(1, &layer.depth);
    glBindTexture(GL_TEXTURE_2D, layer.depth);
    // 16 bits: a depth step of 1/65536 of the light's range is far below
    // the lit shader's bias (0.0004), and the map takes half the memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &layer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.depth, 0);
    // There is no colour attachment, so colour drawing and reading are switched off; desktop GL
    // can otherwise report the framebuffer incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) Free(layer);
    return ok;
}

bool GlShadowMap::Allocate() {
    if (still_.depth) return true;
    if (size_ <= 0) return false;
    if (!Make(still_)) {
        Log::Error("GL: shadow map framebuffer incomplete; shadows off");
        // With size 0, later calls stop at the check above, without retrying or logging again,
        // until Resize sets a new size.
        size_ = 0;
        return false;
    }
    return true;
}

void GlShadowMap::BeginStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glViewport(0, 0, size_, size_);
    // glClear obeys both the scissor box and the depth mask, so leftover state could leave old
    // depths in the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    sampled_ = still_.depth;
}

bool GlShadowMap::BeginMoving() {
    // movingFailed_ limits this to one attempt and one log line until Release resets it.
    if (!moving_.depth && !movingFailed_ && !Make(moving_)) {
        Log::Error(
            "GL: moving shadow map framebuffer incomplete; drawing movers into the still one");
        movingFailed_ = true;
    }
    if (!moving_.depth) {
        // The still map takes the movers too; it is drawn again next frame.
        glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
        glViewport(0, 0, size_, size_);
        sampled_ = still_.depth;
        return false;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, moving_.fbo);
    // The scissor box would also clip the blit. Depth can only be copied with GL_NEAREST and
    // between equal formats, which holds because Make builds both layers.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, moving_.fbo);
    glViewport(0, 0, size_, size_);
    sampled_ = moving_.depth;
    return true;
}

void GlShadowMap::Free(Layer& layer) {
    if (layer.fbo) glDeleteFramebuffers(1, &layer.fbo);
    if (layer.depth) glDeleteTextures(1, &layer.depth);
    layer = {};
}

void GlShadowMap::Release() {
    Free(still_);
    Free(moving_);
    sampled_ = 0;
    movingFailed_ = false;
}

}  // namespace cs
