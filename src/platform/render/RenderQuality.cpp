#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cs {
namespace {

// Mesa's llvmpipe on 8 cores with a 1024 shadow map draws a level in about
// 7 ms plus 10 ms per million pixels (bench_render: 104 fps at 640x360, 64 at
// 1280x720, 36 at 1920x1080). Medium keeps the 3D pass to 1024x576 pixels, a
// frame of about 13 ms, which leaves room for the UI and a hitch under
// 16.7 ms; low to 768x432 and no shadows, for a slower machine.
constexpr long long kMediumBudget = 1024LL * 576;
constexpr long long kLowBudget = 768LL * 432;

QualityChoice Level(QualitySetting level, bool automatic) {
    QualityChoice c;
    c.level = level;
    c.automatic = automatic;
    switch (level) {
        case QualitySetting::Low:
            c.pixelBudget = kLowBudget;
            c.shadowMapSize = 0;
            break;
        case QualitySetting::Medium:
            c.pixelBudget = kMediumBudget;
            c.shadowMapSize = 1024;
            break;
        case QualitySetting::Auto:
        case QualitySetting::High:
            c.level = QualitySetting::High;
            c.pixelBudget = 0;
            c.shadowMapSize = 2048;
            break;
    }
    return c;
}

}  // namespace

std::optional<QualitySetting> QualityFromName(std::string_view name) {
    for (QualitySetting q :
         {QualitySetting::Auto, QualitySetting::Low, QualitySetting::Medium, QualitySetting::High})
        if (name == QualityName(q)) return q;
    return std::nullopt;
}

const char* QualityName(QualitySetting q) {
    switch (q) {
        case QualitySetting::Auto:
            return "auto";
        case QualitySetting::Low:
            return "low";
        case QualitySetting::Medium:
            return "medium";
        case QualitySetting::High:
            return "high";
    }
    return "auto";
}

bool IsSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast"})
        if (glRenderer.find(soft) != std::string_view::npos) return true;
    return false;
}

QualityChoice ChooseQuality(QualitySetting setting, std::string_view glRenderer) {
    if (setting != QualitySetting::Auto) return Level(setting, false);
    return Level(IsSoftwareRenderer(glRenderer) ? QualitySetting::Medium : QualitySetting::High,
                 true);
}

QualityChoice StepDown(const QualityChoice& choice) {
    const QualitySetting below =
        choice.level == QualitySetting::High ? QualitySetting::Medium : QualitySetting::Low;
    return Level(below, true);
}

float SceneScale(const QualityChoice& choice, int width, int height) {
    const double pixels = static_cast<double>(width) * height;
    if (choice.pixelBudget <= 0 || pixels <= static_cast<double>(choice.pixelBudget)) return 1.f;
    // Rounded down, so the pass stays within its budget.
    const double s = std::sqrt(static_cast<double>(choice.pixelBudget) / pixels);
    return static_cast<float>(std::max(std::floor(s * 100.0 + 1e-9) / 100.0, 0.1));
}

std::string DescribeQuality(const QualityChoice& choice, std::string_view why, int width,
                            int height) {
    char line[256];
    const std::string shadows =
        choice.shadowMapSize > 0 ? std::to_string(choice.shadowMapSize) : std::string("off");
    std::snprintf(line, sizeof line, "RENDER: quality %s (%.*s, %dx%d): scale %.2f, shadows %s",
                  QualityName(choice.level), static_cast<int>(why.size()), why.data(), width,
                  height, static_cast<double>(SceneScale(choice, width, height)), shadows.c_str());
    return line;
}

bool SlowFrameWatch::Observe(double frameSeconds) {
    ++seen_;
    if (frameSeconds > kSlowSeconds) ++slow_;
    if (seen_ < kFrames) return false;
    const bool tooSlow = slow_ * 2 > kFrames;
    seen_ = slow_ = 0;
    return tooSlow;
}

void SceneScaleControl::Start(float scale, float floor, float ceiling, double budgetSeconds) {
    ceiling_ = std::clamp(ceiling, 0.1f, 1.f);
    floor_ = std::clamp(floor, 0.1f, ceiling_);
    scale_ = std::clamp(scale, floor_, ceiling_);
    budget_ = budgetSeconds;
    seen_ = hold_ = 0;
    wasOver_ = false;
}

bool SceneScaleControl::Observe(double cpuSeconds) {
    costs_[static_cast<size_t>(seen_++)] = cpuSeconds;
    if (seen_ < kFrames) return false;
    seen_ = 0;
    // The median: a hitch (a level's first frame) moves nothing.
    std::nth_element(costs_.begin(), costs_.begin() + kFrames / 2, costs_.end());
    const double cost = lastCost_ = costs_[kFrames / 2];
    const float was = scale_;
    // A stretch over the budget alone (a scene loading, a burst of other
    // work on the machine) moves nothing; two in a row do.
    const bool over = cost > budget_;
    if (over && wasOver_) {
        // As if all the cost were pixels, which drops too little when some
        // of it is not: the stretches after it drop again if they must.
        const double fit = scale_ * std::sqrt(budget_ * kAim / cost);
        scale_ = std::max(floor_, static_cast<float>(std::floor(fit * 100.0) / 100.0));
        hold_ = kHoldStretches;
        wasOver_ = false;
    } else if (over) {
        wasOver_ = true;
    } else {
        wasOver_ = false;
        if (hold_ > 0) {
            --hold_;
        } else if (scale_ < ceiling_) {
            const float up = std::min(ceiling_, std::round((scale_ + kRise) * 100.f) / 100.f);
            const double ratio = static_cast<double>(up) / scale_;
            if (cost * ratio * ratio < budget_ * kAim) scale_ = up;
        }
    }
    return scale_ != was;
}

}  // namespace cs
