#pragma once
// The renderer's side of RenderQuality: the choice made at start (logged in
// one line), the scaled target of the 3D pass, the shadow map's size, and,
// for an automatic choice, the 3D pass's share kept to a CPU budget per frame
// (SceneScaleControl, fed the process's CPU time of each drawn frame) and a
// watch on the time between drawn frames that steps the quality down once
// frames stay slow at the lowest share.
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
    // The share to draw the 3D pass at this frame.
    float sceneScale(int width, int height);
    RenderScale& target() { return target_; }

    // CPU time a frame may take, all threads, seconds. Mesa's llvmpipe
    // draws a level at 1280x720 and medium quality in about 26 core-ms, so
    // there the share steps down only when the machine is busier than that;
    // a larger window pays its pixels for the stretch and the screen layers
    // and draws its 3D pass smaller to keep to it.
    static constexpr double kFrameBudget = 0.030;

private:
    // Starts following frame costs for this size (an automatic scaled choice only).
    void StartControl(int width, int height);
    QualityChoice choice_;
    SlowFrameWatch watch_;
    SceneScaleControl control_;
    bool software_ = false;
    bool controlling_ = false;
    int controlWidth_ = 0, controlHeight_ = 0;
    double lastCpu_ = 0;
    RenderScale target_;
    std::chrono::steady_clock::time_point last_;
    bool haveLast_ = false;
};

}  // namespace cs
