/*
 * Redirects scene drawing into an offscreen framebuffer when the scale is below 1, then blits the
 * result to framebuffer 0. BeginScene chooses the destination and has Make rebuild the target when
 * its size differs; ToTarget converts rectangles for that choice, and EndScene does the blit. Each
 * frame needs them in that order, with active_ carrying the choice between them. The GL objects
 * belong to this instance, so the context must still be current when it is destroyed.
 */
#include "platform/gl/RenderScale.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace cs {

RenderScale::~RenderScale() {
    Release();
}

void RenderScale::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a repeated call harmless, and the zero size makes the next scaled
    // BeginScene build a new target.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderScale::Make(int width, int height) {
    Release();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and only level 0 is allocated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("GL: scaled scene target incomplete; drawing the scene at full size");
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderScale::BeginScene(float scale, int windowWidth, int windowHeight) {
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    scale_ = scale;
    // Half of 1281 x 721 rounds to 641 x 361; the floor of 1 keeps a tiny window from asking for
    // an empty texture.
    const int w = std::max(1, static_cast<int>(std::lround(scale * windowWidth)));
    const int h = std::max(1, static_cast<int>(std::lround(scale * windowHeight)));
    // Rounding can give back the window's own size (0.999 of 400 x 300), where a target would gain
    // nothing.
    active_ = !failed_ && scale < 1.f && (w != windowWidth || h != windowHeight);
    drewScaled_ = false;
    if (active_ && (w != width_ || h != height_) && !Make(w, h)) {
        // Never cleared, so a failed size is not retried every frame.
        failed_ = true;
        active_ = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, active_ ? fbo_ : 0);
    glViewport(0, 0, active_ ? width_ : windowWidth, active_ ? height_ : windowHeight);
}

Rect RenderScale::ToTarget(const Rect& px) const {
    if (!active_) return px;
    // Uses the rounded sizes, not scale_, so a full-window rectangle covers the target exactly.
    const float sx = static_cast<float>(width_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(height_) / static_cast<float>(windowHeight_);
    return {px.x * sx, px.y * sy, px.width * sx, px.height * sy};
}

void RenderScale::EndScene(bool depthNext) {
    if (active_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The scissor test also clips blits, so one left on would crop the stretched picture.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (depthNext) {
            // glClear obeys the depth mask; with writes off it would clear nothing.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        active_ = false;
        drewScaled_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace cs
