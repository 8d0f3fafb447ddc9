#pragma once
// An advertising package for tests: no adverts; it remembers every call in
// order ("initialize", "showBanner", "hideBanner", "showInterstitial").
#include <string>
#include <vector>

#include "platform/ads/AdsPackage.h"

namespace cs {

class RecordingAdsPackage : public AdsPackage {
public:
    void Initialize() override { calls.push_back("initialize"); }
    void ShowBanner(AdPosition, BannerType) override {
        calls.push_back("showBanner");
        bannerShown = true;
    }
    void HideBanner() override {
        calls.push_back("hideBanner");
        bannerShown = false;
    }
    bool ShowInterstitial() override {
        calls.push_back("showInterstitial");
        return true;
    }
    bool IsBannerOnScreen() const override { return bannerShown; }

    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;
    bool bannerShown = false;
};

}  // namespace cs
