#include "platform/gl/GlQuality.h"

#include "platform/core/Log.h"
#include "platform/gl/GlShadowMap.h"

namespace cs {

void GlQuality::Choose(QualitySetting setting, const std::string& glRenderer, int width,
                       int height) {
    choice_ = ChooseQuality(setting, glRenderer);
    std::string why = "set by the player";
    // "llvmpipe (LLVM 15.0.6, 256 bits)": the name without its details.
    const std::string name = glRenderer.substr(0, glRenderer.find(" ("));
    if (choice_.automatic)
        why = (IsSoftwareRenderer(glRenderer) ? "software renderer " : "renderer ") + name;
    Log::Info(DescribeQuality(choice_, why, width, height));
}

bool GlQuality::ApplyShadows(GlShadowMap& shadowMap) const {
    shadowMap.Resize(choice_.shadowMapSize);
    return choice_.shadowMapSize > 0;
}

bool GlQuality::FrameDrawn(int width, int height) {
    const auto now = std::chrono::steady_clock::now();
    const bool measured = haveLast_;
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    haveLast_ = true;
    if (!choice_.automatic || choice_.level == QualitySetting::Low || !measured) return false;
    if (!watch_.Observe(seconds)) return false;
    const QualitySetting was = choice_.level;
    choice_ = StepDown(choice_);
    Log::Info(
        DescribeQuality(choice_, std::string("frames slow at ") + QualityName(was), width, height));
    return true;
}

}  // namespace cs
