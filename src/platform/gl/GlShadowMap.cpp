#include "platform/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace cs {

// Casters this far behind the fitted volume (towards the sun) still cast.
constexpr float kCasterReach = 50.f;

GlShadowMap::~GlShadowMap() {
    Release();
    if (empty_) glDeleteTextures(1, &empty_);
}

GLuint GlShadowMap::sampledTexture() {
    if (depth_) return depth_;
    if (!empty_) {
        glGenTextures(1, &empty_);
        glBindTexture(GL_TEXTURE_2D, empty_);
        const GLushort farthest = 0xffff;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, &farthest);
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

bool GlShadowMap::Allocate() {
    if (depth_) return true;
    if (size_ <= 0) return false;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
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
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("GL: shadow map framebuffer incomplete; shadows off");
        Release();
        size_ = 0;
    }
    return ok;
}

void GlShadowMap::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
}

Matrix4 GlShadowMap::Fit(const Camera& camera, Vector3 lightDirection, float distance) const {
    const float far = std::min(camera.farClipPlane, std::max(distance, camera.nearClipPlane + 1.f));
    // A sphere around the slice of the view near ... far: its size does not
    // change as the camera turns, which keeps texels steady.
    Vector3 corners[8];
    int k = 0;
    for (float z : {camera.nearClipPlane, far})
        for (float y : {0.f, 1.f})
            for (float x : {0.f, 1.f}) corners[k++] = camera.ViewportToWorldPoint({x, y, z});
    Vector3 center(0);
    for (const Vector3& c : corners) center += c / 8.f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius);

    const Quaternion rot = math::LookRotation(
        glm::normalize(lightDirection),
        std::fabs(lightDirection.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
    const Matrix4 lightToWorld = glm::mat4_cast(rot);
    Matrix4 view = glm::transpose(lightToWorld);  // rotation only: inverse is transpose
    // Snap the centre to whole texels in the light's plane.
    Vector3 c = Vector3(view * Vector4(center, 1.f));
    const float texel = 2.f * radius / static_cast<float>(std::max(size_, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    const Matrix4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                         c.z - radius - kCasterReach, c.z + radius);
    return proj * view;
}

}  // namespace cs
