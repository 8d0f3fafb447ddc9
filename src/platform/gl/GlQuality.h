#pragma once
// The renderer's side of RenderQuality: the choice made at start (logged in
// one line), the scaled target of the 3D pass, the shadow map's size, and,
// for an automatic choice, a watch on the time between drawn frames that
// steps the quality down once frames stay slow.
#include <chrono>
#include <string>

#include "platform/gl/RenderScale.h"
#include "platform/render/RenderQuality.h"

namespace cs {

class GlShadowMap;

class GlQuality {
public:
    // Picks and logs the quality for this renderer and window size.
    void Choose(QualitySetting setting, const std::string& glRenderer, int width, int height);
    // Sizes the shadow map as the choice asks (made on first use); false
    // when the choice has no shadows.
    bool ApplyShadows(GlShadowMap& shadowMap) const;
    // Each frame that is drawn: true when the choice just stepped down (the
    // shadow map needs ApplyShadows again).
    bool FrameDrawn(int width, int height);
    // A frame that shows nothing new breaks the run of drawn frames.
    void FrameSkipped() { haveLast_ = false; }

    const QualityChoice& choice() const { return choice_; }
    float sceneScale(int width, int height) const { return SceneScale(choice_, width, height); }
    RenderScale& target() { return target_; }

private:
    QualityChoice choice_;
    SlowFrameWatch watch_;
    RenderScale target_;
    std::chrono::steady_clock::time_point last_;
    bool haveLast_ = false;
};

}  // namespace cs
