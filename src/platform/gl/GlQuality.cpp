#include "platform/gl/GlQuality.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/gl/GlShadowMap.h"
#include "platform/io/ProcessClock.h"

namespace cs {

void GlQuality::Choose(QualitySetting setting, const std::string& glRenderer, int width,
                       int height) {
    choice_ = ChooseQuality(setting, glRenderer);
    software_ = IsSoftwareRenderer(glRenderer);
    std::string why = "set by the player";
    // "llvmpipe (LLVM 15.0.6, 256 bits)": the name without its details.
    const std::string name = glRenderer.substr(0, glRenderer.find(" ("));
    if (choice_.automatic)
        why = (IsSoftwareRenderer(glRenderer) ? "software renderer " : "renderer ") + name;
    Log::Info(DescribeQuality(choice_, why, width, height));
    StartControl(width, height);
}

void GlQuality::StartControl(int width, int height) {
    controlWidth_ = width;
    controlHeight_ = height;
    // What a GPU draws costs the process little CPU, and the browser's CPU
    // clock says nothing of what WebGL costs: only a software renderer's
    // share follows it.
#ifdef __EMSCRIPTEN__
    controlling_ = false;
#else
    controlling_ = software_ && choice_.automatic && choice_.pixelBudget > 0;
#endif
    if (!controlling_) return;
    // Never fewer pixels than the lowest quality draws.
    QualityChoice low = choice_;
    low.pixelBudget =
        std::min(choice_.pixelBudget, ChooseQuality(QualitySetting::Low, "").pixelBudget);
    // Never more than the quality's own share: that is what it was chosen to
    // hold 60 fps at, and more would only cost more.
    const float own = SceneScale(choice_, width, height);
    control_.Start(own, SceneScale(low, width, height), own, kFrameBudget);
}

float GlQuality::sceneScale(int width, int height) {
    if (!controlling_) return SceneScale(choice_, width, height);
    if (width != controlWidth_ || height != controlHeight_) StartControl(width, height);
    return control_.scale();
}

bool GlQuality::ApplyShadows(GlShadowMap& shadowMap) const {
    shadowMap.Resize(choice_.shadowMapSize);
    return choice_.shadowMapSize > 0;
}

bool GlQuality::FrameDrawn(int width, int height) {
    const auto now = std::chrono::steady_clock::now();
    const double cpu = ProcessClock::CpuSeconds();
    const bool measured = haveLast_;
    const double seconds = std::chrono::duration<double>(now - last_).count();
    const double cpuSeconds = cpu - lastCpu_;
    last_ = now;
    lastCpu_ = cpu;
    haveLast_ = true;
    if (!choice_.automatic || !measured) return false;
    if (controlling_ && cpu >= 0 && width == controlWidth_ && height == controlHeight_ &&
        control_.Observe(cpuSeconds)) {
        char line[128];
        std::snprintf(line, sizeof line, "RENDER: scale %.2f (frames cost %.1f core-ms)",
                      static_cast<double>(control_.scale()), control_.lastCost() * 1000.0);
        Log::Info(line);
    }
    // The quality steps down only once the share can drop no further.
    const bool slow = watch_.Observe(seconds);
    if (choice_.level == QualitySetting::Low || !slow) return false;
    if (controlling_ && !control_.atFloor()) return false;
    const QualitySetting was = choice_.level;
    choice_ = StepDown(choice_);
    Log::Info(
        DescribeQuality(choice_, std::string("frames slow at ") + QualityName(was), width, height));
    StartControl(width, height);
    return true;
}

}  // namespace cs
